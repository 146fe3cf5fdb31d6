// Small worlds built for one effect each, drawn in a real window: what a camera draws off-screen
// shows, the right way up, in the raw image that names its texture; sprite renderers and trails
// leave their colour where they are and nothing elsewhere; rotated canvas elements are drawn
// turned about their pivots, their texts with them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/content/component_type_maker.hpp"
#include "engine/content/content_library.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/register_types.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/render_texture.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "frontend/desktop_frontend.hpp"
#include "frontend/render/camera_view.hpp"
#include "gui/support/picture.hpp"
#include "gui/support/window_run.hpp"

namespace frontend::testing {
namespace {

// Draws small worlds in a real window and checks pixels of the picture taken. Each test hands a
// build function to start(), which adds a main camera and flat lighting to it and asks a new
// runtime for the world. The first of the frames() then builds that world, so world(), pixelOf()
// and shoot() come after it. Probes work in two spaces: world points go through the camera's
// matrix, while canvas points are flipped from y up to the picture's rows, which count from the
// top.
const glm::ivec2 kSize{320, 480};
constexpr float kStep = 1.0f / 60.0f;
const glm::vec4 kBackground{0.05f, 0.05f, 0.08f, 1.0f};

// The one world "Scene", made by whatever the test hands in.
class BuiltWorld : public engine::WorldSource {
 public:
  std::function<void(engine::World&)> build_;
  bool has(std::string_view name) const override { return name == "Scene"; }
  void build(std::string_view, engine::World& world) override { build_(world); }
};

void writeRecord(const std::filesystem::path& folder, const std::string& text,
                 const std::string& id) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / (id + ".json")) << text;
}

// 0..255 per channel, as the picture holds it.
glm::ivec3 bytes(glm::vec4 color) {
  // Alpha is dropped and each channel rounded: 0.85 becomes 217 (from 216.75), and the background
  // becomes (13, 13, 20).
  return glm::ivec3(glm::round(glm::vec3(color) * 255.0f));
}

bool near(glm::ivec3 seen, glm::ivec3 expected, int tolerance = 10) {
  const glm::ivec3 d = glm::abs(seen - expected);
  return d.r <= tolerance && d.g <= tolerance && d.b <= tolerance;
}

class EffectsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The library was made on this registry, so the types have to be known before load() meets
    // records that name them.
    engine::registerRenderTypes(types);
    const auto folder = outputFolder() / "effects-content";
    std::filesystem::remove_all(folder);
    writeRecord(folder / "config",
                R"({"type": "engine::RenderTexture", "id": "PreviewTexture",
                    "fields": {"width": 64, "height": 64}})",
                "PreviewTexture");
    writeRecord(folder / "config",
                R"({"type": "engine::Sprite", "id": "Leaf",
                    "fields": {"path": "", "color": [0.1, 0.85, 0.2, 1.0], "letter": ""}})",
                "Leaf");
    writeRecord(folder / "config",
                R"({"type": "engine::Sprite", "id": "Berry",
                    "fields": {"path": "", "color": [0.9, 0.1, 0.2, 1.0], "letter": ""}})",
                "Berry");
    ASSERT_TRUE(content.load(folder));
    FrontendOptions options;
    options.windowSize = kSize;
    options.vsync = false;
    options.sound = false;
    std::string error;
    window = DesktopFrontend::open(options, content, error);
    ASSERT_NE(window, nullptr) << error;
  }

  // A camera at (0, 0, -10) looking along +z over an evenly lit, fogless scene, plus `extra`.
  void start(std::function<void(engine::World&)> extra) {
    // Kept in the world source and run later, when the runtime builds the world. What `extra`
    // captures by reference must therefore outlive this call, up to the first frame.
    worlds.build_ = [extra = std::move(extra)](engine::World& world) {
      engine::Entity& camera = world.createEntity("Camera");
      camera.transform().setPosition({0.0f, 0.0f, -10.0f});
      auto& cam = camera.addComponent<engine::Camera>();
      cam.setMain(true);
      cam.setBackgroundColor(kBackground);
      auto& settings = world.createEntity("Settings").addComponent<engine::RenderSettings>();
      settings.fog = false;
      settings.ambientLight = glm::vec4(1.0f);
      extra(world);
    };
    // A second start() in one test destroys the previous runtime here, so pointers and references
    // taken from its world are dead afterwards. The window is attached to the new runtime before
    // any further frame runs.
    runtime = std::make_unique<engine::Runtime>(worlds, engine::Services{});
    window->attach(*runtime);
    runtime->loadWorld("Scene");
  }
  // `beforeEach` runs ahead of every frame.
  void frames(int count, const std::function<void(int)>& beforeEach = {}) {
    runWindowFrames(*window, *runtime, count, kStep, beforeEach);
  }
  Picture shoot(const std::string& name) { return shootWindow(*window, name); }
  engine::World& world() { return *runtime->world(); }
  // The picture's pixel (y from the top) the main camera shows `point` at.
  glm::ivec2 pixelOf(glm::vec3 point) {
    // Needs a built world with a main camera, and a point in front of it, since the division fails
    // at w = 0. The middle of the view, ndc (0, 0), gives pixel (160, 240); ndc y = 0.5 gives row
    // (0.5 - 0.25) * 480 = 120, above it.
    const CameraView view = viewOf(*engine::Camera::main(world()), kSize);
    const glm::vec4 clip = view.viewProjection * glm::vec4(point, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * static_cast<float>(kSize.x)),
            static_cast<int>((0.5f - ndc.y * 0.5f) * static_cast<float>(kSize.y))};
  }
  // A screen canvas at one canvas unit per pixel.
  static engine::Entity& canvas(engine::World& world) {
    engine::Entity& root = world.createEntity("Canvas");
    root.addComponent<engine::Canvas>().setReferenceResolution(glm::vec2(kSize));
    root.addComponent<engine::RectTransform>();
    return root;
  }
  // Anchors are left at their defaults, and the tests count positions from the middle of the
  // parent: x = -80 directly under the canvas is column 80 of 320.
  static engine::RectTransform& element(engine::World& world, const char* name,
                                        engine::Entity& parent, glm::vec2 size,
                                        glm::vec2 position) {
    engine::Entity& e = world.createEntity(name, &parent);
    auto& rect = e.addComponent<engine::RectTransform>();
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(position);
    return rect;
  }

  // Destruction runs from the last member to the first: runtime, window, worlds, content, types.
  // Each goes before what it was made from, so keep this order when adding members.
  engine::TypeRegistry types;
  engine::ContentLibrary content{types};
  BuiltWorld worlds;
  // Declared before the runtime so that it is destroyed after it.
  std::unique_ptr<DesktopFrontend> window;
  std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(EffectsWindowTest, ARawImageShowsWhatItsCameraDrawsOffScreenTheRightWayUp) {
  const glm::vec4 magenta{0.9f, 0.1f, 0.8f, 1.0f};
  const glm::vec4 red{0.9f, 0.15f, 0.1f, 1.0f};
  // The mesh is given this material's address, and the build runs after start() has returned, so
  // it lives in the test body and not in the lambda.
  engine::Material boxMaterial;
  boxMaterial.color = red;
  const auto* texture = content.record<engine::RenderTexture>("PreviewTexture");
  ASSERT_NE(texture, nullptr);
  start([&](engine::World& w) {
    // Far off to the side, where the main camera does not look.
    engine::Entity& preview = w.createEntity("PreviewCamera");
    preview.transform().setPosition({1000.0f, 0.0f, -10.0f});
    auto& cam = preview.addComponent<engine::Camera>();
    cam.setTargetTexture(texture);
    cam.setBackgroundColor(magenta);
    // In the upper half of what the preview camera sees.
    engine::Entity& box = w.createEntity("Box");
    // Two units high around y = 2, the box spans y 1 to 3, wholly above the camera's axis at y =
    // 0. A picture drawn upside down would show it in the lower half instead.
    box.transform().setPosition({1000.0f, 2.0f, 0.0f});
    auto& mesh = box.addComponent<engine::MeshRenderer>();
    mesh.setShape(engine::MeshShape::box);
    mesh.setSize(glm::vec3(2.0f));
    mesh.setMaterial(&boxMaterial);
    element(w, "Preview", canvas(w), {200.0f, 200.0f}, {0.0f, 0.0f})
        .entity()
        .addComponent<engine::RawImage>()
        .setTexture("PreviewTexture");
  });
  frames(3);
  const Picture p = shoot("effects-raw-image.png");
  // An unreadable picture is empty, and at() must be given pixels inside the picture, so this
  // check comes before the probes.
  ASSERT_EQ(p.width, kSize.x);
  const engine::Rect area = world()
                                .findFirst<engine::RawImage>()
                                ->entity()
                                .getComponent<engine::RectTransform>()
                                ->screenRect();
  // A point of the image's area by fractions, y up as in the preview camera's view.
  const auto at = [&](float fx, float fy) {
    // Fractions outside 0..1 step off the image on purpose. The 200 by 200 image in the middle of
    // the window starts at (60, 140), so at(0.5, 0.7) is the point (160, 280), which the flip
    // turns into row 479 - 280 = 199.
    const glm::vec2 point = area.min + glm::vec2(fx, fy) * area.size();
    return p.at(static_cast<int>(point.x), kSize.y - 1 - static_cast<int>(point.y));
  };
  struct Spot {
    const char* what;
    glm::ivec3 seen;
    glm::ivec3 expected;
  };
  const Spot spots[] = {
      {"the box, in the image's upper half", at(0.5f, 0.7f), bytes(red)},
      {"the preview's background where the box would be upside down", at(0.5f, 0.3f),
       bytes(magenta)},
      {"the preview's background in a corner", at(0.05f, 0.95f), bytes(magenta)},
      {"the main camera's background beside the image", at(-0.1f, 0.5f), bytes(kBackground)},
      {"the main camera's background above it", at(0.5f, 1.1f), bytes(kBackground)},
  };
  for (const Spot& s : spots) {
    EXPECT_TRUE(near(s.seen, s.expected))
        << s.what << ": " << s.seen.r << "," << s.seen.g << "," << s.seen.b;
  }
}

