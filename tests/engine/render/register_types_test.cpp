// The render, audio and spline types as content names them: records by id, components with
// every authored field, references between them resolved.
#include "engine/render/register_types.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "../storage/temp_folder.hpp"
#include "../support/log_capture.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/content_library.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/path/spline_follower.hpp"
#include "engine/path/spline_path.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/trail_renderer.hpp"

namespace engine {
namespace {

// Each pair is a path below the content folder and the text written there: four records, then a
// world whose components name them by id. Enumerations are authored as numbers, so shape 5 on the
// sea, shape 1 on the route and direction 1 on the ship must come back as plane, polyline and
// backward. Renumbering one of those enums would change what existing content means.
const std::vector<std::pair<std::string, std::string>> kBay = {
    {"config/water.json", R"({"type": "engine::Material", "id": "water", "fields": {
        "color": [0, 0.3, 0.6, 1], "colors": {"_ShallowColor": [0, 0.8, 0.8, 1]}}})"},
    {"config/coin.json", R"({"type": "engine::Sprite", "id": "coin", "fields": {
        "path": "sprites/coin.png", "color": [1, 0.8, 0, 1], "letter": "金"}})"},
    {"config/outfit.json", R"({"type": "engine::RenderTexture", "id": "outfit", "fields": {
        "width": 128, "height": 64}})"},
    {"config/beep.json", R"({"type": "engine::AudioClip", "id": "beep", "fields": {
        "frequency": 880, "length": 0.1}})"},
    {"worlds/bay.json", R"({"name": "Bay", "entities": [
        {"name": "Sea", "components": [{"type": "engine::MeshRenderer", "fields": {
            "shape": 5, "size": [300, 1, 300], "material": "water"}}]},
        {"name": "Coin", "components": [{"type": "engine::SpriteRenderer", "fields": {
            "sprite": "coin", "color": [1, 1, 1, 0.5]}}]},
        {"name": "Camera", "components": [{"type": "engine::Camera", "fields": {
            "fieldOfView": 45, "nearClip": 0.5, "farClip": 400, "isMain": true,
            "targetTexture": "outfit", "backgroundColor": [0, 0, 0, 0]}}]},
        {"name": "Sun", "components": [{"type": "engine::Light", "fields": {
            "color": [1, 0.9, 0.8, 1], "intensity": 1.5}}]},
        {"name": "Settings", "components": [{"type": "engine::RenderSettings", "fields": {
            "fog": true, "fogColor": [0.7, 0.7, 0.8, 1], "fogStartDistance": 30,
            "fogEndDistance": 90, "ambientLight": [0.4, 0.4, 0.4, 1]}}]},
        {"name": "Rain", "components": [
            {"type": "engine::ParticleSystem", "fields": {"duration": 2, "loop": false,
             "playOnEnable": false, "rate": 50, "lifetime": 1.5, "speed": 9, "size": 0.1,
             "color": [0.6, 0.6, 1, 1]}},
            {"type": "engine::TrailRenderer", "fields": {"time": 0.3, "width": 0.05,
             "color": [1, 1, 1, 1]}}]},
        {"name": "Horn", "components": [{"type": "engine::AudioSource", "fields": {
            "clip": "beep", "loop": true, "volume": 0.25, "playOnEnable": true}}]},
        {"name": "Route", "components": [{"type": "engine::SplinePath", "fields": {
            "points": [[0, 0, 0], [5, 0, 5], [10, 0, 0]], "closed": false, "shape": 1}}]},
        {"name": "Ship", "components": [{"type": "engine::SplineFollower", "fields": {
            "path": "Route", "follow": false, "direction": 1, "speed": 4,
            "applyRotation": true, "distance": 2}}]}]})"},
};

