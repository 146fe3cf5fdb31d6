// The gathering frame of the peer comparison, built procedurally through our engine: trees as
// trigger spheres, enemies that chase the hero when close, debris arcing to the hero, and the
// hero's forward cone query, one fixed 1/60 s step per frame.
//
//   peer_frame TREES ENEMIES DEBRIS FRAMES   one size
//   peer_frame                               the base size and its x2, x4, x8
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "alloc_counter.hpp"
#include "engine/content/component_type_maker.hpp"
#include "engine/core/component.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_mover.hpp"
#include "engine/physics/layer_contact_matrix.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "peer_random.hpp"

namespace {

constexpr int kPlayer = 3;
constexpr int kResource = 6;
constexpr int kEnemy = 7;
constexpr int kZone = 9;
constexpr int kEarth = 12;
constexpr int kPickup = 13;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kPi = 3.14159265358979f;
// A lap of the hero's circle, so every buffer has grown before timing. The hit count still covers
// the hero's first FRAMES frames, the window the peer counts over.
constexpr int kWarmUpFrames = 630;

struct Size {
  int trees = 1500;
  int enemies = 100;
  int debris = 300;
  int frames = 3000;
};

// Only what the peer's masks let see each other: zones and the hero's sphere watch the player;
// movers slide on the ground alone. Everything else ignores everything.
void ignoreUnwatchedPairs(engine::LayerContactMatrix& matrix) {
  const int layers[] = {kPlayer, kResource, kEnemy, kZone, kEarth, kPickup};
  auto watched = [](int a, int b) {
    auto is = [&](int x, int y) { return (a == x && b == y) || (a == y && b == x); };
    return is(kZone, kPlayer) || is(kPlayer, kPlayer) || is(kPlayer, kEarth) || is(kEnemy, kEarth);
  };
  for (int i = 0; i < 6; ++i) {
    for (int j = i; j < 6; ++j) {
      if (!watched(layers[i], layers[j])) matrix.ignoredPairs.push_back({layers[i], layers[j]});
    }
  }
}

// What the per-entity components share: the tree spots debris restart from, the run's random
// sequence (the peer's, so both sides place the same field), and the hero they all head for.
struct Field {
  explicit Field(const Size& size) : size(size) {}
  Size size;
  PeerRandom random{1};
  std::vector<glm::vec3> trees;
  engine::Entity* hero = nullptr;
  long long coneHits = 0;
};

class Hero : public engine::Component {
 public:
  Field* field = nullptr;
  engine::CapsuleMover* mover = nullptr;

 protected:
  void onStart() override { found_.reserve(64); }
  void fixedUpdate() override {
    const float angle = static_cast<float>(frame_) * 0.01f;
    const glm::vec3 dir(std::cos(angle), 0.0f, std::sin(angle));
    mover->move((dir * 6.0f + glm::vec3(0.0f, -9.8f, 0.0f)) * time().deltaTime());
    const glm::vec3 at = transform().position();
    auto& physics = world().system<engine::PhysicsWorld>();
    physics.overlapSphere(at, 3.0f, engine::layerBit(kResource) | engine::layerBit(kEnemy), found_);
    if (frame_ < field->size.frames) {
      for (engine::Collider* hit : found_) {
        const glm::vec3 to = hit->transform().position() - at;
        const float length2 = glm::dot(to, to);
        // Inside 60 degrees of the walking direction: cos > 0.5, without the acos.
        if (length2 > 1e-10f && glm::dot(dir, to) > 0.5f * std::sqrt(length2)) ++field->coneHits;
      }
    }
    ++frame_;
  }

 private:
  std::vector<engine::Collider*> found_;
  int frame_ = 0;
};

class Enemy : public engine::Component {
 public:
  Field* field = nullptr;
  engine::CapsuleMover* mover = nullptr;

 protected:
  void fixedUpdate() override {
    const float dt = time().deltaTime();
    decision_ += dt;
    const glm::vec3 to = field->hero->transform().position() - transform().position();
    if (glm::dot(to, to) < 15.0f * 15.0f) {
      mover->move(glm::normalize(to) * 3.0f * dt);
    } else if (decision_ >= 0.5f) {
      decision_ = 0.0f;
    }
  }

 private:
  float decision_ = 0.0f;
};

class Debris : public engine::Component {
 public:
  Field* field = nullptr;
  glm::vec3 start{0.0f};

 protected:
  void fixedUpdate() override {
    flight_ += time().deltaTime() * 2.0f;
    const float k = flight_ < 1.0f ? flight_ : 1.0f;
    glm::vec3 p = start + (field->hero->transform().position() - start) * k;
    p.y += std::sin(k * kPi) * 2.0f;
    transform().setLocalPosition(p);
    if (k >= 1.0f) {
      flight_ = 0.0f;
      const int count = static_cast<int>(field->trees.size());
      start = field->trees[static_cast<std::size_t>(field->random.rangeInclusive(0, count - 1))];
    }
  }

