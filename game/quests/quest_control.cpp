#include "game/quests/quest_control.hpp"

#include <cstddef>

#include "engine/core/error_policy.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween_manager.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/core/save_owner.hpp"

// The chain obeys the level manager's clear-data switch, like every save owner.
#include "game/level/level_manager.hpp"
// The chain drives its card, a HUD window.
#include "game/ui/ui_quest.hpp"

namespace {

// The kinds a next task is drawn from, in the order of TypeQuest.
constexpr int kDrawnKinds = static_cast<int>(TypeQuest::Nothing);

constexpr TypeQuest kKinds[] = {TypeQuest::location, TypeQuest::enemy, TypeQuest::tradesman,
                                TypeQuest::resource};

}  // namespace

UIQuest* QuestControl::baseQuest() const {
  return _baseQuest.get();
}

void QuestControl::onEnable() {
  EventManager::OnQuest.subscribe(this, &QuestControl::OnQuest);
  EventManager::OnTapUIQuest.subscribe(this, &QuestControl::OnTapUIQuest);
}

void QuestControl::onDisable() {
  EventManager::OnQuest.unsubscribe(this, &QuestControl::OnQuest);
  EventManager::OnTapUIQuest.unsubscribe(this, &QuestControl::OnTapUIQuest);
}

void QuestControl::onStart() {
  if (_parent) _baseScale = _parent->transform().localScale();
  _completed = QuestData::Completed{_taskBack, _descriptionColor, _progressBar, _rewardIcon};
  if (_questBtn) _questBtn->onClick.subscribe(this, &QuestControl::OpenBtn);
  if (_backgroundBtn) _backgroundBtn->onClick.subscribe(this, &QuestControl::CloseBtn);
  CloseBtn();

  // Without a record the initial one stays, written at the first save.
  _data2 = LoadOrSeed<QuestControlData2>(
      _keySave, LevelManager::isClearData, [this] { return _data2; }, SeedSave::byOwner);
  KeepRecordInLists();

  if (_questTemplate && _parent) {
    engine::Entity& card = world().instantiate(_questTemplate->entity(), _parent.get(), true);
    _baseQuest = card.getComponent<UIQuest>();
  }

  // A task completed before the restart shows done; the next event of its kind finishes it.
  if (_data2.isActive) {
    Show(TaskData(_data2.type));
    if (IsComplete(_data2.type) && _baseQuest) _baseQuest->Completed(_completed);
  }
}

void QuestControl::onDestroy() {
  if (_questBtn) _questBtn->onClick.unsubscribe(this, &QuestControl::OpenBtn);
  if (_backgroundBtn) _backgroundBtn->onClick.unsubscribe(this, &QuestControl::CloseBtn);
}

// A list that shrank since the record was saved starts again at its first entry, and a count
// beyond its entry's target stops at the target (the task is done); an empty list is a fault of
// the content, told once, and its tasks never progress.
void QuestControl::KeepRecordInLists() {
  if (_config == nullptr) {
    engine::reportBadData(describe(), "no quest configuration; no task ever progresses");
    return;
  }
  for (const TypeQuest kind : kKinds) {
    int* index = _data2.index(kind);
    const int count = _config->count(kind);
    if (count == 0) {
      engine::reportBadData(describe(), "the {} list is empty; its tasks never progress",
                            ToName(kind));
    } else if (*index < 0 || *index >= count) {
      engine::reportBadData(describe(), "saved {} index {} is outside its list of {}; using 0",
                            ToName(kind), *index, count);
      *index = 0;
    }
  }
  const QuestConfigSO::Task* task = CurrentTask(_data2.type);
  if (task != nullptr && (_data2.amount < 0 || _data2.amount > task->amount)) {
    const int kept = _data2.amount < 0 ? 0 : task->amount;
    engine::reportBadData(describe(), "saved quest count {} is outside 0 to {}; using {}",
                          _data2.amount, task->amount, kept);
    _data2.amount = kept;
  }
}

const QuestConfigSO::Task* QuestControl::CurrentTask(TypeQuest kind) const {
  if (_config == nullptr) return nullptr;
  return _config->task(kind, _data2.indexOf(kind));
}

QuestData QuestControl::TaskData(TypeQuest kind) const {
  const QuestConfigSO::Task* task = CurrentTask(kind);
  if (task == nullptr) return QuestData();
  return QuestData(
      task->description, static_cast<float>(_data2.amount), static_cast<float>(task->amount),
      task->rewardAmount,
      task->rewardResource != nullptr ? task->rewardResource->data() : GameResource::Data());
}

