// Physics on the per-frame path: a sphere overlap among 2,000 colliders against a plain scan of
// the same colliders, and a fixed step with 500 moving triggers, each with the allocations it
// makes (Bullet's included: the physics world routes them through operator new).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <vector>

#include <glm/geometric.hpp>

#include "alloc_counter.hpp"
#include "engine/content/component_type_maker.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_mover.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/sphere_collider.hpp"

namespace {

// A ball's layer comes from its index modulo three, so two thirds of the balls are on a layer the
// query asks for.
constexpr int kResource = 6;
constexpr int kEnemy = 7;
constexpr int kZone = 9;
// kZone is left out on purpose: both the physics query and the plain scan have to reject a third
// of the balls by layer, not by distance.
constexpr std::uint32_t kTargets = engine::layerBit(kResource) | engine::layerBit(kEnemy);

// 2,000 balls scattered over a 200 x 200 field on three layers.
struct Field {
  // Declared ahead of the world, because members are built in declaration order and the world's
  // initialiser takes this one.
  engine::Time time;
  engine::World world{time, "Field"};
  // Kept in creation order. scan() reports hits in this order, and the benchmark compares its
  // result with the physics answer element by element.
  std::vector<engine::SphereCollider*> balls;
  std::vector<glm::vec3> queries;

  Field() {
    // A fixed seed gives every Field the same balls and queries. The queries are drawn after the
    // balls from the same generator, so adding or removing a draw above moves them too.
    engine::Random random(7);
    const int layers[] = {kResource, kEnemy, kZone};
    for (int i = 0; i < 2000; ++i) {
      engine::Entity& entity = world.createEntity("Ball");
      entity.setLayer(layers[i % 3]);
      // Inside braces the draws are evaluated left to right, so x, y and z get the same numbers
      // with any compiler. As arguments in parentheses their order would be unspecified.
      entity.transform().setLocalPosition(
          {random.range(-100.0f, 100.0f), random.range(0.0f, 2.0f), random.range(-100.0f, 100.0f)});
      auto& ball = entity.addComponent<engine::SphereCollider>();
      ball.setRadius(random.range(0.3f, 1.0f));
      // Two and three share no factor, so each layer holds both triggers and solid balls. scan()
      // does not look at the flag, so the answers agree only if the query reports both.
      ball.setTrigger(i % 2 == 0);
      balls.push_back(&ball);
    }
    // 64 is also the modulus with which the loops below cycle through the queries. Change them
    // together.
    for (int i = 0; i < 64; ++i) {
      queries.push_back({random.range(-100.0f, 100.0f), 1.0f, random.range(-100.0f, 100.0f)});
    }
    world.start();
  }

  engine::PhysicsWorld& physics() { return world.system<engine::PhysicsWorld>(); }

  // What a game without a broad phase would do: every collider, every time, in creation order.
  void scan(const glm::vec3& center, float radius, std::vector<engine::Collider*>& out) const {
    // Clearing keeps the capacity, so a caller that reuses its vector pays for growth only once.
    out.clear();
    for (engine::SphereCollider* ball : balls) {
      if (!ball->isActiveAndEnabled() || (engine::layerBit(ball->layer()) & kTargets) == 0) {
        continue;
      }
      const engine::Transform& t = ball->transform();
      const glm::vec3 scale = t.lossyScale();
      // A sphere under uneven scale takes the largest axis, and the absolute value covers a
      // mirrored one. With a query radius of 3, a ball radius of 0.5 and scale (1, 2, 1), reach is
      // 3 + 0.5 * 2 = 4.
      const float reach = radius + ball->radius() * std::max({std::abs(scale.x), std::abs(scale.y),
                                                              std::abs(scale.z)});
      // Comparing squares saves a square root for each ball. The comparison is strict, so a ball
      // that exactly touches the query sphere is not a hit.
      const glm::vec3 d = t.position() - center;
      if (glm::dot(d, d) < reach * reach) out.push_back(ball);
    }
  }
};

// At one ball per 20 square units, a query this size finds one or two balls on the wanted layers
// on average, far below the 64 places reserved for results.
constexpr float kQueryRadius = 3.0f;

// Mean wall time of one query over count calls, cycling through the field's centres. Count must be
// above zero, as it is the divisor. The callable is a template parameter, so no type-erased call
// adds to the time.
template <class Query>
double nanosecondsPerQuery(const Field& field, int count, Query&& query) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) query(field.queries[static_cast<std::size_t>(i) % 64]);
  const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count() / count;
}

