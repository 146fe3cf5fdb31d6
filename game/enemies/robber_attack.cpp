#include "game/enemies/robber_attack.hpp"

void RobberAttack::OnApplyDamage() {
  if (!Strike()) return;
  onApplyDamage.raise();
  if (_applyDamageEffect) _applyDamageEffect->play();
}
