#pragma once
// Per-world physics configuration, placed once in a world (with its managers): names the layer
// contact matrix the world's colliders obey. A world without one lets every layer interact.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/physics/layer_contact_matrix.hpp"

namespace engine {

class PhysicsSettings : public Component {
 public:
  const LayerContactMatrix* layerContacts = nullptr;

  static constexpr auto fields() {
    return std::tuple{field("layerContacts", &PhysicsSettings::layerContacts)};
  }

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace engine
