#pragma once
// The root of a tree of interface elements. A screen-space canvas covers the screen and scales
// its reference resolution to it; a world-space canvas is a flat panel placed in the world, for
// overhead bars and floating labels. Elements are the entities below it with a RectTransform.
#include <glm/vec2.hpp>
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/layout_frame.hpp"

namespace engine {

enum class CanvasRenderMode : int {
  screenOverlay = 0,  // drawn over everything
  screenCamera = 1,   // drawn through the canvas camera
  world = 2,          // a panel in the world, picked through the main camera
};

// Which screen side the reference resolution is fitted to.
enum class CanvasMatch : int { width = 0, height = 1 };

class Canvas : public Component {
 public:
  CanvasRenderMode renderMode() const { return renderMode_; }
  void setRenderMode(CanvasRenderMode mode);
  bool screenSpace() const { return renderMode_ != CanvasRenderMode::world; }
  // The entity whose camera draws a screenCamera canvas.
  Entity* camera() const { return camera_.get(); }
  void setCamera(Entity* camera) { camera_ = camera; }
  // Distance in front of the canvas camera at which the renderer places the canvas.
  float planeDistance() const { return planeDistance_; }
  void setPlaneDistance(float distance) { planeDistance_ = distance; }

  glm::vec2 referenceResolution() const { return referenceResolution_; }
  void setReferenceResolution(glm::vec2 resolution);
  CanvasMatch match() const { return match_; }
  void setMatch(CanvasMatch match);
  // Higher is drawn later and so takes the pointer first; ties go to the later created canvas.
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }

  // Screen pixels per canvas unit, from the last layout (1 for world-space canvases).
  float scaleFactor() const { return scaleFactor_; }
  // Canvas size in canvas units, from the last layout.
  glm::vec2 size() const { return size_; }

  // A canvas below another enabled canvas is laid out, drawn and hit as part of the outer one.
  bool nested() const;

  // Has the next layout pass lay out the whole canvas again.
  void requestLayout() { layoutStale_ = true; }

  static constexpr auto fields() {
    return std::tuple{field("renderMode", &Canvas::renderMode_),
                      field("camera", &Canvas::camera_),
                      field("planeDistance", &Canvas::planeDistance_),
                      field("referenceResolution", &Canvas::referenceResolution_),
                      field("match", &Canvas::match_),
                      field("sortingOrder", &Canvas::sortingOrder_)};
  }

 protected:
  void onEnable() override;
  void onDisable() override;
  // Joins the canvas system of a world it was carried into by a world load.
  void update() override;

 private:
  friend class CanvasLayout;
  friend class CanvasSystem;
  friend class RectTransform;

  CanvasRenderMode renderMode_ = CanvasRenderMode::screenOverlay;
  Ref<Entity> camera_;
  float planeDistance_ = 100.0f;
  glm::vec2 referenceResolution_{1080.0f, 1920.0f};
  CanvasMatch match_ = CanvasMatch::width;
  int sortingOrder_ = 0;
  float scaleFactor_ = 1.0f;
  glm::vec2 size_{0.0f};
  const World* registeredIn_ = nullptr;  // only compared, never followed

  // What the layout pass and the canvas system keep between passes.
  bool layoutStale_ = true;        // the whole canvas is to be laid out
  bool childWantsLayout_ = false;  // an element right under a root without a rect transform is
  bool wasRoot_ = false;           // a root canvas as of the last sort
  int sortedAs_ = 0;               // the sorting order as of the last sort
  const Transform* parentSeen_ = nullptr;  // the entity's parent as of the last sort
  LayoutFrame rootFrame_;                  // what the last layout handed to the root's children
};

}  // namespace engine
