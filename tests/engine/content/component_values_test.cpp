// A component's value list: run-time values read by name through const getters, its base's
// getters and overrides included, written with the members' codecs.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/content/component_type_maker.hpp"

namespace values_test {

class Hull : public engine::Component {
 public:
  virtual float strength() const { return 10.0f; }
  float damage() const { return damage_; }

 protected:
  float damage_ = 2.5f;
};

class Ship : public Hull {
 public:
  float strength() const override { return 40.0f; }
  const std::string& flag() const { return flag_; }
  bool sinking() const { return damage_ > strength(); }
  void hit(float amount) { damage_ += amount; }

  static constexpr auto values() {
    using C = Ship;
    // damage is inherited from Hull, so &C::damage is a pointer to a Hull member that has to work
    // on a Ship. strength is virtual: reading it gives Ship's 40, not Hull's 10.
    return std::tuple{engine::value("strength", &C::strength), engine::value("damage", &C::damage),
                      engine::value("flag", &C::flag), engine::value("sinking", &C::sinking)};
  }

 private:
  std::string flag_ = "gull";
};

TEST(ComponentValuesTest, ReadsListedValuesByNameAsTheyAreNow) {
  Ship ship;
  const engine::ComponentType& type = engine::componentTypeOf<Ship>();
  ASSERT_NE(type.readValue, nullptr);
  struct Case {
    const char* name;
    engine::Json expected;
  };
  const Case cases[] = {{"strength", 40.0}, {"damage", 2.5}, {"flag", "gull"}, {"sinking", false}};
  for (const Case& c : cases) {
    engine::Json value;
    ASSERT_TRUE(type.readValue(ship, c.name, value)) << c.name;
    EXPECT_EQ(value, c.expected) << c.name;
  }
  // 2.5 + 50 = 52.5 exceeds the strength of 40, so sinking turns true; the getters run at each
  // read and nothing from the earlier loop is kept.
  ship.hit(50.0f);
  engine::Json value;
  ASSERT_TRUE(type.readValue(ship, "sinking", value));
  EXPECT_EQ(value, true);
  ASSERT_TRUE(type.readValue(ship, "damage", value));
  EXPECT_EQ(value, 52.5);
  // The names are those in the list, so the member's own name damage_ finds nothing, and neither
  // does an empty name.
  EXPECT_FALSE(type.readValue(ship, "damage_", value));
  EXPECT_FALSE(type.readValue(ship, "", value));
}

TEST(ComponentValuesTest, ATypeWithoutAListHasNoValuesToRead) {
  // Null, not a function that answers false, so callers must test readValue before calling it.
  EXPECT_EQ(engine::componentTypeOf<Hull>().readValue, nullptr);
}

}  // namespace values_test
