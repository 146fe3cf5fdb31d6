#pragma once
// A camera of the world: perspective from its entity's transform, optionally drawing into a render
// texture instead of the screen. The world's main camera is its first live camera marked main.
#include <tuple>

#include <glm/vec4.hpp>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/render/render_texture.hpp"

namespace engine {

class Camera : public Component {
 public:
  // Vertical, in degrees.
  float fieldOfView() const { return fieldOfView_; }
  void setFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float nearClip() const { return nearClip_; }
  void setNearClip(float distance) { nearClip_ = distance; }
  float farClip() const { return farClip_; }
  void setFarClip(float distance) { farClip_ = distance; }
  bool isMain() const { return isMain_; }
  void setMain(bool main) { isMain_ = main; }
  // Null draws to the screen.
  const RenderTexture* targetTexture() const { return targetTexture_; }
  void setTargetTexture(const RenderTexture* texture) { targetTexture_ = texture; }
  const glm::vec4& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(const glm::vec4& color) { backgroundColor_ = color; }

  // The main camera of `world`, or null.
  static Camera* main(World& world);

  static constexpr auto fields() {
    return std::tuple{field("fieldOfView", &Camera::fieldOfView_),
                      field("nearClip", &Camera::nearClip_),
                      field("farClip", &Camera::farClip_),
                      field("isMain", &Camera::isMain_),
                      field("targetTexture", &Camera::targetTexture_),
                      field("backgroundColor", &Camera::backgroundColor_)};
  }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  float fieldOfView_ = 60.0f;
  float nearClip_ = 0.3f;  // world units
  float farClip_ = 1000.0f;
  bool isMain_ = false;
  const RenderTexture* targetTexture_ = nullptr;
  glm::vec4 backgroundColor_{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace engine