void BM_PhysicsSphereOverlap2000(benchmark::State& state) {
  Field field;
  engine::PhysicsWorld& physics = field.physics();
  std::vector<engine::Collider*> found;
  found.reserve(64);
  std::vector<engine::Collider*> scanned;
  scanned.reserve(64);

  // Every centre is queried once before counting starts, so whatever grows on first use stays out
  // of the allocation figure.
  for (const glm::vec3& center : field.queries) {
    physics.overlapSphere(center, kQueryRadius, kTargets, found);
  }
  std::size_t allocations = 0;
  std::size_t hits = 0;
  std::size_t query = 0;
  for (auto _ : state) {
    const glm::vec3& center = field.queries[query++ % 64];
    // Reading the counter before and after the call limits the count to the query itself. The two
    // readings are still inside the library's timed loop.
    const std::size_t before = allocationCount();
    physics.overlapSphere(center, kQueryRadius, kTargets, found);
    allocations += allocationCount() - before;
    hits += found.size();
    benchmark::DoNotOptimize(found.data());
  }

  // Both ways once more, timed alike, for the ratio; and the same answers, or the ratio is moot.
  bool agree = true;
  for (const glm::vec3& center : field.queries) {
    physics.overlapSphere(center, kQueryRadius, kTargets, found);
    field.scan(center, kQueryRadius, scanned);
    // Vector equality checks order as well as content. Both searches run for every centre, and one
    // mismatch keeps the flag false for the rest.
    agree = agree && found == scanned;
  }
  // A fixed count, independent of the library's iteration count, so both sides run exactly the
  // same 20,000 queries.
  constexpr int kTimed = 20000;
  const double physicsNs = nanosecondsPerQuery(field, kTimed, [&](const glm::vec3& c) {
    physics.overlapSphere(c, kQueryRadius, kTargets, found);
    benchmark::DoNotOptimize(found.data());
  });
  const double scanNs = nanosecondsPerQuery(field, kTimed, [&](const glm::vec3& c) {
    field.scan(c, kQueryRadius, scanned);
    benchmark::DoNotOptimize(scanned.data());
  });
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["allocs_per_iter"] = static_cast<double>(allocations) / iterations;
  state.counters["hits_per_query"] = static_cast<double>(hits) / iterations;
  state.counters["physics_ns"] = physicsNs;
  state.counters["brute_force_ns"] = scanNs;
  // Above 1 the physics world is faster: 3000 ns for the scan against 300 ns for the query would
  // give 10.
  state.counters["brute_force_over_physics"] = scanNs / physicsNs;
  state.counters["same_answers"] = agree ? 1.0 : 0.0;
}
BENCHMARK(BM_PhysicsSphereOverlap2000);

void BM_PhysicsBruteForceOverlap2000(benchmark::State& state) {
  // Built from the same seed as in the overlap benchmark, so both search the same balls around the
  // same centres.
  Field field;
  std::vector<engine::Collider*> scanned;
  scanned.reserve(64);
  std::size_t query = 0;
  for (auto _ : state) {
    field.scan(field.queries[query++ % 64], kQueryRadius, scanned);
    benchmark::DoNotOptimize(scanned.data());
  }
}
BENCHMARK(BM_PhysicsBruteForceOverlap2000);

// Counts the callbacks a moving trigger gets.
struct ContactCounter : engine::Component {
  // Must be set before the first callback, which dereferences it unchecked. Traffic points it at
  // its own tally before starting the world, so a Traffic must stay where it was built.
  std::size_t* count = nullptr;
  void onTriggerEnter(engine::Collider&) override { ++*count; }
  void onTriggerExit(engine::Collider&) override { ++*count; }
};

// 500 trigger balls circling through 300 crates and 100 static zones over flat ground.
struct Traffic {
  static constexpr int kPeriod = 200;  // steps per lap, so the pattern repeats

  engine::Time time;
  engine::World world{time, "Traffic"};
  // Movers, hubs and phases run in parallel: index i in each belongs to the same ball, so they
  // must be filled together.
  std::vector<engine::Entity*> movers;
  std::vector<glm::vec3> hubs;
  std::vector<float> phases;
  std::size_t callbacks = 0;
  int stepIndex = 0;

