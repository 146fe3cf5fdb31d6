/*
 * Bridges field lists known at compile time and code that holds nothing more specific than a
 * Component. makeComponentType fills one table with captureless lambdas, and those that touch a
 * component cast it back to T unchecked, so a table may be used only on components that really are
 * a T. componentTypeOf builds the table on first use and hands out the same one from then on, cast
 * memo included. castComponent goes the other way: it reaches the table through the component and
 * uses the memo to avoid repeating dynamic_cast.
 */
#pragma once
// What the engine knows about a component type, generated once per type from its field list:
// how to make one, load and show its authored fields, copy them into a template copy with
// references remapped, fill its injected fields, and call its listed methods by name.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/content/cast_memo.hpp"
#include "engine/content/codec.hpp"
#include "engine/content/fields.hpp"
#include "engine/content/ref_codec.hpp"
#include "engine/core/component.hpp"
#include "engine/di/container.hpp"

namespace engine {

// Source object -> its copy, for every entity, transform and component of a copied subtree.
using RemapTable = std::unordered_map<const Object*, Object*>;

// Test create, load, save and readField for null before calling them: create is also null for a
// type without a default constructor, and the other three are set only when the type has a field
// list. makeComponentType sets copy, inject and invoke for every type.
struct ComponentType {
  std::string name;
  const std::type_info* typeInfo = nullptr;
  CastMemo casts;  // which component types this one is, as lookups ask
  std::unique_ptr<Component> (*create)() = nullptr;  // null for abstract types
  void (*load)(Component&, const Json&, ReadContext&) = nullptr;
  void (*save)(const Component&, Json&) = nullptr;
  // Returns false and leaves out untouched when no authored field has that name.
  bool (*readField)(const Component&, std::string_view field, Json& out) = nullptr;
  void (*copy)(const Component& from, Component& to, const RemapTable&) = nullptr;
  void (*inject)(Component&, const Container&) = nullptr;
  bool (*invoke)(Component&, std::string_view method) = nullptr;
};

namespace detail {

// Turns a name such as N4game4DoorE into game::Door, and falls back to the mangled text when
// demangling fails. The buffer comes from malloc, so it is released with free, which also accepts
// the null of a failed call.
inline std::string demangle(const char* mangled) {
  int status = 0;
  char* text = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string result = status == 0 && text != nullptr ? text : mangled;
  std::free(text);
  return result;
}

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
  // Null references, and references to objects the table does not hold, keep their value, so a
  // link out of the subtree still leads to the same object after copying.
  if constexpr (IsRef<M>::value) {
    if (auto* target = value.get()) {
      auto it = table.find(static_cast<const Object*>(target));
      if (it != table.end()) {
        // The table stores plain Object pointers, so this downcast is unchecked. It relies on each
        // source being paired with a copy of the same class.
        value = static_cast<typename std::remove_reference_t<decltype(*target)>*>(it->second);
      }
    }
  } else if constexpr (IsVector<M>::value) {
    // Recursion handles nesting: a vector of structs that hold Refs is followed down to each Ref.
    // Types matching none of the three branches, such as numbers and strings, are left alone.
    for (auto& item : value) remap(item, table);
  } else if constexpr (HasFields<M>) {
    forEachField(value, [&](const auto&, auto& member) { remap(member, table); });
  }
}

template <class M>
void injectMember(M& member, const Container& container) {
  if constexpr (std::is_pointer_v<M>) {
    member = container.resolve<std::remove_pointer_t<M>>();
  } else if constexpr (IsRef<M>::value) {
    member = container.resolve<std::remove_pointer_t<decltype(member.get())>>();
  } else {
    // The condition depends on M, so it fails only when this branch is instantiated for an
    // unsupported member type, not whenever the header is included.
    static_assert(sizeof(M) == 0, "injected fields are pointers or Refs");
  }
}

template <class T>
ComponentType makeComponentType() {
  ComponentType type;
  type.name = demangle(typeid(T).name());
  type.typeInfo = &typeid(T);
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    type.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
  }
  // Set outside the field list check, so a type without fields can still have its methods called
  // by name.
  type.invoke = [](Component& c, std::string_view method) {
    return invokeMethod(static_cast<T&>(c), method);
  };
  if constexpr (HasFields<T>) {
    type.load = [](Component& c, const Json& json, ReadContext& ctx) {
      fromJson(json, static_cast<T&>(c), ctx);
    };
    type.save = [](const Component& c, Json& out) { out = toJson(static_cast<const T&>(c)); };
    type.readField = [](const Component& c, std::string_view name, Json& out) {
      bool found = false;
      forEachField(static_cast<const T&>(c), [&](const auto& f, const auto& member) {
        // This has to be if constexpr: an injected member's type may have no Codec, and
        // instantiating the undefined template would not compile.
        if constexpr (isAuthored<decltype(f)>) {
          // forEachField visits every field, so found makes the remaining visits do nothing and
          // the first match wins.
          if (found || f.name != name) return;
          Codec<std::remove_cvref_t<decltype(member)>>::write(member, out);
          found = true;
        }
      });
      return found;
    };
    // Each authored field is assigned first and remapped second, because the assignment brings
    // over the source's references. If a field refers to A and the table maps A to A2, the target
    // holds A after the assignment and A2 after remap. Injected fields are skipped here, as inject
    // fills them.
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
                  // The exact complement of the test in copy: each listed field is handled by one
                  // of the two, never by both.
                  if constexpr (!isAuthored<decltype(f)>) {
                    injectMember(static_cast<T&>(c).*(f.member), container);
                  }
                }(),
                ...);
          },
          T::fields());
    };
  } else {
    // Without a field list these do nothing rather than being null, so callers can run them on any
    // type.
    type.copy = [](const Component&, Component&, const RemapTable&) {};
    type.inject = [](Component&, const Container&) {};
  }
  return type;
}

}  // namespace detail

template <class T>
const ComponentType& componentTypeOf() {
  // A function-local static is initialised once even when threads race, and its address stays
  // valid for the rest of the run, so it can be kept by pointer or reference.
  static const ComponentType type = detail::makeComponentType<T>();
  return type;
}

namespace detail {

// Returns null when the component is not a T. For a T derived from Component, the argument itself
// must not be null, since its type() is called first.
template <class T>
T* castComponent(Component* component) {
  if constexpr (std::is_base_of_v<Component, T>) {
    const ComponentType& type = component->type();
    // The memo speaks for its type's own class; anything else is asked directly.
    if (type.typeInfo != &typeid(*component)) return dynamic_cast<T*>(component);
    // Null means this question has not been asked yet, while a stored false is a real answer. The
    // first lookup of T runs dynamic_cast and remembers the outcome; the second finds it and skips
    // that work, for misses as well as hits.
    const bool* known = type.casts.find(typeid(T));
    const bool castable = known != nullptr ? *known : dynamic_cast<T*>(component) != nullptr;
    if (known == nullptr) type.casts.remember(typeid(T), castable);
    // The static_cast is valid because T derives from Component here and the memo's answer holds
    // for every object of this exact class.
    return castable ? static_cast<T*>(component) : nullptr;
  } else {
    // T is not derived from Component, for instance an interface the component also implements, so
    // static_cast cannot reach it and each lookup asks at run time.
    return dynamic_cast<T*>(component);
  }
}

}  // namespace detail

}  // namespace engine
