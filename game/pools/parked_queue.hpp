#pragma once
// The pools' shared steps: a first-in-first-out queue of parked pieces, the named parking entity
// they wait under, and the copy made from a template when a queue is empty.
#include <map>
#include <string>
#include <utility>

#include <glm/vec3.hpp>

#include "engine/core/entity.hpp"
#include "engine/core/fifo_queue.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/world.hpp"

namespace pool_steps {

// The parking entity of one kind, made again when it went with the previous scene.
class ParkingEntity {
 public:
  explicit ParkingEntity(std::string name) : name_(std::move(name)) {}
  engine::Entity& get(engine::World& world) {
    if (!entity_) entity_ = &world.createEntity(name_);
    return *entity_;
  }

 private:
  std::string name_;
  engine::Ref<engine::Entity> entity_;
};

// Deactivates the piece and puts it under `parking` at local zero.
inline void park(engine::Component& piece, engine::Entity& parking, bool resetPosition = true) {
  piece.entity().setActive(false);
  piece.transform().setParent(&parking.transform(), true);
  if (resetPosition) piece.transform().setLocalPosition(glm::vec3(0.0f));
}

// A copy of the template's entity, injected; the copy's own T.
template <class T>
T* copyOf(const T& templateComponent, engine::World& world) {
  engine::Entity& copy = world.instantiate(templateComponent.entity(), nullptr, true);
  return copy.template getComponent<T>();
}

template <class T>
class ParkedQueue {
 public:
  // The oldest parked piece, moved to the scene root; null when none is parked. Pieces that went
  // with their scene are skipped.
  T* pop() {
    while (!items_.empty()) {
      T* piece = items_.front().get();
      items_.pop();
      if (piece == nullptr) continue;
      piece->transform().setParent(nullptr, true);
      return piece;
    }
    return nullptr;
  }
  void push(T& piece) { items_.push(&piece); }
  std::size_t size() const { return items_.size(); }
  void clear() { items_.clear(); }

 private:
  engine::FifoQueue<engine::Ref<T>> items_;
};

// Queues by key. A key gets its queue at its first give-back, and that first piece is destroyed.
template <class Key, class T>
class KeyedQueues {
 public:
  T* pop(const Key& key) {
    auto it = queues_.find(key);
    return it == queues_.end() ? nullptr : it->second.pop();
  }

  // Parked pieces wait under `parking`.
  void giveBack(T* piece, const Key& key, ParkingEntity& parking, engine::World& world) {
    if (piece == nullptr) return;
    engine::Entity& parkingEntity = parking.get(world);
    auto it = queues_.find(key);
    if (it == queues_.end()) {
      queues_.emplace(key, ParkedQueue<T>{});
      piece->entity().destroy();
      return;
    }
    park(*piece, parkingEntity);
    it->second.push(*piece);
  }

  std::size_t parked(const Key& key) const {
    auto it = queues_.find(key);
    return it == queues_.end() ? 0 : it->second.size();
  }
  void clear() { queues_.clear(); }

 private:
  std::map<Key, ParkedQueue<T>> queues_;
};

}  // namespace pool_steps