  Traffic() {
    engine::Random random(11);
    world.createEntity("Ground").addComponent<engine::MeshCollider>().setPlane({300, 300});
    for (int i = 0; i < 300; ++i) {
      engine::Entity& crate = world.createEntity("Crate");
      crate.transform().setLocalPosition(
          {random.range(-60.0f, 60.0f), 0.5f, random.range(-60.0f, 60.0f)});
      crate.addComponent<engine::BoxCollider>();
    }
    for (int i = 0; i < 100; ++i) {
      engine::Entity& zone = world.createEntity("Zone");
      zone.setLayer(kZone);
      zone.transform().setLocalPosition(
          {random.range(-60.0f, 60.0f), 0.5f, random.range(-60.0f, 60.0f)});
      auto& collider = zone.addComponent<engine::SphereCollider>();
      collider.setRadius(3.0f);
      collider.setTrigger(true);
    }
    for (int i = 0; i < 500; ++i) {
      engine::Entity& mover = world.createEntity("Mover");
      mover.setLayer(kEnemy);
      auto& collider = mover.addComponent<engine::SphereCollider>();
      collider.setTrigger(true);
      mover.addComponent<ContactCounter>().count = &callbacks;
      movers.push_back(&mover);
      // Some skim the ground, some clear it.
      hubs.push_back(
          {random.range(-55.0f, 55.0f), random.range(0.3f, 0.9f), random.range(-55.0f, 55.0f)});
      // A starting angle anywhere in a full turn. Hubs lie within 55 of the centre on each axis
      // and the circles have radius 5, so the balls stay in the 60-unit range where the crates and
      // zones are.
      phases.push_back(random.range(0.0f, 6.2831853f));
    }
    world.start();
  }

  void step() {
    // The remainder is taken before converting to float, so each lap repeats exactly the same
    // angles however long the run. Step 250 gives 50 / 200 of a turn, about 1.571.
    const float angle = 6.2831853f * static_cast<float>(stepIndex % kPeriod) / kPeriod;
    for (std::size_t i = 0; i < movers.size(); ++i) {
      const float a = angle + phases[i];
      // The position is computed afresh from the hub, not added to the last one, so rounding
      // errors cannot build up and the height stays the hub's.
      movers[i]->transform().setLocalPosition(hubs[i] +
                                              glm::vec3(std::cos(a), 0, std::sin(a)) * 5.0f);
    }
    world.fixedStep();
    ++stepIndex;
  }
};

void BM_PhysicsFixedStep500MovingTriggers(benchmark::State& state) {
  Traffic traffic;
  // Two laps first, so every pair the pattern makes has been seen and every buffer has grown.
  for (int i = 0; i < 2 * Traffic::kPeriod; ++i) traffic.step();
  // Drops the callbacks of the warm-up. The step index needs no reset, since two whole laps bring
  // the pattern back to its start.
  traffic.callbacks = 0;
  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::size_t before = allocationCount();
    traffic.step();
    allocations += allocationCount() - before;
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["allocs_per_iter"] = static_cast<double>(allocations) / iterations;
  // A mean over the measured steps. A run that is not a whole number of laps weighs some parts of
  // the pattern more than others.
  state.counters["callbacks_per_step"] = static_cast<double>(traffic.callbacks) / iterations;
  // The world was built with 901 colliders to compare this with: one ground, 300 crates, 100 zones
  // and 500 movers.
  state.counters["live_colliders"] =
      static_cast<double>(traffic.world.system<engine::PhysicsWorld>().liveColliderCount());
}
BENCHMARK(BM_PhysicsFixedStep500MovingTriggers)->Unit(benchmark::kMicrosecond);

