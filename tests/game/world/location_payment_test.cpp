// The pace at which a hero standing at a location's site pays: a step each time the frame time,
// summed at a rate that starts at 1 and grows by an eightieth after every step, passes the
// record's interval (strictly); leaving resets the rate, dying does not.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/entity.hpp"
#include "game/economy/box_main.hpp"
#include "game/economy/game_resource_config_so.hpp"
#include "game/economy/game_resource_manager.hpp"
#include "game/world/location_detect.hpp"
#include "location_world.hpp"

namespace {

using location_test_support::LocationWorldTest;

class LocationPaymentTest : public LocationWorldTest {
 protected:
  void SetUp() override {
    LocationWorldTest::SetUp();
    author(false);
  }
  void startWithWood(int wood) {
    ASSERT_TRUE(start());
    detect = world().findEntity("A/Detect")->getComponent<LocationDetect>();
    box = world().findEntity("A/Site/Box")->getComponent<BoxMain>();
    inventory = world().findFirst<GameResourceManager>(true);
    inventory->AddResource(box->resourceData(), wood);
  }
  void visit(bool inside) {
    world().findEntity("Visitor")->transform().setPosition(inside ? glm::vec3(0.0f)
                                                                  : glm::vec3(50.0f, 0.0f, 50.0f));
  }
  // The frames, counted from 1, in which a payment step went out.
  std::vector<int> stepFrames(float dt, int count) {
    std::vector<int> steps;
    for (int i = 1; i <= count; ++i) {
      const float before = box->maxAmountResource();
      frame(dt);
      if (box->maxAmountResource() != before) steps.push_back(i);
    }
    return steps;
  }

  LocationDetect* detect = nullptr;
  BoxMain* box = nullptr;
  GameResourceManager* inventory = nullptr;
};

TEST_F(LocationPaymentTest, StepsComeFasterTheLongerTheHeroStays) {
  const struct {
    float dt;
    std::vector<int> steps;  // in the first 9 frames
  } cases[] = {
      // 0.05 + 0.05 is exactly the interval, which is not enough; then the grown rate makes
      // two frames enough.
      {0.05f, {3, 5, 7, 9}},
      {0.04f, {3, 6, 9}},
      {0.12f, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dt);
    SaveDataManagar::Clear("needResource_A");
    startWithWood(20);
    box->Init(box->needResourceComponent(), box->resourceData(), 20);
    visit(true);
    EXPECT_EQ(stepFrames(c.dt, 9), c.steps);
    float rate = 1.0f;
    for (std::size_t k = 0; k < c.steps.size(); ++k) rate += rate / 80.0f;
    EXPECT_FLOAT_EQ(detect->increaseCountValue(), rate);
    visit(false);
  }
}

TEST_F(LocationPaymentTest, LeavingResetsThePaceAndDyingOnlyStopsThePayment) {
  startWithWood(20);
  box->Init(box->needResourceComponent(), box->resourceData(), 20);
  visit(true);
  stepFrames(0.05f, 9);
  ASSERT_GT(detect->increaseCountValue(), 1.05f);
  const float grown = detect->increaseCountValue();

  EventManager::OnPlayerDied.raise();
  EXPECT_TRUE(stepFrames(0.05f, 4).empty()) << "a dead hero pays nothing";
  EXPECT_EQ(detect->increaseCountValue(), grown) << "and keeps his pace";

  visit(false);
  frame(0.05f);
  EXPECT_EQ(detect->increaseCountValue(), 1.0f);
  visit(true);
  EXPECT_EQ(stepFrames(0.05f, 3), std::vector<int>{3}) << "at the base pace again";
}

}  // namespace
