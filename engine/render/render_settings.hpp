#pragma once
// A world's fog and ambient light. The live values belong to the world's RenderState, which game
// code reads and writes; the RenderSettings component only carries the values a world is authored
// with, taken over when the world's RenderState is first reached.
#include <tuple>

#include <glm/vec4.hpp>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"

namespace engine {

struct RenderEnvironment {
  bool fog = false;
  glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  // Linear fog: clear up to the start distance, fully fogged from the end distance (world units).
  float fogStartDistance = 0.0f;
  float fogEndDistance = 300.0f;
  glm::vec4 ambientLight{0.2f, 0.2f, 0.2f, 1.0f};

  friend bool operator==(const RenderEnvironment&, const RenderEnvironment&) = default;

  static constexpr auto fields() {
    using E = RenderEnvironment;
    return std::tuple{field("fog", &E::fog), field("fogColor", &E::fogColor),
                      field("fogStartDistance", &E::fogStartDistance),
                      field("fogEndDistance", &E::fogEndDistance),
                      field("ambientLight", &E::ambientLight)};
  }
};

// Authored flat: {"type": "engine::RenderSettings", "fields": {"fog": true, "fogColor": [...]}}.
// One per world; further ones are ignored.
class RenderSettings : public Component, public RenderEnvironment {
 public:
  static constexpr auto fields() { return RenderEnvironment::fields(); }

 protected:
  void onCreate() override;
};

}  // namespace engine