TEST_F(EffectsWindowTest, SpriteRenderersLeaveTheirTintedColourWhereTheyAreAndNothingElsewhere) {
  start([&](engine::World& w) {
    const auto add = [&](const char* sprite, glm::vec3 position, glm::vec4 tint, bool enabled) {
      engine::Entity& e = w.createEntity(sprite);
      e.transform().setPosition(position);
      // The probes count on each sprite, at this scale, reaching less than 1.3 units up and less
      // than 1.5 units sideways from its centre.
      e.transform().setLocalScale({2.0f, 2.0f, 1.0f});
      auto& renderer = e.addComponent<engine::SpriteRenderer>();
      renderer.setSprite(content.record<engine::Sprite>(sprite));
      renderer.setColor(tint);
      renderer.setEnabled(enabled);
    };
    add("Leaf", {0.0f, 0.0f, 0.0f}, glm::vec4(1.0f), true);
    // The expected blue is 0.2 * 0.5 = 0.1, about 26 as a byte. Without the tint it would be 51,
    // well outside the tolerance of 10.
    add("Berry", {-3.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.5f, 1.0f}, true);
    add("Leaf", {3.0f, 0.0f, 0.0f}, glm::vec4(1.0f), false);
  });
  frames(3);
  const Picture p = shoot("effects-sprites.png");
  struct Spot {
    const char* what;
    glm::vec3 where;
    glm::vec4 expected;
  };
  const Spot spots[] = {
      {"the leaf", {0.0f, 0.0f, 0.0f}, {0.1f, 0.85f, 0.2f, 1.0f}},
      {"the berry, its blue halved by its tint", {-3.0f, 0.0f, 0.0f}, {0.9f, 0.1f, 0.1f, 1.0f}},
      {"the disabled leaf", {3.0f, 0.0f, 0.0f}, kBackground},
      {"just above the leaf", {0.0f, 1.3f, 0.0f}, kBackground},
      {"between the two", {-1.5f, 0.0f, 0.0f}, kBackground},
  };
  for (const Spot& s : spots) {
    const glm::ivec2 pixel = pixelOf(s.where);
    const glm::ivec3 seen = p.at(pixel.x, pixel.y);
    EXPECT_TRUE(near(seen, bytes(s.expected)))
        << s.what << ": " << seen.r << "," << seen.g << "," << seen.b;
  }
}

