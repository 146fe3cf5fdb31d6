/*
 * Builds the demo worlds from engine components. build() lays out the scene, adds the forest for
 * "Stress" and finishes with the screen canvas; small helpers each make one entity or component
 * and return the component, so that the caller can go on setting it. Renderers are given the
 * addresses of materials owned by the source, so the source must outlive the worlds it builds.
 */
#include "gui/support/demo_world.hpp"

#include <cmath>

#include "engine/content/component_type_maker.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/euler.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/floating_joystick.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace frontend::testing {

namespace {

using engine::MeshShape;

// The size goes to the renderer and not to the transform's scale, so children such as the rock's
// health bar are not stretched by it. The material is passed on by address: give one that outlives
// the world, not a temporary.
engine::MeshRenderer& mesh(engine::World& world, const char* name, MeshShape shape, glm::vec3 size,
                           glm::vec3 position, const engine::Material& material,
                           engine::Entity* parent = nullptr) {
  engine::Entity& e = world.createEntity(name, parent);
  e.transform().setLocalPosition(position);
  auto& renderer = e.addComponent<engine::MeshRenderer>();
  renderer.setShape(shape);
  renderer.setSize(size);
  renderer.setMaterial(&material);
  return renderer;
}

// The size is added to the span between the anchors. With equal anchors it is the size itself;
// with anchors {0, 0} and {1, 1} it is the difference from the parent, so {0, 0} fills the parent
// and {-6, -6} leaves 3 units on each side.
engine::RectTransform& element(engine::World& world, const char* name, engine::Entity& parent,
                               glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size,
                               glm::vec2 position = glm::vec2(0.0f)) {
  engine::Entity& e = world.createEntity(name, &parent);
  auto& rect = e.addComponent<engine::RectTransform>();
  rect.setAnchors(anchorMin, anchorMax);
  rect.setSizeDelta(size);
  rect.setAnchoredPosition(position);
  return rect;
}

engine::Text& text(engine::RectTransform& rect, std::string_view value, float size,
                   engine::TextAlignment alignment) {
  auto& t = rect.entity().addComponent<engine::Text>();
  t.setText(std::string(value));
  t.setFontSize(size);
  t.setAlignment(alignment);
  return t;
}

}  // namespace

DemoWorldSource::DemoWorldSource(int stressRenderers) : stressRenderers_(stressRenderers) {
  water_.color = {0.1f, 0.4f, 0.6f, 1.0f};
  water_.colors.set("_BaseColor", {0.05f, 0.25f, 0.45f, 1.0f});
  water_.colors.set("_ShallowColor", {0.2f, 0.65f, 0.7f, 1.0f});
  water_.colors.set("_HorizonColor", {0.7f, 0.85f, 0.95f, 1.0f});
}

bool DemoWorldSource::has(std::string_view name) const {
  return name == "Demo" || name == "Stress";
}

engine::Material& DemoWorldSource::material(glm::vec4 color) {
  // Held by pointer so that references handed out earlier stay valid when the vector grows;
  // buildScene still uses `stone` after asking for another material. Each build adds new
  // materials, and none are removed until the source goes.
  materials_.push_back(std::make_unique<engine::Material>());
  materials_.back()->color = color;
  return *materials_.back();
}

void DemoWorldSource::build(std::string_view name, engine::World& world) {
  buildScene(world);
  // Any name but "Stress" gives the plain demo; has() is where unknown names are refused.
  if (name == "Stress") buildForest(world);
  buildCanvas(world);
}

