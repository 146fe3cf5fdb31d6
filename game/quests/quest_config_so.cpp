/*
 * Turns a task kind into the matching list and reads its length or one entry from it. Both
 * switches name each kind instead of using a default, and Nothing leaves them for the shared 0 or
 * null at the end.
 */
#include "game/quests/quest_config_so.hpp"

#include <cstddef>

namespace {

// The entry structs derive from Task, so an element's address converts to the common base. The
// pointer aims into the config's own vector.
template <class Entry>
const QuestConfigSO::Task* entryAt(const std::vector<Entry>& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return &list[static_cast<std::size_t>(index)];
}

}  // namespace

int QuestConfigSO::count(TypeQuest kind) const {
  switch (kind) {
    case TypeQuest::location:
      return static_cast<int>(locaitons.size());
    case TypeQuest::enemy:
      return static_cast<int>(enemies.size());
    case TypeQuest::tradesman:
      return static_cast<int>(tradesmens.size());
    case TypeQuest::resource:
      return static_cast<int>(resources.size());
    case TypeQuest::Nothing:
      break;
  }
  return 0;
}

const QuestConfigSO::Task* QuestConfigSO::task(TypeQuest kind, int index) const {
  switch (kind) {
    case TypeQuest::location:
      return entryAt(locaitons, index);
    case TypeQuest::enemy:
      return entryAt(enemies, index);
    case TypeQuest::tradesman:
      return entryAt(tradesmens, index);
    case TypeQuest::resource:
      return entryAt(resources, index);
    case TypeQuest::Nothing:
      break;
  }
  return nullptr;
}
