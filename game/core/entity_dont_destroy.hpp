#pragma once
// Keeps its entity across world loads.
#include "engine/core/component.hpp"
#include "engine/core/entity.hpp"

class EntityDontDestroy : public engine::Component {
 protected:
  void onCreate() override { entity().keepAcrossLoads(); }
};