TEST_F(EffectsWindowTest, ATrailCoversTheLastOfItsPathAndNothingOlderOrBeside) {
  const glm::vec4 blue{0.2f, 0.4f, 1.0f, 1.0f};
  engine::Transform* mover = nullptr;
  start([&](engine::World& w) {
    engine::Entity& e = w.createEntity("Swing");
    e.transform().setPosition({-3.0f, 0.0f, 0.0f});
    auto& trail = e.addComponent<engine::TrailRenderer>();
    trail.setTrailTime(0.8f);
    trail.setWidth(0.6f);
    trail.setColor(blue);
    mover = &e.transform();
  });
  // Three units a second from x = -3 to x = 3: the last 0.8 s cover x from 0.6 to 3.
  constexpr int kFrames = 120;
  frames(1);  // the world is built in the first frame
  ASSERT_NE(mover, nullptr);
  // Each frame moves 6 / 120 = 0.05 units: i = 0 gives x = -3, i = 60 gives 0 and i = 120 gives 3.
  // Reaching the end takes one frame more than kFrames.
  frames(kFrames + 1, [&](int i) {
    mover->setPosition({-3.0f + 6.0f * static_cast<float>(i) / kFrames, 0.0f, 0.0f});
  });
  const Picture p = shoot("effects-trail.png");
  const auto seen = [&](glm::vec3 where) {
    const glm::ivec2 pixel = pixelOf(where);
    // A point off the picture is reported as a failure, and the clamp then keeps the read inside
    // the pixels so that the remaining checks still run.
    EXPECT_TRUE(pixel.x >= 0 && pixel.x < p.width && pixel.y >= 0 && pixel.y < p.height);
    return p.at(std::clamp(pixel.x, 0, p.width - 1), std::clamp(pixel.y, 0, p.height - 1));
  };
  for (const float x : {2.0f, 2.5f, 2.9f}) {
    SCOPED_TRACE(x);
    const glm::ivec3 on = seen({x, 0.0f, 0.0f});
    // Gaps between channels are compared because the fading ribbon mixes with the background. The
    // full colour (51, 102, 255) has blue 204 above red and 153 above green; the background has
    // blue only 7 above both.
    EXPECT_GT(on.b, on.r + 80) << "the ribbon's blue";
    EXPECT_GT(on.b, on.g + 40);
  }
  const glm::ivec3 newer = seen({2.9f, 0.0f, 0.0f});
  const glm::ivec3 older = seen({2.0f, 0.0f, 0.0f});
  EXPECT_GT(newer.b, older.b + 20) << "older parts fade";
  struct Spot {
    const char* what;
    glm::vec3 where;
  };
  // At three units a second, x = -1 was passed 1.33 s ago and x = -2.5 about 1.83 s ago. The
  // ribbon is 0.6 wide, so it ends 0.3 from its path, well short of the probe at 0.8.
  const Spot empty[] = {
      {"where it passed more than 0.8 s ago", {-1.0f, 0.0f, 0.0f}},
      {"just after the start", {-2.5f, 0.0f, 0.0f}},
      {"beside the ribbon", {2.5f, 0.8f, 0.0f}},
      {"ahead of the head", {3.5f, 0.0f, 0.0f}},
  };
  for (const Spot& s : empty) {
    const glm::ivec3 c = seen(s.where);
    EXPECT_TRUE(near(c, bytes(kBackground))) << s.what << ": " << c.r << "," << c.g << "," << c.b;
  }
}

