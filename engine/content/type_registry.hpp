/*
 * Registration stores the address of a per-type table under the type's name, and lookup hands that
 * address back, or null for a name not registered. For a record, the caller then makes an object
 * with the table's create and fills it from JSON with its load.
 */
#pragma once
// The component and record types that content may name, by their type names.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/component_type_maker.hpp"
#include "engine/content/config_record.hpp"

namespace engine {

struct RecordType {
  std::string name;
  std::unique_ptr<ConfigRecord> (*create)() = nullptr;
  void (*load)(ConfigRecord&, const Json&, ReadContext&) = nullptr;
};

template <class T>
const RecordType& recordTypeOf() {
  // Built on the first call for T and kept until the program ends, so a registry can hold its
  // address.
  static const RecordType type = [] {
    RecordType t;
    t.name = detail::demangle(typeid(T).name());
    t.create = [] { return std::unique_ptr<ConfigRecord>(std::make_unique<T>()); };
    t.load = [](ConfigRecord& r, const Json& json, ReadContext& context) {
      // The cast is unchecked: r must be a T, as objects from this same table's create are.
      fromJson(json, static_cast<T&>(r), context);
    };
    return t;
  }();
  return type;
}

class TypeRegistry {
 public:
  template <class T>
  void component() {
    const ComponentType& type = componentTypeOf<T>();
    components_[type.name] = &type;
  }
  template <class T>
  void record() {
    const RecordType& type = recordTypeOf<T>();
    records_[type.name] = &type;
  }

  const ComponentType* findComponent(std::string_view name) const {
    auto it = components_.find(name);
    return it == components_.end() ? nullptr : it->second;
  }
  const RecordType* findRecord(std::string_view name) const {
    auto it = records_.find(name);
    return it == records_.end() ? nullptr : it->second;
  }

 private:
  std::map<std::string, const ComponentType*, std::less<>> components_;
  std::map<std::string, const RecordType*, std::less<>> records_;
};

}  // namespace engine
