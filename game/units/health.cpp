/*
 * Fills a unit's health from its configuration and guards later changes to it. Damage runs from
 * TakeDamage through RemoveHealth to setHealth, and the refill comes from the visual's event.
 */
#include "game/units/health.hpp"

#include "game/units/visual.hpp"

namespace BaseUnitComponent {

void Health::onStart() {
  if (const BaseObjectConfigSO* config =
          _baseUnitComponent ? _baseUnitComponent->baseUnitConfigSO() : nullptr) {
    setMaxHealth(static_cast<float>(config->maxHealth));
  }
  // The maximum has to be set first. This first fill is made directly, as the visual's event is
  // subscribed to only below.
  setHealth(maxHealth());
  if (_baseUnitComponent) {
    if (Visual* visual = _baseUnitComponent->GetComponentFromItem<Visual>()) {
      // Kept so that onDestroy leaves the same visual without searching the parts again.
      visual_ = visual;
      visual->onActiveVisual.subscribe(this, &Health::OnActiveVisual);
    }
  }
}

void Health::onDestroy() {
  if (visual_) visual_->onActiveVisual.unsubscribe(this, &Health::OnActiveVisual);
}

void Health::OnActiveVisual(bool isActive) {
  if (isActive) setHealth(maxHealth());
}

void Health::AddHealth(float amount) {
  if (isLifing() && health() < maxHealth()) setHealth(health() + amount);
}

void Health::RemoveHealth(float amount) {
  // Immortality is checked here, so it stops direct removals as well as TakeDamage.
  if (isLifing() && health() > 0.0f && !isImmortality()) setHealth(health() - amount);
}

void Health::TakeDamage(float damage, float criritcalDamage) {
  if (isLifing()) RemoveHealth(damage + criritcalDamage);
}

void Health::DamageOverTime(float damage, float interval, float duration) {
  if (_isDamageOverTime) return;
  startRoutine(DamageOverTimeRoutine(damage, interval, duration));
}

engine::Routine Health::DamageOverTimeRoutine(float, float, float) {
  // Raising the flag is what makes DamageOverTime turn down further requests.
  _isDamageOverTime = true;
  co_await engine::NextFrame{};
}

}  // namespace BaseUnitComponent
