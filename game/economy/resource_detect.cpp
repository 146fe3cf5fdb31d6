/*
 * Switches the collider found on its own entity together with this component, so that enabling or
 * disabling one carries the other along.
 */
#include "game/economy/resource_detect.hpp"

#include "engine/core/entity.hpp"

void ResourceDetect::onCreate() {
  _resourceComponent = _treeComponent.get();
  _collider = entity().getComponent<engine::Collider>();
}

void ResourceDetect::onEnable() {
  if (_collider != nullptr) _collider->setEnabled(true);
}

void ResourceDetect::onDisable() {
  if (_collider != nullptr) _collider->setEnabled(false);
}