TEST(RenderTypesContent, EveryTypeLoadsFromContentWithItsFieldsAndReferences) {
  test_support::LogCapture log;
  test_support::TempFolder folder;
  for (const auto& [path, json] : kBay) {
    const auto full = folder.path() / path;
    // Opening a file for writing doesn't create missing folders, so config and worlds are made
    // first; the call does nothing when they exist already.
    std::filesystem::create_directories(full.parent_path());
    // The unnamed stream closes at the end of the statement, so the text is written out before
    // loading begins.
    std::ofstream(full) << json;
  }
  TypeRegistry types;
  // Filled before loading, because the files name their types by string.
  registerRenderTypes(types);
  ContentLibrary library(types);
  std::string problems;
  // The result is kept instead of asserted here, so that the reported problems can be gathered
  // into the failure message first.
  const bool loaded = library.load(folder.path());
  for (const auto& p : library.problems()) problems += p.text() + "\n";
  ASSERT_TRUE(loaded) << problems;
  Time time;
  World world(time, "Bay");
  // Building puts components and references in place, and no frame is run after it, so the checks
  // below see authored values and not ones that an update has moved.
  ASSERT_TRUE(library.buildWorld("Bay", world));
  // The result is dereferenced straight away, so the path has to be that of an entity in bay.json.
  auto on = [&](const char* path) -> Entity& { return *world.findEntity(path); };

  const auto* water = library.record<Material>("water");
  ASSERT_NE(water, nullptr);
  EXPECT_EQ(water->colors.get("_ShallowColor"), glm::vec4(0.0f, 0.8f, 0.8f, 1.0f));
  const auto& sea = *on("Sea").getComponent<MeshRenderer>();
  EXPECT_EQ(sea.shape(), MeshShape::plane);
  EXPECT_EQ(sea.size(), glm::vec3(300.0f, 1.0f, 300.0f));
  // Compared by address: the renderer points at the library's own record, not at an equal copy.
  EXPECT_EQ(sea.materialRecord(), water);

  const auto& coin = *on("Coin").getComponent<SpriteRenderer>();
  ASSERT_NE(coin.sprite(), nullptr);
  EXPECT_EQ(coin.sprite()->path, "sprites/coin.png");
  EXPECT_EQ(coin.sprite()->letter, "金");
  // The sprite record has alpha 1 and the component 0.5, so this reads the component's own colour.
  EXPECT_EQ(coin.color().a, 0.5f);

  const auto& camera = *on("Camera").getComponent<Camera>();
  EXPECT_EQ(camera.fieldOfView(), 45.0f);
  EXPECT_EQ(camera.farClip(), 400.0f);
  EXPECT_TRUE(camera.isMain());
  ASSERT_NE(camera.targetTexture(), nullptr);
  EXPECT_EQ(camera.targetTexture()->width, 128);

  EXPECT_EQ(on("Sun").getComponent<Light>()->intensity(), 1.5f);
  EXPECT_EQ(on("Settings").getComponent<RenderSettings>()->fogEndDistance, 90.0f);

  const auto& rain = *on("Rain").getComponent<ParticleSystem>();
  EXPECT_EQ(rain.duration(), 2.0f);
  EXPECT_FALSE(rain.loop());
  EXPECT_FALSE(rain.playOnEnable());
  EXPECT_EQ(rain.rate(), 50.0f);
  EXPECT_EQ(on("Rain").getComponent<TrailRenderer>()->trailTime(), 0.3f);

  const auto& horn = *on("Horn").getComponent<AudioSource>();
  // Unlike the material or the texture, the clip stays an id in the component; the record behind
  // it is looked up in the library by that id.
  EXPECT_EQ(horn.clip(), "beep");
  EXPECT_EQ(horn.volume(), 0.25f);
  // The record gives a frequency and a length but no file, which makes it a tone.
  EXPECT_TRUE(library.record<AudioClip>("beep")->isTone());

  const auto& ship = *on("Ship").getComponent<SplineFollower>();
  // The file gives the name of an entity, and the reference resolves to the SplinePath component
  // on it.
  EXPECT_EQ(ship.path(), on("Route").getComponent<SplinePath>());
  EXPECT_EQ(ship.path()->shape(), SplineShape::polyline);
  EXPECT_EQ(ship.direction(), FollowDirection::backward);
  EXPECT_EQ(ship.distance(), 2.0f);
  // Points count from zero, so 1 is the middle of the three, [5, 0, 5].
  EXPECT_EQ(ship.pointPosition(1), glm::vec3(5.0f, 0.0f, 5.0f));
}

}  // namespace
}  // namespace engine
