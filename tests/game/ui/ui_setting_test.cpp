#include "game/ui/ui_setting.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/ui/image.hpp"
#include "windows_world.hpp"

namespace {

using windows_test_support::WindowsWorldTest;

class TestSetting : public UISetting {
 public:
  using UISetting::_settingBack;
  using UISetting::_soundToggle;
  using UISetting::_vibrationToggle;
};

// The settings button's component with its panel and the panel's two switches, authored on, and
// two looping sounds at different volumes.
class UISettingTest : public WindowsWorldTest {
 protected:
  void start() {
    startWorld([this](engine::World& world) {
      engine::Entity& root = world.createEntity("Settings");
      setting = &root.addComponent<TestSetting>();
      panel = &world.createEntity("Panel", &root);
      setting->_settingBack = panel;
      auto toggle = [&](const char* name) {
        engine::Entity& entity = world.createEntity(name, panel);
        entity.addComponent<engine::Image>();
        auto& made = entity.addComponent<engine::Toggle>();
        made.setIsOnWithoutNotify(true);
        return &made;
      };
      setting->_soundToggle = sound = toggle("Sound");
      setting->_vibrationToggle = vibration = toggle("Vibration");
      for (float volume : {1.0f, 0.4f}) {
        auto& source = world.createEntity("Music").addComponent<engine::AudioSource>();
        source.setClip("music");
        source.setLoop(true);
        source.setVolume(volume);
        source.setPlayOnEnable(true);
      }
    });
  }
  // What a listener hears of each sound, in the order they started.
  std::vector<float> heard() const {
    std::vector<float> volumes;
    for (const auto& played : audio.sounds()) volumes.push_back(audio.audibleVolume(played.voice));
    return volumes;
  }

  TestSetting* setting = nullptr;
  engine::Entity* panel = nullptr;
  engine::Toggle* sound = nullptr;
  engine::Toggle* vibration = nullptr;
};

TEST_F(UISettingTest, TheButtonOpensThePanelWithTheGameStoppedAndClosesItWithTheGameRunning) {
  start();
  EXPECT_FALSE(panel->activeSelf()) << "hidden on the first frame";
  const struct {
    bool open;
    float timeScale;
  } presses[] = {{true, 0.0f}, {false, 1.0f}, {true, 0.0f}, {false, 1.0f}};
  for (const auto& press : presses) {
    setting->SettingButton();
    frames(1);
    EXPECT_EQ(panel->activeSelf(), press.open);
    EXPECT_EQ(timeScale(), press.timeScale);
  }
}

TEST_F(UISettingTest, TheSoundSwitchSilencesEverySoundAtOnceAndBringsFullVolumeBack) {
  start();
  setting->SettingButton();
  ASSERT_EQ(heard(), (std::vector<float>{1.0f, 0.4f}));

  ASSERT_TRUE(sound->click());
  EXPECT_FALSE(sound->isOn());
  EXPECT_FALSE(UISetting::Sound);
  EXPECT_EQ(heard(), (std::vector<float>{0.0f, 0.0f})) << "in the same call, not a frame later";

  ASSERT_TRUE(sound->click());
  EXPECT_TRUE(UISetting::Sound);
  EXPECT_EQ(heard(), (std::vector<float>{1.0f, 0.4f}));
  EXPECT_EQ(audio.globalVolume(), 1.0f);
}

TEST_F(UISettingTest, TheSwitchesStoreTheirValuesAsTheyCome) {
  start();
  const std::pair<engine::Toggle*, bool*> switches[] = {{sound, &UISetting::Sound},
                                                        {vibration, &UISetting::Vibration}};
  for (const auto& [toggle, flag] : switches) {
    for (bool value : {false, true, false}) {
      toggle->setIsOn(value);
      EXPECT_EQ(*flag, value);
    }
  }
}

// The flags outlive the world that set them: the next world's switches show them.
TEST_F(UISettingTest, ANewWorldsSwitchesShowTheRunsSettings) {
  start();
  setting->SettingButton();
  ASSERT_TRUE(sound->click());
  ASSERT_TRUE(vibration->click());
  start();
  frames(1);  // the new world's start hooks
  EXPECT_FALSE(sound->isOn());
  EXPECT_FALSE(vibration->isOn());
  EXPECT_FALSE(UISetting::Sound) << "showing the value is no change of it";
  EXPECT_FALSE(UISetting::Vibration);
}

}  // namespace
