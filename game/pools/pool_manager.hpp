#pragma once
// The world's pools of reusable pieces: the four dedicated pools, and a generic pool keyed by
// component type for test scenes.
#include <map>
#include <tuple>
#include <typeindex>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/world.hpp"
#include "engine/di/container.hpp"
#include "game/pools/parked_queue.hpp"
#include "game/pools/pool_dynamic_gui.hpp"
#include "game/pools/pool_game_resource.hpp"
#include "game/pools/pool_particle.hpp"
#include "game/pools/pool_projectile.hpp"

class PoolManager : public engine::Component {
 public:
  PoolGameResource* poolGameResource() const { return poolGameResource_.get(); }
  PoolDynamicGUI* poolDynamicGUI() const { return poolDynamicGUI_.get(); }
  PoolProjectile* poolPorjectile() const { return poolPorjectile_.get(); }
  PoolParticle* poolParticle() const { return poolParticle_.get(); }

  // The oldest parked T, else a copy of the first template that has a T; null when none has.
  template <class T>
  T* Get();
  // Parks an entity that has a T. Unlike the dedicated pools the first one is queued too; an
  // entity of a type no template has stays where it is.
  template <class T>
  void Put(engine::Entity& entity);

  static constexpr auto fields() {
    using C = PoolManager;
    return std::tuple{engine::injected("_diContainer", &C::_diContainer),
                      engine::field("_poolTemplates", &C::_poolTemplates),
                      engine::field("poolGameResource", &C::poolGameResource_),
                      engine::field("poolDynamicGUI", &C::poolDynamicGUI_),
                      engine::field("poolPorjectile", &C::poolPorjectile_),
                      engine::field("poolParticle", &C::poolParticle_)};
  }

 protected:
  void onCreate() override { _itemsQueueDict.clear(); }

 private:
  template <class T>
  engine::Entity* templateWith() const {
    for (const auto& candidate : _poolTemplates) {
      if (candidate && candidate->getComponent<T>() != nullptr) return candidate.get();
    }
    return nullptr;
  }

  engine::Container* _diContainer = nullptr;
  std::vector<engine::Ref<engine::Entity>> _poolTemplates;
  engine::Ref<PoolGameResource> poolGameResource_;
  engine::Ref<PoolDynamicGUI> poolDynamicGUI_;
  engine::Ref<PoolProjectile> poolPorjectile_;
  engine::Ref<PoolParticle> poolParticle_;
  pool_steps::ParkingEntity _parent{"PoolManager"};
  std::map<std::type_index, pool_steps::ParkedQueue<engine::Component>> _itemsQueueDict;
};

template <class T>
T* PoolManager::Get() {
  auto it = _itemsQueueDict.find(std::type_index(typeid(T)));
  if (it != _itemsQueueDict.end()) {
    if (engine::Component* parked = it->second.pop()) {
      parked->entity().setActive(true);
      return static_cast<T*>(parked);
    }
  }
  engine::Entity* source = templateWith<T>();
  if (source == nullptr) return nullptr;
  engine::Entity& copy = world().instantiate(*source, nullptr, true);
  T* made = copy.getComponent<T>();
  made->setEnabled(true);
  return made;
}

template <class T>
void PoolManager::Put(engine::Entity& entity) {
  T* component = entity.getComponent<T>();
  if (component == nullptr) return;
  engine::Entity& parking = _parent.get(world());
  const std::type_index key(typeid(T));
  auto it = _itemsQueueDict.find(key);
  if (it == _itemsQueueDict.end()) {
    if (templateWith<T>() == nullptr) return;
    it = _itemsQueueDict.emplace(key, pool_steps::ParkedQueue<engine::Component>{}).first;
  }
  pool_steps::park(*component, parking);
  it->second.push(*component);
}
