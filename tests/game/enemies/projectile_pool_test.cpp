// Spent projectiles of every kind go back to the projectile pool, each at its moment, and the
// next shot of the kind reuses them as new.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/entity.hpp"
#include "projectile_world.hpp"

namespace projectile_pool_test {

using projectile_support::ProjectileWorld;

TEST(ProjectilePool, SpentShotsAreReusedByTheNextShotOfTheirKind) {
  struct Case {
    const char* name;
    TypeProjectile kind;
    float backAfter;  // seconds from the end of the flight
  };
  const std::vector<Case> cases = {
      {"arrow lies 2 s", TypeProjectile::arrow, 2.0f},
      {"bomb waits for its explosion effect", TypeProjectile::bomb, 1.0f},
      {"knife at once", TypeProjectile::knife, 0.0f},
      {"magic sphere at once", TypeProjectile::magicSphere, 0.0f},
      {"toxic at once", TypeProjectile::toxic, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProjectileWorld w;
    ASSERT_TRUE(w.start());
    w.moveHero({40.0f, 0.0f, 40.0f});
    const glm::vec3 exit{0.0f, 1.2f, 0.0f};
    const glm::vec3 target{6.0f, 0.0f, 0.0f};

    // Two shots out at once are two projectiles; the first given back is destroyed, the
    // second is parked.
    engine::Ref<ProjectileMain> first = w.shoot(c.kind, exit, target);
    engine::Ref<ProjectileMain> second = w.shoot(c.kind, exit, target);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    EXPECT_EQ(first->typeProjectile(), c.kind);
    int frames = 0;
    while (second->typeState() != TypeState::die && frames < 300) {
      w.frames(1);
      ++frames;
    }
    ASSERT_EQ(second->typeState(), TypeState::die);
    if (c.backAfter > 0.0f) {
      w.seconds(c.backAfter - 0.1f);
      EXPECT_TRUE(ProjectileWorld::out(second)) << "not back before its time";
      w.seconds(0.2f);
    }
    EXPECT_FALSE(ProjectileWorld::out(second));
    w.frames(1);

    engine::Ref<ProjectileMain> reused =
        w.shoot(c.kind, {0.0f, 1.2f, -10.0f}, {0.0f, 0.0f, -16.0f});
    ASSERT_EQ(reused, second);
    EXPECT_TRUE(ProjectileWorld::out(reused));
    EXPECT_EQ(reused->typeState(), TypeState::Nothing);
    EXPECT_EQ(reused->transform().parent(), nullptr);
    EXPECT_TRUE(reused->entity().child(0)->activeSelf()) << "its model shows again";
    w.frames(3);
    EXPECT_NE(reused->typeState(), TypeState::die) << "it flies its new flight";
    EXPECT_LT(reused->transform().position().z, -10.0f + 1e-4f);
    EXPECT_GT(reused->transform().position().z, -11.5f);
  }
}

// A new world's pool starts over: what was parked before a world load is not handed out again.
TEST(ProjectilePool, LoadLevelForgetsParkedShots) {
  ProjectileWorld w;
  ASSERT_TRUE(w.start());
  PoolProjectile& pool = *w.pools->poolPorjectile();
  pool.PutProjectile(pool.GetProjectile(TypeProjectile::knife));
  ProjectileMain* parked = pool.GetProjectile(TypeProjectile::knife);
  pool.PutProjectile(parked);
  EventManager::OnLoadLevel.raise();
  ProjectileMain* fresh = pool.GetProjectile(TypeProjectile::knife);
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, parked);
  EXPECT_EQ(fresh->typeProjectile(), TypeProjectile::knife);
}

// The open world's projectile pool holds one template of each kind, each carrying one projectile
// main whose record names that kind: an archer of any kind finds his shot there.
TEST(ProjectilePool, OpenWorldPoolHoldsEveryKindOnce) {
  const std::filesystem::path content = ISLAND_CONTENT_DIR;
  auto read = [](const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
  };
  nlohmann::json templates;
  std::function<void(const nlohmann::json&)> findPool = [&](const nlohmann::json& entity) {
    for (const auto& component : entity.value("components", nlohmann::json::array())) {
      if (component.value("type", "") == "PoolProjectile") {
        templates = component["fields"]["_projectileTemplate"];
      }
    }
    for (const auto& child : entity.value("children", nlohmann::json::array())) findPool(child);
  };
  const nlohmann::json world = read(content / "worlds" / "Island.json");
  for (const auto& entity : world["entities"]) findPool(entity);
  ASSERT_TRUE(templates.is_array());

  std::multiset<int> kinds;
  for (const auto& name : templates) {
    const std::string id = name.get<std::string>().substr(1);  // "@T_Arrow"
    SCOPED_TRACE(id);
    int mains = 0;
    const nlohmann::json shot = read(content / "templates" / (id + ".json"));
    for (const auto& component : shot["components"]) {
      const std::string type = component.value("type", "");
      if (type.size() < 4 || type.compare(type.size() - 4, 4, "Main") != 0) continue;
      ++mains;
      const std::string record = component["fields"]["projectileConfigSO"].get<std::string>();
      kinds.insert(
          read(content / "config" / (record + ".json"))["fields"]["typeProjectile"].get<int>());
    }
    EXPECT_EQ(mains, 1);
  }
  EXPECT_EQ(kinds, (std::multiset<int>{0, 1, 2, 3, 4}));
}

}  // namespace projectile_pool_test
