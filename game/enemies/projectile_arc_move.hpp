#pragma once
// The arc flight that arrows and bombs share: from point to point of a precomputed arc to where
// the hero stood when the shot left, then `die`. The path's storage is kept from one flight to
// the next, so a flight allocates nothing once the projectile has flown before.
#include <cstddef>
#include <glm/vec3.hpp>
#include <vector>

#include "game/core/enums.hpp"
#include "game/economy/calculate_jump.hpp"
#include "game/enemies/projectile_move.hpp"

class ProjectileArcMove : public ProjectileMove {
 public:
  // A new arc from `origin` to `target`; the flight starts again from its first point.
  void UpdatePath(const Calculate::Jump& calculatePath, glm::vec3 origin, glm::vec3 target,
                  float smooth, float height);

  const std::vector<glm::vec3>& pathToPoint() const { return _pathToPoint; }
  int indexPath() const { return _indexPath; }

 protected:
  void onCreate() override;
  void onDestroy() override;

  // One frame of the flight: a step toward the current point, or on to the next one.
  void Fly(float deltaTime);
  // The arrow turns to face the point it flies to.
  virtual bool facesFlight() const { return false; }

  std::vector<glm::vec3> _pathToPoint;
  int _indexPath = 0;

 private:
  void OnState(TypeState typeState);
};
