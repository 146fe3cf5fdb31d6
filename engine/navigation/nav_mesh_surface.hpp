#pragma once
// The navigation mesh of a world, as authored: how finely it is cut, for which agent, and which
// entity layers' NavMeshSources it is built from. One per world; the build starts on its first
// frame.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/navigation/nav_mesh_settings.hpp"

namespace engine {

class NavigationWorld;

class NavMeshSurface : public Component {
 public:
  NavMeshSettings settings;
  int layers = -1;  // bit n set: sources on entities of layer n take part; all by default

  static constexpr auto fields() {
    return std::tuple{field("settings", &NavMeshSurface::settings),
                      field("layers", &NavMeshSurface::layers)};
  }

  bool includesLayer(int layer) const {
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(layers) >> layer & 1u) != 0;
  }

 protected:
  void onEnable() override;
  void onStart() override;
  void onDisable() override;

 private:
  friend class NavigationWorld;
  NavigationWorld* navigation_ = nullptr;  // while registered
};

}  // namespace engine
