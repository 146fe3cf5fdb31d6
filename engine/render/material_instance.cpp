/*
 * Copies the record's colours at construction, so later changes to either leave the other alone.
 */
#include "engine/render/material_instance.hpp"

namespace engine {

MaterialInstance::MaterialInstance(const Material* source)
    : source_(source),
      color_(source != nullptr ? source->color : glm::vec4(1.0f)),
      colors_(source != nullptr ? source->colors : NamedColors{}) {}

}  // namespace engine
