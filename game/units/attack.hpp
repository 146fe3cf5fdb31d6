#pragma once
// A unit's attack: its damage, read from its configuration on the first frame, and whether it is
// attacking.
#include <tuple>

#include "engine/core/component.hpp"
#include "game/units/main.hpp"
#include "game/units/unit_interfaces.hpp"

namespace BaseUnitComponent {

class Attack : public engine::Component, public IAttack {
 public:
  float damage() const override { return _damage; }
  void setDamage(float damage) override { _damage = damage; }
  bool isAttack() const override { return _isAttack; }
  void setIsAttack(bool attack) override { _isAttack = attack; }

  static constexpr auto fields() {
    return std::tuple{engine::field("_baseUnitComponent", &Attack::_baseUnitComponent)};
  }

 protected:
  void onStart() override {
    if (_baseUnitComponent && _baseUnitComponent->baseUnitConfigSO() != nullptr) {
      setDamage(_baseUnitComponent->baseUnitConfigSO()->damageAttack);
    }
  }

  engine::Ref<Main> _baseUnitComponent;
  float _damage = 0.0f;
  bool _isAttack = false;
};

}  // namespace BaseUnitComponent