 private:
  float flight_ = 0.0f;
};

// The peer engine's capsules lie along z, and its height of 1 leaves out the two caps; its
// kinematic bodies keep a margin of 0.001 to what they touch.
engine::CapsuleMover& addMover(engine::Entity& entity) {
  auto& mover = entity.addComponent<engine::CapsuleMover>();
  mover.setRadius(0.5f);
  mover.setHeight(2.0f);
  mover.setAxis(engine::CapsuleAxis::z);
  mover.setSkinWidth(0.001f);
  return mover;
}

void addTrigger(engine::Entity& entity, float radius) {
  auto& sphere = entity.addComponent<engine::SphereCollider>();
  sphere.setRadius(radius);
  sphere.setTrigger(true);
}

class GatheringSource : public engine::WorldSource {
 public:
  explicit GatheringSource(Field& field) : field_(field) { ignoreUnwatchedPairs(contacts_); }
  bool has(std::string_view) const override { return true; }

  void build(std::string_view, engine::World& world) override {
    world.system<engine::PhysicsWorld>().setContactMatrix(&contacts_);
    engine::Entity& ground = world.createEntity("Ground");
    ground.setLayer(kEarth);
    ground.transform().setLocalPosition({0.0f, -1.0f, 0.0f});
    ground.addComponent<engine::BoxCollider>().setSize({300.0f, 2.0f, 300.0f});

    for (int i = 0; i < field_.size.trees; ++i) {
      engine::Entity& tree = world.createEntity("Tree");
      tree.setLayer(kResource);
      const float x = field_.random.range(-140.0f, 140.0f);
      const float z = field_.random.range(-140.0f, 140.0f);
      tree.transform().setLocalPosition({x, 1.0f, z});
      addTrigger(tree, 1.0f);
      field_.trees.push_back({x, 1.0f, z});
    }

    engine::Entity& hero = world.createEntity("Hero");
    hero.setLayer(kPlayer);
    hero.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
    auto& heroLogic = hero.addComponent<Hero>();
    heroLogic.field = &field_;
    heroLogic.mover = &addMover(hero);
    engine::Entity& reach = world.createEntity("Reach", &hero);
    reach.setLayer(kPlayer);
    addTrigger(reach, 1.0f);
    field_.hero = &hero;

    for (int i = 0; i < field_.size.enemies; ++i) {
      engine::Entity& enemy = world.createEntity("Enemy");
      enemy.setLayer(kEnemy);
      const float x = field_.random.range(-140.0f, 140.0f);
      const float z = field_.random.range(-140.0f, 140.0f);
      enemy.transform().setLocalPosition({x, 1.0f, z});
      auto& logic = enemy.addComponent<Enemy>();
      logic.field = &field_;
      logic.mover = &addMover(enemy);
      engine::Entity& zone = world.createEntity("Zone", &enemy);
      zone.setLayer(kZone);
      addTrigger(zone, 6.0f);
    }

    for (int i = 0; i < field_.size.debris; ++i) {
      engine::Entity& piece = world.createEntity("Debris");
      piece.setLayer(kPickup);
      const glm::vec3& tree = field_.trees[static_cast<std::size_t>(i % field_.size.trees)];
      piece.transform().setLocalPosition(tree);
      addTrigger(piece, 0.2f);
      auto& logic = piece.addComponent<Debris>();
      logic.field = &field_;
      logic.start = tree;
    }
  }

 private:
  Field& field_;
  engine::LayerContactMatrix contacts_;  // outlives the world, as the runtime is made after
};

struct Result {
  double meanMs = 0.0;
  double allocationsPerFrame = 0.0;
  long long coneHits = 0;
};

Result run(const Size& size) {
  Field field(size);
  GatheringSource source(field);
  engine::Runtime runtime(source, {});
  runtime.time().setFixedDeltaTime(kStep);
  runtime.loadWorld("Gathering");
  for (int i = 0; i < kWarmUpFrames; ++i) runtime.frame(kStep);

  const std::size_t allocationsBefore = allocationCount();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < size.frames; ++i) runtime.frame(kStep);
  const std::chrono::duration<double, std::milli> elapsed =
      std::chrono::steady_clock::now() - start;
  const std::size_t allocations = allocationCount() - allocationsBefore;
  return {elapsed.count() / size.frames,
          static_cast<double>(allocations) / static_cast<double>(size.frames), field.coneHits};
}

void print(const Size& size, const Result& result) {
  std::printf(
      "frames %d trees %d enemies %d debris %d mean_ms %.4f overlaps %lld allocs_per_frame %.3f\n",
      size.frames, size.trees, size.enemies, size.debris, result.meanMs, result.coneHits,
      result.allocationsPerFrame);
  std::fflush(stdout);
}

bool parse(const char* text, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 1 || value > 100000000) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5) {
    Size size;
    if (!parse(argv[1], size.trees) || !parse(argv[2], size.enemies) ||
        !parse(argv[3], size.debris) || !parse(argv[4], size.frames)) {
      std::fprintf(stderr, "usage: peer_frame [TREES ENEMIES DEBRIS FRAMES] (positive integers)\n");
      return 2;
    }
    print(size, run(size));
    return 0;
  }
  if (argc != 1) {
    std::fprintf(stderr, "usage: peer_frame [TREES ENEMIES DEBRIS FRAMES]\n");
    return 2;
  }
  for (const int scale : {1, 2, 4, 8}) {
    const Size base;
    const Size size{base.trees * scale, base.enemies * scale, base.debris * scale, base.frames};
    print(size, run(size));
  }
  return 0;
}