TEST_F(EffectsWindowTest, RotatedCanvasElementsAreDrawnTurnedAboutTheirPivotsTextsWithThem) {
  const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  // Used for both pictures, so that the two worlds differ in nothing but whether canvas text is
  // drawn.
  const auto build = [&](engine::World& w) {
    engine::Entity& root = canvas(w);
    // A white bar lying across the left half, stood upright.
    auto& bar = element(w, "Bar", root, {200.0f, 40.0f}, {-80.0f, 0.0f});
    bar.entity().addComponent<engine::Image>().setColor(glm::vec4(1.0f));
    // Unturned, the bar covers x -180 to 20 and y -20 to 20 from the window's centre; turned about
    // its middle it covers x -100 to -60 and y -100 to 100.
    bar.transform().setLocalRotation(quarterTurn);
    // A sign on the right, stood upright, whose label (a child) turns with it.
    auto& sign = element(w, "Sign", root, {200.0f, 40.0f}, {80.0f, 0.0f});
    // The rotation is set on the parent alone, so the label can only stand upright by inheriting
    // it.
    sign.transform().setLocalRotation(quarterTurn);
    auto& label = element(w, "Label", sign.entity(), {200.0f, 40.0f}, {0.0f, 0.0f});
    auto& text = label.entity().addComponent<engine::Text>();
    text.setText("WWWWWW");
    text.setFontSize(30.0f);
    text.setAlignment(engine::TextAlignment::middleCenter);
    text.setColor(glm::vec4(1.0f));
  };
  start(build);
  frames(3);
  const Picture withText = shoot("effects-rotated.png");
  window->toggles().canvasText = false;
  start(build);
  frames(3);
  const Picture without = shoot("effects-rotated-no-text.png");
  window->toggles().canvasText = true;

  const glm::vec2 centre = glm::vec2(kSize) * 0.5f;
  const auto seen = [&](glm::vec2 offset) {
    const glm::vec2 point = centre + offset;
    return without.at(static_cast<int>(point.x), kSize.y - 1 - static_cast<int>(point.y));
  };
  const glm::ivec3 white(255);
  EXPECT_TRUE(near(seen({-80.0f, 85.0f}), white)) << "the bar reaches up";
  EXPECT_TRUE(near(seen({-80.0f, -85.0f}), white)) << "and down";
  EXPECT_TRUE(near(seen({-80.0f + 50.0f, 0.0f}), bytes(kBackground))) << "but no longer sideways";
  // The label's pixels lie in the upright strip of the sign, none where it lay unturned.
  const glm::vec2 signCentre = centre + glm::vec2(80.0f, 0.0f);
  // The turned sign is 40 wide and 200 high, so 20 and 100 to either side of its centre, plus a
  // margin of 3 pixels.
  const engine::Rect upright{signCentre - glm::vec2(23.0f, 103.0f),
                             signCentre + glm::vec2(23.0f, 103.0f)};
  const Difference d = difference(withText, without, {upright});
  // Without this floor the next check would pass on nothing: with no label drawn, or with pictures
  // of unequal size, both counts are 0.
  EXPECT_GT(d.total, 300u) << "the label shows";
  EXPECT_EQ(d.inside, d.total) << "all of it inside the turned sign";
}

}  // namespace
}  // namespace frontend::testing
