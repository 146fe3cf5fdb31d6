#pragma once
// Walks its entity along navigation paths in game time: toward a destination at a speed it
// reaches with an acceleration, turning the entity at an angular speed, and stopping a stopping
// distance short. It moves in the world's animation phase and freezes with game time. A direct
// write of the entity's position sticks: the agent plans again from wherever it finds the entity.
// A disabled agent does nothing and keeps its destination for when it is enabled again.
#include <glm/vec3.hpp>
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/navigation/nav_path.hpp"

namespace engine {

class NavigationWorld;

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;             // metres per second
  float acceleration = 8.0f;      // metres per second per second; 0 or less reaches speed at once
  float angularSpeed = 120.0f;    // degrees per second; 0 leaves the entity's rotation alone
  float stoppingDistance = 0.0f;  // metres short of the destination where it stops
  bool isStopped = false;         // holds still, keeping its path

  static constexpr auto fields() {
    return std::tuple{field("speed", &NavMeshAgent::speed),
                      field("acceleration", &NavMeshAgent::acceleration),
                      field("angularSpeed", &NavMeshAgent::angularSpeed),
                      field("stoppingDistance", &NavMeshAgent::stoppingDistance),
                      field("isStopped", &NavMeshAgent::isStopped)};
  }

  // Plans from where the entity stands; false when there is no path at all (a partial path is
  // walked as far as it goes). Works on a disabled agent too, which keeps the plan for later.
  bool setDestination(glm::vec3 target);
  // Forgets the destination and the path.
  void resetPath();

  glm::vec3 destination() const { return destination_; }
  bool hasPath() const { return path_.status != NavPathStatus::none; }
  bool pathComplete() const { return path_.complete(); }
  NavPathStatus pathStatus() const { return path_.status; }
  const NavPath& path() const { return path_; }
  // Metres left along the path from where the entity stands; 0 without a path.
  float remainingDistance() const;
  // Metres per second moved in the last step; zero while stopped, arrived or disabled.
  glm::vec3 velocity() const { return velocity_; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class NavigationWorld;
  void step(NavigationWorld& navigation, float dt);
  void plan(NavigationWorld& navigation, glm::vec3 from);
  float remainingFrom(glm::vec3 position) const;
  void halt();
  // Its path belongs to another mesh (a world it was kept from): plan again before walking on.
  void replanAtNextStep() { replan_ = true; }

  NavigationWorld* navigation_ = nullptr;  // while registered (enabled and active)
  NavPath path_;
  std::size_t nextCorner_ = 0;  // the corner being walked to
  glm::vec3 destination_{0.0f};
  bool hasDestination_ = false;
  glm::vec3 placed_{0.0f};  // where this agent left the entity; anywhere else was a direct write
  glm::vec3 velocity_{0.0f};
  float currentSpeed_ = 0.0f;  // metres per second along the path
  bool replan_ = false;
};

}  // namespace engine
