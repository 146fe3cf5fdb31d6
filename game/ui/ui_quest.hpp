#pragma once
// The quest card: the active task's text, its progress as a count and a bar, and the reward's
// amount and icon. It takes a done look when the task is complete, and pays the reward into the
// inventory a piece at a time, announcing each piece so that the HUD flies an icon. The quest
// chain creates one card, fills it and tells it when to pay.
#include <string>
#include <tuple>

#include <glm/vec3.hpp>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/di/container.hpp"
#include "engine/tween/tween_handle.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/quests/quest_data.hpp"

class GameResourceManager;

class UIQuest : public engine::Component {
 public:
  static constexpr float kFillDuration = 0.5f;    // game time
  static constexpr float kAppearDuration = 0.2f;  // unscaled
  static constexpr float kPaymentLead = 0.5f;     // game time, before the first piece
  static constexpr float kPieceInterval = 0.05f;  // game time, between pieces

  void UpdateGUI(const QuestData& data);
  void Completed(const QuestData::Completed& done);
  void NotCompleted();
  // Starts paying the reward; a payment already running goes on alone.
  void TakeRewardBtn();

  // The data last shown; its reward counts down while the payment runs.
  const QuestData& shownData() const { return data; }
  bool isPaying() const { return static_cast<bool>(payment_); }

  static constexpr auto fields() {
    using C = UIQuest;
    return std::tuple{engine::injected("_gameResourceManager", &C::_gameResourceManager),
                      engine::field("_description", &C::_description),
                      engine::field("_amount", &C::_amount),
                      engine::field("_price", &C::_price),
                      engine::field("_resourceIcon", &C::_resourceIcon),
                      engine::field("_rewardBtn", &C::_rewardBtn),
                      engine::field("_doneIcon", &C::_doneIcon),
                      engine::field("_progressBar", &C::_progressBar)};
  }
  static constexpr auto values() {
    using C = UIQuest;
    return std::tuple{engine::value("reward", &C::reward), engine::value("isPaying", &C::isPaying)};
  }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  GameResourceManager* _gameResourceManager = nullptr;
  engine::Ref<engine::Text> _description;
  engine::Ref<engine::Text> _amount;
  engine::Ref<engine::Text> _price;
  engine::Ref<engine::Image> _resourceIcon;
  engine::Ref<engine::Button> _rewardBtn;  // kept non-interactive: the chain starts the payment
  engine::Ref<engine::Image> _doneIcon;
  engine::Ref<engine::Image> _progressBar;  // filled
  std::string _baseProgressBar;             // the bar's own sprite, remembered on creation
  QuestData data;
  glm::vec3 _baseScale{1.0f};

 private:
  int reward() const { return data.reward; }
  void SetRewardInteractable(bool interactable);
  engine::Routine Payment();

  engine::RoutineHandle payment_;
  engine::TweenHandle fill_;
};