// A sync with `range(0)` trigger balls at rest and one in eight of that number moving: the
// balls at rest should cost next to nothing, so the time per moved ball stays flat as the field
// grows.
void BM_PhysicsSyncMostlyAtRest(benchmark::State& state) {
  const int resting = static_cast<int>(state.range(0));
  engine::Time time;
  engine::World world(time, "Field");
  engine::Random random(3);
  // The return type is spelled out because a lambda would otherwise deduce a plain value, and the
  // moving list needs the address of the entity in the world.
  auto ball = [&](float radius) -> engine::Entity& {
    engine::Entity& entity = world.createEntity("Ball");
    entity.setLayer(kResource);
    entity.transform().setLocalPosition(
        {random.range(-140.0f, 140.0f), 1.0f, random.range(-140.0f, 140.0f)});
    auto& collider = entity.addComponent<engine::SphereCollider>();
    collider.setRadius(radius);
    collider.setTrigger(true);
    return entity;
  };
  for (int i = 0; i < resting; ++i) ball(1.0f);
  std::vector<engine::Entity*> moving;
  // The moving balls come on top of the resting ones: 2000 at rest adds 250, 16000 adds 2000.
  for (int i = 0; i < resting / 8; ++i) moving.push_back(&ball(0.2f));
  world.start();
  engine::PhysicsWorld& physics = world.system<engine::PhysicsWorld>();
  // Takes in the newly created balls before measuring, so the loop sees only the cost of later
  // moves.
  physics.syncTransforms();

  std::size_t allocations = 0;
  int frame = 0;
  for (auto _ : state) {
    // The offset runs from -0.5 at frame 0 through zero at frame 50 to 0.49 at frame 99, then
    // starts over.
    const glm::vec3 step(0.01f * static_cast<float>(frame++ % 100 - 50), 0.0f, 0.0f);
    const std::size_t before = allocationCount();
    for (engine::Entity* entity : moving) {
      entity->transform().setLocalPosition(entity->transform().localPosition() + step);
    }
    physics.syncTransforms();
    allocations += allocationCount() - before;
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["allocs_per_iter"] = static_cast<double>(allocations) / iterations;
  state.counters["moved_per_iter"] = static_cast<double>(moving.size());
  // Rate and invert together turn the total of moved balls into time divided by that total. 250
  // balls over 1000 iterations in 0.05 s come out as 200 ns each.
  state.counters["time_per_moved"] =
      benchmark::Counter(static_cast<double>(moving.size()) * iterations,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsSyncMostlyAtRest)->Arg(2000)->Arg(16000)->Unit(benchmark::kMicrosecond);

// The hero walking: a capsule mover pushed along and down every frame over ground scattered with
// posts, sliding along those it meets.
void BM_PhysicsCapsuleMove(benchmark::State& state) {
  engine::Time time;
  engine::World world(time, "Walk");
  engine::Random random(5);
  world.createEntity("Ground").addComponent<engine::MeshCollider>().setPlane({200, 200});
  for (int i = 0; i < 200; ++i) {
    engine::Entity& post = world.createEntity("Post");
    post.transform().setLocalPosition(
        {random.range(-40.0f, 40.0f), 1, random.range(-40.0f, 40.0f)});
    post.addComponent<engine::BoxCollider>().setSize({1, 2, 1});
  }
  engine::Entity& hero = world.createEntity("Hero");
  auto& mover = hero.addComponent<engine::CapsuleMover>();
  mover.setCenter({0, 1, 0});
  world.start();

  // Round and round a 30-unit circle, with the game's own gravity term.
  int frame = 0;
  // The target goes round once in 600 frames, about 0.31 units a frame. The hero covers a tenth of
  // the remaining gap each time, so on open ground it trails by roughly three units.
  auto walk = [&] {
    const float a = 6.2831853f * static_cast<float>(frame++ % 600) / 600.0f;
    const glm::vec3 toward =
        glm::vec3(30 * std::cos(a), 0, 30 * std::sin(a)) - hero.transform().position();
    mover.move(glm::vec3(toward.x, 0, toward.z) * 0.1f + glm::vec3(0, -0.2f, 0));
  };
  // Two laps bring the hero onto its course and let buffers grow before anything is counted.
  for (int i = 0; i < 1200; ++i) walk();
  std::size_t allocations = 0;
  std::size_t grounded = 0;
  for (auto _ : state) {
    const std::size_t before = allocationCount();
    walk();
    allocations += allocationCount() - before;
    grounded += mover.isGrounded() ? 1 : 0;
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["allocs_per_iter"] = static_cast<double>(allocations) / iterations;
  // Between 0 and 1, where 1 means the mover reported ground after every measured move.
  state.counters["grounded_share"] = static_cast<double>(grounded) / iterations;
}
BENCHMARK(BM_PhysicsCapsuleMove);

}  // namespace
