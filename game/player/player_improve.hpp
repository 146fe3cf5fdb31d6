#pragma once
// Hands every improvement raised on the hub to the hero's attack and health.
#include "game/core/event_manager.hpp"
#include "game/core/outfit_data.hpp"
#include "game/units/object_improve.hpp"

class PlayerImprove : public BaseUnitComponent::ObjectImprove {
 protected:
  void onEnable() override { EventManager::OnImprove.subscribe(relay(), kRelay); }
  void onDisable() override { EventManager::OnImprove.unsubscribe(relay(), kRelay); }

 private:
  using Relay = void (BaseUnitComponent::ObjectImprove::*)(const Outfit::Data&);
  static constexpr Relay kRelay = &BaseUnitComponent::ObjectImprove::Improve;

  BaseUnitComponent::ObjectImprove* relay() { return this; }
};
