#pragma once
// A running world to put colliders in between frames, and a component that writes every trigger
// callback its entity gets as "Self enter Other" / "Self exit Other".
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "../support/runtime_fixture.hpp"
#include "engine/content/component_type_maker.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/sphere_collider.hpp"

namespace engine::physics_test {

using Lines = std::vector<std::string>;

class TriggerLog : public Component {
 public:
  test_support::Journal* journal = nullptr;
  // Runs after the line is written, to act from inside the callback.
  std::function<void(Collider& other, bool enter)> reaction;

 protected:
  void onTriggerEnter(Collider& other) override { write(other, true); }
  void onTriggerExit(Collider& other) override { write(other, false); }

 private:
  void write(Collider& other, bool enter) {
    journal->note(entity().name() + (enter ? " enter " : " exit ") + other.entity().name());
    if (reaction) reaction(other, enter);
  }
};

class PhysicsFixture : public test_support::RuntimeFixture {
 protected:
  PhysicsFixture() {
    defineWorld("Empty", [](World&) {});
    load("Empty");
    journal.take();
  }

  PhysicsWorld& physics() { return world().system<PhysicsWorld>(); }

  Entity& place(const std::string& name, const glm::vec3& position, int layer = 0) {
    Entity& entity = world().createEntity(name);
    entity.setLayer(layer);
    entity.transform().setLocalPosition(position);
    return entity;
  }

  TriggerLog& log(Entity& entity) {
    TriggerLog& log = entity.addComponent<TriggerLog>();
    log.journal = &journal;
    return log;
  }

  // A logged ball.
  SphereCollider& sphere(const std::string& name, const glm::vec3& position, float radius,
                         bool trigger, int layer = 0) {
    Entity& entity = place(name, position, layer);
    auto& collider = entity.addComponent<SphereCollider>();
    collider.setRadius(radius);
    collider.setTrigger(trigger);
    log(entity);
    return collider;
  }

  BoxCollider& box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                   bool trigger = false, int layer = 0) {
    auto& collider = place(name, position, layer).addComponent<BoxCollider>();
    collider.setSize(size);
    collider.setTrigger(trigger);
    return collider;
  }

  // One frame, which is one fixed step here; the callbacks it made.
  Lines step() {
    journal.take();
    frames(1);
    return journal.take();
  }
};

}  // namespace engine::physics_test
