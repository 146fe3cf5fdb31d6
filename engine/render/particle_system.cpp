/*
 * Runs an effect as a small state machine over playing_, alive_ and age_. Playing restarts the
 * clock and wakes the update, which advances the age, ends the emission of a system that does not
 * loop, and sleeps again once the last particle's lifetime is over. The enable and disable hooks
 * also keep the system's entry in RenderState.
 */
#include "engine/render/particle_system.hpp"

#include "engine/core/entity.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/render/render_state.hpp"

namespace engine {
namespace {

template <class Action>
void forEachSystemBelow(const Transform& parent, Action&& action) {
  for (Transform* child : parent.children()) {
    for (const auto& component : child->entity().components()) {
      if (auto* system = dynamic_cast<ParticleSystem*>(component.get())) action(*system);
    }
    forEachSystemBelow(*child, action);
  }
}

}  // namespace

void ParticleSystem::play(bool withChildren) {
  playSelf();
  // The walk reaches every depth by itself, so each system found plays without its children;
  // otherwise deeper ones would be restarted repeatedly.
  if (withChildren) forEachSystemBelow(transform(), [](ParticleSystem& s) { s.play(false); });
}

void ParticleSystem::stop(bool withChildren) {
  stopSelf();
  if (withChildren) forEachSystemBelow(transform(), [](ParticleSystem& s) { s.stop(false); });
}

void ParticleSystem::playSelf() {
  if (!isActiveAndEnabled()) return;
  playing_ = true;
  alive_ = true;
  age_ = 0.0f;
  emissionEnd_ = 0.0f;
  wakeUpdate();
}

void ParticleSystem::stopSelf() {
  if (!playing_) return;
  playing_ = false;
  emissionEnd_ = age_;
}

// A system with nothing out sleeps until it is played: the stock tree alone carries four.
void ParticleSystem::update() {
  if (!alive_) {
    sleepUpdate();
    return;
  }
  age_ += time().deltaTime();
  if (playing_ && !loop_ && age_ >= duration_) {
    playing_ = false;
    // Takes the duration, not the age, which may have overshot: with duration 5 and lifetime 5,
    // emission noticed at 5.1 still finishes at age 10.
    emissionEnd_ = duration_;
  }
  if (!playing_ && age_ >= emissionEnd_ + lifetime_) {
    alive_ = false;
    sleepUpdate();
  }
}

void ParticleSystem::onEnable() {
  world().system<RenderState>().add(*this);
  if (playOnEnable_) playSelf();
}

// Deactivating clears the effect: nothing lingers on a hidden entity.
void ParticleSystem::onDisable() {
  playing_ = false;
  alive_ = false;
  world().system<RenderState>().remove(*this);
}

}  // namespace engine
