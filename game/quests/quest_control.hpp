#pragma once
// The quest chain: one task at a time, of one of four kinds (open locations, kill enemies, meet
// tradesmen, harvest one resource). It counts the world's quest events of the active kind, keeps
// the progress in the record "Quest", drives the quest card and, once the count is reached, has
// the card pay the reward and then starts a task of a randomly drawn kind. A quest window with a
// row per kind opens from a button.
//
// A finished kind's list moves on to its next entry when the next task starts, not at the
// completion: a record saved between the two still names the finished entry, so a restart shows
// the task done and the next event of its kind pays its reward.
#include <string>
#include <tuple>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/animation/animator.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/transform.hpp"
#include "engine/di/container.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/core/enums.hpp"
#include "game/quests/quest_config_so.hpp"
#include "game/quests/quest_control_data2.hpp"
#include "game/quests/quest_data.hpp"

class TimeManager;
// The card is a HUD window: only the chain's source files know it.
class UIQuest;

class QuestControl : public engine::Component {
 public:
  static constexpr const char* _keySave = "Quest";
  static constexpr const char* kActiveParameter = "Active";
  static constexpr float kRewardDelay = 2.0f;   // unscaled, from the completion to the payment
  static constexpr float kSwapDuration = 0.4f;  // each half of swapping the card's content
  static constexpr float kFirstShow = 0.5f;     // the card holder growing in when it was hidden
  static constexpr float kShadeFade = 0.3f;     // unscaled
  static constexpr float kRowInterval = 0.1f;   // unscaled, between the window's rows

  // Hub handlers.
  void OnQuest(TypeQuest type, const std::string& resourceName);
  void OnTapUIQuest();

  // The quest button: opens the quest window unless it is open.
  void OpenBtn();
  // The window's shade; also on the first frame.
  void CloseBtn();
  // Swaps the card's content with a short animation.
  void Show(const QuestData& data);

  const QuestControlData2& data2() const { return _data2; }
  bool isCompleted() const { return _isCompleted; }
  UIQuest* baseQuest() const;

  static constexpr auto fields() {
    using C = QuestControl;
    return std::tuple{engine::injected("_timeManager", &C::_timeManager),
                      engine::injected("_diContainer", &C::_diContainer),
                      engine::field("_config", &C::_config),
                      engine::field("_questTemplate", &C::_questTemplate),
                      engine::field("_spawn", &C::_spawn),
                      engine::field("_background", &C::_background),
                      engine::field("_questBtn", &C::_questBtn),
                      engine::field("_backgroundBtn", &C::_backgroundBtn),
                      engine::field("_questBtnAnimator", &C::_questBtnAnimator),
                      engine::field("_taskBack", &C::_taskBack),
                      engine::field("_descriptionColor", &C::_descriptionColor),
                      engine::field("_progressBar", &C::_progressBar),
                      engine::field("_rewardIcon", &C::_rewardIcon),
                      engine::field("_parent", &C::_parent)};
  }
  static constexpr auto values() {
    return std::tuple{engine::value("isCompleted", &QuestControl::isCompleted)};
  }

 protected:
  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  void onDestroy() override;

  TimeManager* _timeManager = nullptr;
  engine::Container* _diContainer = nullptr;  // the world's copies are injected from it
  const QuestConfigSO* _config = nullptr;
  engine::Ref<UIQuest> _questTemplate;
  engine::Ref<engine::Transform> _spawn;  // the quest window's rows
  engine::Ref<engine::Image> _background;
  engine::Ref<engine::Button> _questBtn;
  engine::Ref<engine::Button> _backgroundBtn;
  engine::Ref<engine::Animator> _questBtnAnimator;
  const engine::Sprite* _taskBack = nullptr;
  glm::vec4 _descriptionColor{1.0f};
  const engine::Sprite* _progressBar = nullptr;
  const engine::Sprite* _rewardIcon = nullptr;
  engine::Ref<engine::Entity> _parent;  // the card holder
  QuestData::Completed _completed;
  QuestControlData2 _data2;
  glm::vec3 _baseScale{1.0f};
  engine::Ref<UIQuest> _baseQuest;
  bool _isCompleted = false;  // the active task is done and its reward is being paid; not saved

 private:
  // The entry of the kind's list at the kind's index; null for Nothing or an empty list.
  const QuestConfigSO::Task* CurrentTask(TypeQuest kind) const;
  QuestData TaskData(TypeQuest kind) const;
  bool IsComplete(TypeQuest kind) const;
  // Whether the harvest of this resource counts for the current resource entry.
  bool IsTarget(const std::string& resourceName) const;
  void Complete(TypeQuest kind);
  void AdvanceIndex(TypeQuest kind);
  void KeepRecordInLists();
  void Save() const;
  void SwapContent();
  engine::Routine PayAfterDelay();
  engine::Routine Opening();

  QuestData swapped_;  // what the card shows once the running swap has hidden it
  engine::RoutineHandle reward_;
  engine::RoutineHandle opening_;
};
