#pragma once
// Worlds come from the content library; a hook may adjust a freshly built world before it starts.
// Each world is told where the navigation meshes shipped with the content are, when there are.
#include <filesystem>
#include <functional>

#include "engine/content/content_library.hpp"
#include "engine/core/runtime.hpp"
#include "engine/navigation/shipped_nav_mesh.hpp"

namespace island {

// Where `island --build-navigation` writes the meshes of a content folder's worlds.
inline std::filesystem::path shippedNavMeshFolder(const std::filesystem::path& contentDir) {
  return contentDir / "navmesh";
}

class ContentWorldSource : public engine::WorldSource {
 public:
  // An empty folder: worlds build their navigation meshes as they start.
  explicit ContentWorldSource(engine::ContentLibrary& library,
                              std::filesystem::path shippedNavMeshes = {})
      : library_(&library), shippedNavMeshes_{std::move(shippedNavMeshes)} {}

  // Given each world once its entities are read from the content, before any of their hooks.
  using Adjust = std::function<void(engine::World&)>;
  void setAdjust(Adjust adjust) { adjust_ = std::move(adjust); }

  bool has(std::string_view name) const override { return library_->hasWorld(name); }
  void build(std::string_view name, engine::World& world) override {
    if (!shippedNavMeshes_.path.empty()) world.container().bind(&shippedNavMeshes_);
    library_->buildWorld(name, world);
    if (adjust_) adjust_(world);
  }

 private:
  engine::ContentLibrary* library_;
  engine::ShippedNavMeshFolder shippedNavMeshes_;
  Adjust adjust_;
};

}  // namespace island
