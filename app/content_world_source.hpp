#pragma once
// Worlds come from the content library; a hook may adjust a freshly built world before it starts.
#include <functional>

#include "engine/content/content_library.hpp"
#include "engine/core/runtime.hpp"

namespace island {

class ContentWorldSource : public engine::WorldSource {
 public:
  explicit ContentWorldSource(engine::ContentLibrary& library) : library_(&library) {}

  bool has(std::string_view name) const override { return library_->hasWorld(name); }
  void build(std::string_view name, engine::World& world) override {
    library_->buildWorld(name, world);
  }

 private:
  engine::ContentLibrary* library_;
};

}  // namespace island
