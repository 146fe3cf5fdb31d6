#pragma once
// Field lists: a type names its authored fields once, as pointers to members with their content
// names, and that one list drives loading, saving, template copies, reference remapping and
// injection. Methods callable from data (clip events, delayed calls, buttons) are listed the same
// way.
//
//   struct Record {
//     int levelNumber = 0;
//     static constexpr auto fields() { return std::tuple{engine::field("levelNumber",
//     &Record::levelNumber)}; }
//   };
//
// A derived type appends to its base: std::tuple_cat(Base::fields(), std::tuple{...}), so base
// members come first, as the save format wants.
//
// What a type works out while it runs (a health, a speed) is not authored; a type may list such
// values once beside its fields, read through const getters, for tools to read by name:
//
//   static constexpr auto values() { return std::tuple{engine::value("health", &C::health)}; }
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace engine {

enum class FieldKind {
  authored,  // read from content and save files, copied with templates
  injected,  // filled by the dependency container; never authored
};

// What an authored string stands for, when content must hold it to something that exists.
enum class FieldNames {
  nothing,  // plain text
  world,    // a world's name: content naming a world it does not have is refused
};

template <class Owner, class Member, FieldKind Kind = FieldKind::authored,
          FieldNames Names = FieldNames::nothing>
struct Field {
  using owner_type = Owner;
  using member_type = Member;
  // The kind as a constant, for `if constexpr` on a field whose type only one kind supports.
  static constexpr FieldKind fieldKind = Kind;
  static constexpr FieldNames names = Names;
  std::string_view name;
  Member Owner::*member;
  FieldKind kind = Kind;
};

template <class Owner, class Member>
constexpr Field<Owner, Member> field(std::string_view name, Member Owner::*member) {
  return {name, member};
}

template <class Owner, class Member>
constexpr Field<Owner, Member, FieldKind::injected> injected(std::string_view name,
                                                             Member Owner::*member) {
  return {name, member};
}

// A string field that names a world; "" names none. Read and saved as any string field.
template <class Owner>
constexpr Field<Owner, std::string, FieldKind::authored, FieldNames::world> worldName(
    std::string_view name, std::string Owner::*member) {
  return {name, member};
}

template <class F>
inline constexpr bool isAuthored = std::remove_cvref_t<F>::fieldKind == FieldKind::authored;

template <class F>
inline constexpr bool namesWorld = std::remove_cvref_t<F>::names == FieldNames::world;

template <class Owner>
struct Method {
  std::string_view name;
  void (Owner::*function)();
};

template <class Owner>
constexpr Method<Owner> method(std::string_view name, void (Owner::*function)()) {
  return {name, function};
}

// A value read at run time through a const getter; never loaded, saved or copied.
template <class Owner, class Result>
struct Value {
  std::string_view name;
  Result (Owner::*getter)() const;
};

template <class Owner, class Result>
constexpr Value<Owner, Result> value(std::string_view name, Result (Owner::*getter)() const) {
  return {name, getter};
}

template <class T>
concept HasFields = requires {
  T::fields();
};

template <class T>
concept HasMethods = requires {
  T::methods();
};

template <class T>
concept HasValues = requires {
  T::values();
};

// Calls visit(name, value) for every listed value, in list order.
template <class T, class Visit>
requires HasValues<T>
void forEachValue(const T& object, Visit&& visit) {
  std::apply([&](const auto&... v) { (visit(v.name, (object.*(v.getter))()), ...); }, T::values());
}

// Calls visit(field, member) for every listed field, in list order.
template <class T, class Visit>
requires HasFields<std::remove_const_t<T>>
void forEachField(T& object, Visit&& visit) {
  std::apply([&](const auto&... f) { (visit(f, object.*(f.member)), ...); },
             std::remove_const_t<T>::fields());
}

// Calls the listed method with that name; false when there is none.
template <class T>
bool invokeMethod(T& object, std::string_view name) {
  if constexpr (HasMethods<T>) {
    bool found = false;
    std::apply(
        [&](const auto&... m) {
          ((!found && m.name == name ? ((object.*(m.function))(), found = true) : false), ...);
        },
        T::methods());
    return found;
  } else {
    (void)object;
    (void)name;
    return false;
  }
}

}  // namespace engine
