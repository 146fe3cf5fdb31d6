#include "game/core/event_manager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Stands in for a counter on the HUD: keeps the last resource update it was told about.
struct ResourceCounter {
  ResourceCounter(std::vector<std::string>& order, std::string label)
      : order(&order), label(std::move(label)) {}

  std::vector<std::string>* order;
  std::string label;
  std::string resourceName;
  const engine::Sprite* icon = nullptr;
  int amount = -1;

  void OnEnable() {
    EventManager::OnUpdateResourceGUI.subscribe(this, &ResourceCounter::UpdateInfo);
  }
  void OnDisable() {
    EventManager::OnUpdateResourceGUI.unsubscribe(this, &ResourceCounter::UpdateInfo);
  }
  void UpdateInfo(const std::string& name, const engine::Sprite* newIcon, int newAmount) {
    order->push_back(label);
    resourceName = name;
    icon = newIcon;
    amount = newAmount;
  }
};

// The slot is process-wide, so the handlers come off even when a check fails.
class EventManagerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    hud.OnDisable();
    shop.OnDisable();
  }

  std::vector<std::string> order;
  ResourceCounter hud{order, "hud"};
  ResourceCounter shop{order, "shop"};
};

TEST_F(EventManagerTest, SlotDeliversTheArgumentsToEverySubscriberInOrder) {
  ASSERT_TRUE(EventManager::OnUpdateResourceGUI.empty());
  hud.OnEnable();
  shop.OnEnable();

  // The hub only carries the icon along, so any distinct address stands in for a real one.
  const int iconStandIn = 0;
  const auto* icon = reinterpret_cast<const engine::Sprite*>(&iconStandIn);
  EventManager::OnUpdateResourceGUI.raise("wood", icon, 12);

  EXPECT_EQ(order, (std::vector<std::string>{"hud", "shop"}));
  for (const ResourceCounter* counter : {&hud, &shop}) {
    SCOPED_TRACE(counter->label);
    EXPECT_EQ(counter->resourceName, "wood");
    EXPECT_EQ(counter->icon, icon);
    EXPECT_EQ(counter->amount, 12);
  }

  hud.OnDisable();
  shop.OnDisable();
  EXPECT_TRUE(EventManager::OnUpdateResourceGUI.empty());
}

}  // namespace
