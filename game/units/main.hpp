#pragma once
// The main component of a unit: owns the unit's state, broadcasts every state request to the
// unit's role components and finds those components through its list of parts.
#include <tuple>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/event.hpp"
#include "game/core/enums.hpp"
#include "game/units/base_object_config_so.hpp"
#include "game/units/unit_interfaces.hpp"

namespace BaseUnitComponent {

class Main : public engine::Component, public IMain {
 public:
  TypeState typeState() const override { return typeState_; }
  void setTypeState(TypeState state) override { typeState_ = state; }

  // First component of type T on the entities of `_scriptOnObjects`, in list order.
  template <class T>
  T* GetComponentFromItem() const {
    engine::Component* found =
        GetComponentFromItem([](engine::Component* c) { return dynamic_cast<T*>(c) != nullptr; });
    return found != nullptr ? dynamic_cast<T*>(found) : nullptr;
  }
  virtual engine::Component* GetComponentFromItem(bool (*matches)(engine::Component*)) const;

  // The state machine step: a revival request always gets through, a dead unit ignores every
  // other request, and every accepted request is broadcast, also when the state is unchanged.
  virtual void ChangeState(TypeState typeofState);
  virtual void Revival(TypeState typeState);
  void ActiveVisual(bool isActive) override;
  void Die() override {}

  const BaseObjectConfigSO* baseUnitConfigSO() const { return baseUnitConfigSO_; }
  void setBaseUnitConfigSO(const BaseObjectConfigSO* config) { baseUnitConfigSO_ = config; }
  engine::Transform* mainTransform() const { return mainTransform_; }

  engine::Event<TypeState> onState;

  static constexpr auto fields() {
    return std::tuple{engine::field("_scriptOnObjects", &Main::_scriptOnObjects)};
  }

 protected:
  void onCreate() override;
  void onEnable() override;

  std::vector<engine::Ref<engine::Entity>> _scriptOnObjects;

 private:
  TypeState typeState_ = TypeState::Nothing;
  const BaseObjectConfigSO* baseUnitConfigSO_ = nullptr;
  engine::Transform* mainTransform_ = nullptr;
};

}  // namespace BaseUnitComponent