void DemoWorldSource::buildScene(engine::World& world) {
  engine::Entity& camera = world.createEntity("Camera");
  camera.transform().setPosition({0.0f, 16.0f, -22.0f});
  camera.transform().setRotation(engine::math::fromEuler({35.0f, 0.0f, 0.0f}));
  auto& cam = camera.addComponent<engine::Camera>();
  cam.setMain(true);
  cam.setBackgroundColor({0.55f, 0.78f, 0.95f, 1.0f});

  engine::Entity& sun = world.createEntity("Sun");
  sun.transform().setRotation(engine::math::fromEuler({50.0f, -30.0f, 0.0f}));
  auto& light = sun.addComponent<engine::Light>();
  light.setColor({1.0f, 0.96f, 0.88f, 1.0f});

  auto& settings = world.createEntity("RenderSettings").addComponent<engine::RenderSettings>();
  settings.fog = true;
  settings.fogColor = {0.7f, 0.82f, 0.92f, 1.0f};
  settings.fogStartDistance = 30.0f;
  settings.fogEndDistance = 120.0f;
  settings.ambientLight = {0.4f, 0.42f, 0.45f, 1.0f};

  mesh(world, "Water", MeshShape::plane, {400.0f, 0.0f, 400.0f}, {0.0f, -0.3f, 0.0f}, water_);
  const auto& sand = material({0.93f, 0.85f, 0.6f, 1.0f});
  const auto& grass = material({0.35f, 0.7f, 0.3f, 1.0f});
  // Taking each height as centred on its position, the beach tops out at 0.1 and the meadow at
  // 0.2, both above the water at -0.3 and clear of each other.
  mesh(world, "Beach", MeshShape::cylinder, {36.0f, 1.0f, 36.0f}, {0.0f, -0.4f, 0.0f}, sand);
  mesh(world, "Meadow", MeshShape::cylinder, {30.0f, 1.0f, 30.0f}, {0.0f, -0.3f, 0.0f}, grass);
  const auto& stone = material({0.55f, 0.55f, 0.6f, 1.0f});
  const auto& hero = material({0.9f, 0.3f, 0.25f, 1.0f});
  mesh(world, "Hero", MeshShape::capsule, {1.0f, 2.0f, 1.0f}, {0.0f, 1.2f, 0.0f}, hero);
  auto& rock =
      mesh(world, "Rock", MeshShape::sphere, {3.0f, 2.0f, 3.0f}, {5.0f, 0.8f, 3.0f}, stone);
  mesh(world, "Crate", MeshShape::box, {1.5f, 1.5f, 1.5f}, {-4.0f, 0.75f, 2.0f},
       material({0.7f, 0.5f, 0.3f, 1.0f}));
  // The only mesh material here with alpha below 1.
  mesh(world, "Ghost", MeshShape::box, {2.0f, 2.0f, 2.0f}, {-2.0f, 1.0f, 6.0f},
       material({0.8f, 0.9f, 1.0f, 0.4f}));

  engine::Entity& smoke = world.createEntity("Smoke");
  smoke.transform().setPosition({-6.0f, 0.5f, 5.0f});
  auto& particles = smoke.addComponent<engine::ParticleSystem>();
  particles.setRate(30.0f);
  particles.setLifetime(2.0f);
  particles.setSpeed(2.0f);
  particles.setSize(0.8f);
  particles.setColor({0.9f, 0.9f, 0.9f, 0.8f});

  // An overhead health bar, as units carry.
  engine::Entity& bar = world.createEntity("RockBar", &rock.entity());
  bar.transform().setLocalPosition({0.0f, 2.2f, 0.0f});
  // Brings canvas units down to world units: the 200 by 30 bar becomes 4 by 0.6.
  bar.transform().setLocalScale(glm::vec3(0.02f));
  auto& canvas = bar.addComponent<engine::Canvas>();
  canvas.setRenderMode(engine::CanvasRenderMode::world);
  auto& barRect = bar.addComponent<engine::RectTransform>();
  barRect.setSizeDelta({200.0f, 30.0f});
  auto& back = element(world, "Back", bar, {0, 0}, {1, 1}, {0, 0});
  back.entity().addComponent<engine::Image>().setColor({0.1f, 0.1f, 0.1f, 0.8f});
  auto& fill = element(world, "Fill", bar, {0, 0}, {1, 1}, {-6, -6});
  auto& fillImage = fill.entity().addComponent<engine::Image>();
  fillImage.setColor({0.9f, 0.2f, 0.2f, 1.0f});
  fillImage.setImageType(engine::ImageType::filled);
  fillImage.setFillAmount(0.6f);
}

