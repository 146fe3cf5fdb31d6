#include "game/enemies/projectile_arc_move.hpp"

#include <glm/geometric.hpp>

#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"
#include "game/enemies/projectile_main.hpp"

namespace {
constexpr float kArrived = 1e-10f;  // squared distance
}  // namespace

// Subscribed for the projectile's whole life, as its attack is (see ProjectileAttack).
void ProjectileArcMove::onCreate() {
  ProjectileMove::onCreate();
  if (_projectileComponent) {
    _projectileComponent->onState.subscribe(this, &ProjectileArcMove::OnState);
  }
}

void ProjectileArcMove::onDestroy() {
  if (_projectileComponent) {
    _projectileComponent->onState.unsubscribe(this, &ProjectileArcMove::OnState);
  }
}

void ProjectileArcMove::UpdatePath(const Calculate::Jump& calculatePath, glm::vec3 origin,
                                   glm::vec3 target, float smooth, float height) {
  calculatePath.SearhPathToTarget(origin, target, smooth, height, _pathToPoint);
  // A pooled projectile that touched the hero mid-arc must not resume the old flight's progress.
  _indexPath = 0;
}

// A spent projectile drops its path (the storage stays for the next flight).
void ProjectileArcMove::OnState(TypeState typeState) {
  if (typeState == TypeState::die) _pathToPoint.clear();
}

void ProjectileArcMove::Fly(float deltaTime) {
  if (!isMoving()) return;
  if (_indexPath < 0 || static_cast<std::size_t>(_indexPath) >= _pathToPoint.size()) return;
  engine::Transform& t = transform();
  const glm::vec3 point = _pathToPoint[static_cast<std::size_t>(_indexPath)];
  const glm::vec3 toPoint = point - t.position();
  if (glm::dot(toPoint, toPoint) >= kArrived) {
    if (facesFlight()) t.lookAt(point);
    t.setPosition(engine::math::moveTowards(t.position(), point, speedForward() * deltaTime));
    _projectileComponent->ChangeState(TypeState::move);
    return;
  }
  ++_indexPath;
  if (static_cast<std::size_t>(_indexPath) >= _pathToPoint.size()) {
    _indexPath = 0;
    _projectileComponent->ChangeState(TypeState::die);
  }
}
