/*
 * Sets a hero before a row of harvest targets and lets a test strike them by hand, with no clip
 * playing. startHarvest gives startWorld a build step: the inherited build makes the hero, the
 * animator, relay and detector are added to it, and makeTarget then places each plan relative to
 * the hero's pose. The fixture keeps pointers to the results, so a test calls swing and reads
 * damageTaken by the target's position in the plan list.
 */
#pragma once
// The hero of hero_world.hpp with its detector and swing relay, facing a row of hand-built
// targets: each a resource unit (main, health, detector volume on the Resource or Enemy layer,
// target marker) with the tool it needs and 100 health.
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/content/component_type_maker.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "game/core/layers.hpp"
#include "game/economy/game_resource_health.hpp"
#include "game/player/player_animation_event.hpp"
#include "game/player/player_detect.hpp"
#include "hero_world.hpp"

namespace player_test_support {

// The using lines make inherited members public, so makeTarget can assign them directly.
class TargetMain : public GameResourceComponent::Main {
 public:
  using GameResourceComponent::Main::_detectIcon;
  using GameResourceComponent::Main::_scriptOnObjects;
};
class TargetHealth : public GameResourceComponent::Health {};
class TargetDetection : public GameResourceComponent::Detection {
 public:
  // The volume sits on a child entity, so it is told explicitly which unit it belongs to.
  void setUnit(GameResourceComponent::Main* main) { _resourceComponent = main; }
};
class TestRelay : public PlayerAnimationEvent {
 public:
  using PlayerAnimationEvent::_playerComponent;
};
class TestDetect : public PlayerDetect {
 public:
  using PlayerDetect::_angleCheckTarget;
  using PlayerDetect::_playerComponent;
  using PlayerDetect::_radiusCheckTarget;
};

struct TargetPlan {
  const char* name;  // resource name
  TypeObject kind;
  TypeWeapon tool;
  float ahead;        // distance along the hero's forward direction
  float side = 0.0f;  // distance to the hero's right
};

// Plain pointers into the world's entities; nothing here owns or frees them.
struct Target {
  TargetMain* main = nullptr;
  TargetHealth* health = nullptr;
  engine::Entity* marker = nullptr;
};

class HarvestWorldTest : public HeroWorldTest {
 protected:
  // Plans and pieces are captured by value, so the build step does not rely on the caller's
  // arguments still existing when it runs.
  void startHarvest(const std::vector<TargetPlan>& plans, Pieces pieces = {}) {
    startWorld([this, plans, pieces](engine::World& world) {
      build(world, pieces);
      // build creates the model before the root's other children, which is what makes it child 0.
      engine::Entity& model = *hero.root->child(0);
      hero.main->_scriptOnObjects.emplace_back(&model);
      animator = &model.addComponent<engine::Animator>();
      for (const char* name : {"Sword", "Axe", "Pick"}) {
        animator->addParameter({name, engine::AnimatorParameterType::boolean, 0.0f});
      }
      animator->addParameter({"SpeedAttack", engine::AnimatorParameterType::floating, 0.0f});
      relay = &model.addComponent<TestRelay>();
      relay->_playerComponent = hero.main;
      detect = &hero.root->addComponent<TestDetect>();
      detect->_playerComponent = hero.main;
      detect->_radiusCheckTarget = 6.0f;
      detect->_angleCheckTarget = 60.0f;
      // Read after build has placed the hero, so the targets follow its pose; ahead 2 and side 1
      // give origin + 2 * forward + 1 * right.
      const glm::vec3 origin = hero.root->transform().position();
      const glm::vec3 forward = hero.root->transform().forward();
      const glm::vec3 right = hero.root->transform().right();
      for (const TargetPlan& plan : plans) {
        targets.push_back(
            makeTarget(world, plan, origin + forward * plan.ahead + right * plan.side));
      }
      // Set extraBuild before calling startHarvest; the test for empty matters because calling an
      // empty std::function throws.
      if (extraBuild) extraBuild(world);
    });
  }

  Target makeTarget(engine::World& world, const TargetPlan& plan, glm::vec3 at) {
    engine::Entity& root = world.createEntity(plan.name);
    root.transform().setPosition(at);
    world.createEntity("Model", &root);
    engine::Entity& volume = world.createEntity("Detect", &root);
    volume.setLayer(plan.kind == TypeObject::enemy ? Layers::EnemyIndex : Layers::ResourceIndex);
    engine::Entity& marker = world.createEntity("Marker", &root);
    // Hidden at the start, so a marker found active was switched on after the build.
    marker.setActive(false);
    Target made;
    made.marker = &marker;
    made.main = &root.addComponent<TargetMain>();
    made.main->_scriptOnObjects = {&root};
    made.main->_detectIcon = &marker;
    made.main->gameResourceData().typeofObject = plan.kind;
    made.main->gameResourceData().typeofWeapon = plan.tool;
    made.main->gameResourceData().resourceName = plan.name;
    made.health = &root.addComponent<TargetHealth>();
    made.health->setGameResourceComponent(made.main);
    made.health->setMaxHealth(100.0f);
    volume.addComponent<TargetDetection>().setUnit(made.main);
    auto& sphere = volume.addComponent<engine::SphereCollider>();
    sphere.setTrigger(true);
    sphere.setRadius(0.5f);
    return made;
  }

  // A swing's hit frame and end, as the clips call them.
  void swing() {
    // The hit comes before the end, the same order in which the swing clips fire these events.
    relay->ApplyDamage();
    relay->EndApplyDamage();
  }

  // The 100 must match the maximum set in makeTarget: a target left with 70 health reports 30. The
  // index is not checked against the list.
  float damageTaken(std::size_t index) const { return 100.0f - targets[index].health->health(); }

  // Runs last in the world's build, for pieces a test adds to the hero.
  std::function<void(engine::World&)> extraBuild;
  std::vector<Target> targets;
  engine::Animator* animator = nullptr;
  TestRelay* relay = nullptr;
  TestDetect* detect = nullptr;
};

}  // namespace player_test_support
