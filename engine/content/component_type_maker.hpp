/*
 * Fills a ComponentType with captureless lambdas instantiated for one T, so code holding just the
 * table can work on a component without knowing its class. Authored and injected fields take
 * separate routes: load, save, readField and copy handle the authored ones, while inject handles
 * the rest from the container. componentTypeOf keeps one table per T, and Entity::addComponent
 * passes that table along with each component it attaches. The lambdas cast unchecked, so a table
 * must be paired with components that really are a T.
 */
#pragma once
// Generates a component type's table from its field list: how to make one, load and show its
// authored fields, copy them into a template copy with references remapped, fill its injected
// fields, and call its listed methods by name. Included where types are registered or components
// are added by type (Entity::addComponent<T> is defined here); everything else sees only the
// table in engine/core/component_type.hpp.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/content/codec.hpp"
#include "engine/content/fields.hpp"
#include "engine/content/ref_codec.hpp"
#include "engine/core/component_type.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/type_name.hpp"
#include "engine/di/container.hpp"

namespace engine {

namespace detail {

// Together with IsVector, picks the branch in remap and injectMember at compile time, so each
// member type compiles only the code that suits it.
template <class M>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class M>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// Points references that led into the copied subtree at the matching copy.
template <class M>
void remap(M& value, const RemapTable& table) {
  // An empty reference, or one whose target is missing from the table, is left as it was.
  if constexpr (IsRef<M>::value) {
    if (auto* target = value.get()) {
      auto it = table.find(static_cast<const Object*>(target));
      if (it != table.end()) {
        // The cast from Object is unchecked and relies on the table pairing an object with a copy
        // of its own class.
        value = static_cast<typename std::remove_reference_t<decltype(*target)>*>(it->second);
      }
    }
  } else if constexpr (IsVector<M>::value) {
    for (auto& item : value) remap(item, table);
  } else if constexpr (HasFields<M>) {
    // A member that has its own field list is walked field by field, so references nested inside
    // plain structs are remapped too.
    forEachField(value, [&](const auto&, auto& member) { remap(member, table); });
  }
}

// The type asked of the container is the member's pointee: a Foo* and a Ref<Foo> member both
// resolve Foo.
template <class M>
void injectMember(M& member, const Container& container) {
  if constexpr (std::is_pointer_v<M>) {
    member = container.resolve<std::remove_pointer_t<M>>();
  } else if constexpr (IsRef<M>::value) {
    member = container.resolve<std::remove_pointer_t<decltype(member.get())>>();
  } else {
    static_assert(sizeof(M) == 0, "injected fields are pointers or Refs");
  }
}

template <class T>
ComponentType makeComponentType() {
  ComponentType type;
  type.name = demangle(typeid(T).name());
  type.typeInfo = &typeid(T);
  // An abstract type, or one whose constructor needs arguments, leaves create unset. It can still
  // be attached through addComponent if it is concrete, since that forwards constructor arguments.
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    type.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
  }
  type.invoke = [](Component& c, std::string_view method) {
    return invokeMethod(static_cast<T&>(c), method);
  };
  // Separate from the field list, so a type can expose readable values without having fields.
  // Without listed values readValue is not set here.
  if constexpr (HasValues<T>) {
    type.readValue = [](const Component& c, std::string_view name, Json& out) {
      bool found = false;
      forEachValue(static_cast<const T&>(c), [&](std::string_view listed, const auto& value) {
        // The walk cannot stop early, so once a name has matched the later visits return at once.
        // If a name is listed twice, the first one is written.
        if (found || listed != name) return;
        Codec<std::remove_cvref_t<decltype(value)>>::write(value, out);
        found = true;
      });
      return found;
    };
  }
  if constexpr (HasFields<T>) {
    // Reads into the existing component rather than a new one. Problems and unresolved references
    // go through ctx.
    type.load = [](Component& c, const Json& json, ReadContext& ctx) {
      fromJson(json, static_cast<T&>(c), ctx);
    };
    type.save = [](const Component& c, Json& out) { out = toJson(static_cast<const T&>(c)); };
    type.readField = [](const Component& c, std::string_view name, Json& out) {
      bool found = false;
      forEachField(static_cast<const T&>(c), [&](const auto& f, const auto& member) {
        // Injected members are dropped at compile time, so they need no Codec. Asking for one by
        // name gives false, as for an unknown name.
        if constexpr (isAuthored<decltype(f)>) {
          if (found || f.name != name) return;
          Codec<std::remove_cvref_t<decltype(member)>>::write(member, out);
          found = true;
        }
      });
      return found;
    };
    // The source is only read. Assignment must come before remap: the other way round, the
    // source's references would overwrite the remapped ones.
    type.copy = [](const Component& from, Component& to, const RemapTable& table) {
      const auto& source = static_cast<const T&>(from);
      auto& target = static_cast<T&>(to);
      std::apply(
          [&](const auto&... f) {
            (
                [&] {
                  if constexpr (isAuthored<decltype(f)>) {
                    target.*(f.member) = source.*(f.member);
                    remap(target.*(f.member), table);
                  }
                }(),
                ...);
          },
          T::fields());
    };
    type.inject = [](Component& c, const Container& container) {
      std::apply(
          [&](const auto&... f) {
            (
                [&] {
                  // Takes just the fields that copy passes over, so a copied component needs its
                  // own inject call to get these filled.
                  if constexpr (!isAuthored<decltype(f)>) {
                    injectMember(static_cast<T&>(c).*(f.member), container);
                  }
                }(),
                ...);
          },
          T::fields());
    };
  } else {
    // Empty functions rather than null, so a type without fields needs no special case when copied
    // or injected.
    type.copy = [](const Component&, Component&, const RemapTable&) {};
    type.inject = [](Component&, const Container&) {};
  }
  return type;
}

}  // namespace detail

// Every call for the same T returns the same object, so what one caller adds to its cast memo
// serves the others.
template <class T>
const ComponentType& componentTypeOf() {
  static const ComponentType type = detail::makeComponentType<T>();
  return type;
}

// The entity takes ownership and the caller gets a reference to the new component.
template <class T, class... Args>
T& Entity::addComponent(Args&&... args) {
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  // Taken before the move, which leaves owned null. Moving the unique_ptr does not move the
  // component, so the reference stays good.
  T& ref = *owned;
  attach(std::move(owned), componentTypeOf<T>());
  return ref;
}

}  // namespace engine