bool QuestControl::IsComplete(TypeQuest kind) const {
  const QuestConfigSO::Task* task = CurrentTask(kind);
  return task != nullptr && task->amount == _data2.amount;
}

bool QuestControl::IsTarget(const std::string& resourceName) const {
  if (CurrentTask(TypeQuest::resource) == nullptr) return false;
  const QuestConfigSO::Resource& entry =
      _config->resources[static_cast<std::size_t>(_data2.indexResource)];
  return entry.target != nullptr && entry.target->data().resourceName == resourceName;
}

void QuestControl::OnQuest(TypeQuest type, const std::string& resourceName) {
  if (_isCompleted) return;
  if (type == TypeQuest::Nothing) return;
  if (_data2.type != TypeQuest::Nothing && type != _data2.type) return;
  // Completed before a restart (or a target of 0): this event pays it.
  if (IsComplete(type)) {
    _data2.type = type;
    Complete(type);
    Save();
    return;
  }

  _data2.type = type;
  // A harvest of another resource still takes the kind, counting nothing.
  if (CurrentTask(type) != nullptr && (type != TypeQuest::resource || IsTarget(resourceName))) {
    ++_data2.amount;
  }
  if (_baseQuest) _baseQuest->UpdateGUI(TaskData(type));
  if (IsComplete(type)) Complete(type);
  if (_parent) _parent->setActive(true);
  _data2.isActive = true;
  Save();
}

void QuestControl::Complete(TypeQuest kind) {
  if (_baseQuest) {
    _baseQuest->UpdateGUI(TaskData(kind));
    _baseQuest->Completed(_completed);
  }
  _isCompleted = true;
  stopRoutine(reward_);
  reward_ = startRoutine(PayAfterDelay());
}

engine::Routine QuestControl::PayAfterDelay() {
  co_await engine::WaitUnscaledSeconds{kRewardDelay};
  reward_ = {};
  if (_baseQuest) _baseQuest->TakeRewardBtn();
}

// Only a finished task moves its list on, so a stray raise cannot skip an entry.
void QuestControl::OnTapUIQuest() {
  if (IsComplete(_data2.type)) AdvanceIndex(_data2.type);

  _data2.type = static_cast<TypeQuest>(world().runtime().random().rangeInt(0, kDrawnKinds));
  _data2.amount = 0;
  _isCompleted = false;

  if (_parent) world().system<engine::TweenManager>().killAll(_parent->transform());
  Show(TaskData(_data2.type));
  Save();
}

void QuestControl::AdvanceIndex(TypeQuest kind) {
  int* index = _data2.index(kind);
  const int count = _config != nullptr ? _config->count(kind) : 0;
  if (index == nullptr || count == 0) return;
  *index = *index + 1 < count ? *index + 1 : 0;
}

void QuestControl::Save() const {
  SaveDataManagar::Save(_keySave, _data2);
}

// Game time, with the tweening library's default ease.
void QuestControl::Show(const QuestData& data) {
  if (!_parent) return;
  engine::Transform& holder = _parent->transform();
  auto& tweens = world().system<engine::TweenManager>();
  if (_parent->activeSelf()) {
    swapped_ = data;
    const glm::vec3 scale = holder.localScale();
    tweens.scaleTo(holder, glm::vec3(0.0f, scale.y, scale.z), kSwapDuration)
        .onComplete(*this, [this] { SwapContent(); });
    return;
  }
  if (_baseQuest) _baseQuest->UpdateGUI(data);
  const glm::vec3 scale = holder.localScale();
  holder.setLocalScale(glm::vec3(0.0f, scale.y, scale.z));
  tweens.scaleTo(holder, _baseScale, kFirstShow);
  _parent->setActive(true);
}

void QuestControl::SwapContent() {
  if (!_parent) return;
  if (_baseQuest) {
    _baseQuest->NotCompleted();
    _baseQuest->UpdateGUI(swapped_);
  }
  engine::Transform& holder = _parent->transform();
  const glm::vec3 scale = holder.localScale();
  holder.setLocalScale(glm::vec3(0.0f, scale.y, scale.z));
  world().system<engine::TweenManager>().scaleTo(holder, _baseScale, kSwapDuration);
}
