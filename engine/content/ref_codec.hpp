#pragma once
// References between authored objects. An entity, transform or component of the same file is
// written as the entity's path ("Managers/Pools"; a component field takes the first component of
// its type there), a template as "@T_Name", a configuration record as its id. They are resolved
// after everything is parsed.
#include <string>
#include <type_traits>

#include "engine/content/codec.hpp"
#include "engine/content/config_record.hpp"
#include "engine/content/pending_reference.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/ref.hpp"

namespace engine {

namespace ref_detail {
std::string typeNameOf(const std::type_info& type);
std::string pathOf(const Object& object);
bool begin(const Json& json, ReadContext& context, ReferenceKind kind, std::string& name);
}  // namespace ref_detail

template <class T>
struct Codec<Ref<T>> {
  static void write(const Ref<T>& ref, Json& json) {
    if (T* target = ref.get()) {
      json = ref_detail::pathOf(*target);
    } else {
      json = nullptr;
    }
  }

  static bool read(const Json& json, Ref<T>& ref, ReadContext& context) {
    if (json.is_null()) {
      ref = nullptr;
      return true;
    }
    PendingReference pending;
    if (!ref_detail::begin(json, context, ReferenceKind::entityPath, pending.name)) return false;
    if (!pending.name.empty() && pending.name.front() == '@') {
      pending.kind = ReferenceKind::templateName;
      pending.name.erase(0, 1);
    }
    pending.pointer = context.pointer;
    pending.expected = ref_detail::typeNameOf(typeid(T));
    pending.assign = [&ref](Object* found) {
      auto* entity = dynamic_cast<Entity*>(found);
      if (entity == nullptr) return false;
      if constexpr (std::is_same_v<T, Entity>) {
        ref = entity;
      } else if constexpr (std::is_same_v<T, Transform>) {
        ref = &entity->transform();
      } else {
        T* component = entity->getComponent<T>();
        if (component == nullptr) return false;
        ref = component;
      }
      return true;
    };
    context.references->push_back(std::move(pending));
    return true;
  }
};

// Configuration records are held by plain pointers: they outlive every world.
template <class T>
struct Codec<T*, std::enable_if_t<std::is_base_of_v<ConfigRecord, std::remove_const_t<T>>>> {
  static void write(T* record, Json& json) {
    if (record != nullptr) {
      codec_detail::writeText(json, record->id());
    } else {
      json = nullptr;
    }
  }

  static bool read(const Json& json, T*& record, ReadContext& context) {
    if (json.is_null()) {
      record = nullptr;
      return true;
    }
    PendingReference pending;
    if (!ref_detail::begin(json, context, ReferenceKind::recordId, pending.name)) return false;
    pending.kind = ReferenceKind::recordId;
    pending.pointer = context.pointer;
    pending.expected = ref_detail::typeNameOf(typeid(T));
    pending.assign = [&record](Object* found) {
      auto* typed = dynamic_cast<std::remove_const_t<T>*>(found);
      if (typed == nullptr) return false;
      record = typed;
      return true;
    };
    context.references->push_back(std::move(pending));
    return true;
  }
};

}  // namespace engine
