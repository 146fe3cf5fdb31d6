/*
 * Checks that the shipped camera settings and camera template load together and fit each other.
 * The fixture copies just those two JSON files into a temporary folder, registers the types they
 * need and builds a content library on that registry. The test then loads the folder, reports each
 * problem the library found, and reads the record and the template's root entity back. It compares
 * their values and checks that the template's component points at the very record that was loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/content/content_library.hpp"
#include "engine/content/engine_types.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "game/camera/camera_config_so.hpp"
#include "game/camera/camera_main.hpp"
#include "game/camera/camera_move.hpp"

namespace {

namespace fs = std::filesystem;

// The camera's record and template of the game's content, loaded on their own.
class CameraContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A random suffix keeps test runs going on at the same time from sharing, and deleting, one
    // another's folder.
    folder_ = fs::temp_directory_path() /
              ("island-camera-content-" + std::to_string(std::random_device{}()));
    const fs::path content = ISLAND_CONTENT_DIR;
    fs::create_directories(folder_ / "config");
    fs::create_directories(folder_ / "templates");
    fs::copy_file(content / "config" / "Camera_Main.json", folder_ / "config" / "Camera_Main.json");
    fs::copy_file(content / "templates" / "T_Camera.json", folder_ / "templates" / "T_Camera.json");
    // The registry has to know these types before load is called in the test, since the files are
    // read through it.
    types_.record<CameraConfigSO>();
    types_.component<CameraMain>();
    types_.component<CameraMove>();
    engine::registerEngineTypes(types_);
    library_ = std::make_unique<engine::ContentLibrary>(types_);
  }
  void TearDown() override {
    // Drops the library before its folder is deleted, so the content is not removed under a living
    // library.
    library_.reset();
    fs::remove_all(folder_);
  }

  // Declared ahead of the library built on it, so it is also destroyed after it.
  engine::TypeRegistry types_;
  std::unique_ptr<engine::ContentLibrary> library_;
  fs::path folder_;
};

TEST_F(CameraContentTest, TheCameraTemplateIsAWholeUnitWithAUsableWideView) {
  const bool loaded = library_->load(folder_);
  // Runs before the assertion on the result, because that would end the test and hide which file
  // and place caused the failure.
  for (const auto& problem : library_->problems()) {
    ADD_FAILURE() << problem.file << ":" << problem.pointer << ": " << problem.message;
  }
  ASSERT_TRUE(loaded);

  // A default record has 2 where the file has 50, so the check on the loaded record shows that its
  // field of view came from the JSON.
  const CameraConfigSO fresh;
  EXPECT_FLOAT_EQ(fresh.endFieldOfView, 2.0f) << "a newly made record";
  EXPECT_FLOAT_EQ(fresh.speedZoom, 2.0f) << "a newly made record";

  const auto* config = library_->record<CameraConfigSO>("Camera_Main");
  ASSERT_NE(config, nullptr);
  EXPECT_FLOAT_EQ(config->speedForward, 6.0f);
  EXPECT_FLOAT_EQ(config->endFieldOfView, 50.0f) << "a field of view in degrees";
  EXPECT_FLOAT_EQ(config->speedZoom, 2.0f);

  const engine::Entity* root = library_->templateRoot("T_Camera");
  ASSERT_NE(root, nullptr);
  const auto* main = root->getComponent<CameraMain>();
  ASSERT_NE(main, nullptr);
  // Compares addresses, not values: the reference in the template must resolve to the library's
  // own record and not to a copy.
  EXPECT_EQ(main->cameraConfigSO(), config);
  ASSERT_NE(root->getComponent<CameraMove>(), nullptr);
  const auto* lens = root->getComponent<engine::Camera>();
  ASSERT_NE(lens, nullptr);
  EXPECT_TRUE(lens->isMain());
  EXPECT_FLOAT_EQ(lens->fieldOfView(), 45.0f);
  EXPECT_LT(lens->fieldOfView(), config->endFieldOfView) << "pushing the stick widens the view";
  EXPECT_FLOAT_EQ(lens->farClip(), 250.0f);
  EXPECT_NEAR(root->transform().localEulerAngles().x, 55.0f, 1e-3f) << "looking down at the hero";
}

}  // namespace