void DemoWorldSource::buildForest(engine::World& world) {
  const engine::Material* leaves[] = {&material({0.2f, 0.55f, 0.25f, 1.0f}),
                                      &material({0.25f, 0.6f, 0.2f, 1.0f}),
                                      &material({0.15f, 0.5f, 0.3f, 1.0f})};
  const auto& bark = material({0.45f, 0.3f, 0.2f, 1.0f});
  const auto& stone = material({0.5f, 0.5f, 0.55f, 1.0f});
  // Cells per row, reckoned at two renderers per cell: 2000 gives sqrt(1000), rounded up to 32.
  // Stones make only one, so those 2000 take 1077 cells in 34 rows. With 0 renderers side is 0,
  // but the loop that divides by it does not run.
  const int side = static_cast<int>(std::ceil(std::sqrt(stressRenderers_ / 2.0)));
  int made = 0;
  // Counts renderers, not cells; the scene's own meshes come on top of stressRenderers_.
  for (int i = 0; made < stressRenderers_; ++i) {
    // With 32 cells per row the columns run from -16 to 15, so x goes from -25.6 to 24.
    const float x = static_cast<float>(i % side - side / 2) * 1.6f;
    const float z = static_cast<float>(i / side) * 1.6f + 8.0f;
    if (i % 7 == 3) {
      mesh(world, "Stone", MeshShape::sphere, {1.0f, 0.7f, 1.0f}, {x, 0.3f, z}, stone);
      ++made;
      continue;
    }
    mesh(world, "Trunk", MeshShape::cylinder, {0.3f, 1.2f, 0.3f}, {x, 0.6f, z}, bark);
    // The trunk may have been the last renderer allowed. Checking again before the crown keeps the
    // total exact, so a forest can end in a bare trunk.
    if (++made < stressRenderers_) {
      mesh(world, "Crown", MeshShape::cone, {1.2f, 2.0f, 1.2f}, {x, 2.2f, z}, *leaves[i % 3]);
      ++made;
    }
  }
}

void DemoWorldSource::buildCanvas(engine::World& world) {
  engine::Entity& root = world.createEntity("Canvas");
  root.addComponent<engine::Canvas>().setReferenceResolution({1080.0f, 1920.0f});
  root.addComponent<engine::RectTransform>();

  // Anchored along the top edge: as wide as the canvas, 160 high, and moved down by half of that
  // so that it lies just inside.
  auto& top = element(world, "TopBar", root, {0, 1}, {1, 1}, {0, 160}, {0, -80});
  top.entity().addComponent<engine::Image>().setColor({0.1f, 0.12f, 0.2f, 0.75f});
  auto& title = element(world, "Title", top.entity(), {0, 0}, {1, 1}, {-220, 0}, {40, 0});
  text(title, kTitle, 64.0f, engine::TextAlignment::middleLeft).setColor({1, 1, 1, 1});
  // No sprite record exists for this id: the icon is drawn as a lettered tile.
  auto& icon = element(world, "WoodIcon", top.entity(), {1, 0.5f}, {1, 0.5f}, {110, 110}, {-90, 0});
  icon.entity().addComponent<engine::Image>().setSprite("wood");

  auto& timer = element(world, "Timer", root, {0, 1}, {0, 1}, {120, 120}, {100, -260});
  auto& timerImage = timer.entity().addComponent<engine::Image>();
  timerImage.setColor({1.0f, 0.8f, 0.2f, 0.9f});
  timerImage.setImageType(engine::ImageType::filled);
  timerImage.setFillMethod(engine::FillMethod::radial);
  timerImage.setFillAmount(0.7f);

  // The anchors alone give it the full width and the lower 60 percent of the canvas, and the
  // button made next lies inside that area.
  auto& stick = element(world, "Joystick", root, {0, 0}, {1, 0.6f}, {0, 0});
  stick.entity().addComponent<engine::FloatingJoystick>();

  auto& button = element(world, "BuildButton", root, {1, 0}, {1, 0}, {300, 120}, {-200, 150});
  button.entity().addComponent<engine::Image>().setColor({0.2f, 0.6f, 0.3f, 1.0f});
  button.entity().addComponent<engine::Button>();
  auto& label = element(world, "Label", button.entity(), {0, 0}, {1, 1}, {0, 0});
  text(label, kButton, 56.0f, engine::TextAlignment::middleCenter).setColor({1, 1, 1, 1});
}

}  // namespace frontend::testing
