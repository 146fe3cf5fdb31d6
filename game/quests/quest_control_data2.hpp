#pragma once
// The quest chain's progress, saved under "Quest": the active task's kind and count and where
// each kind's list stands.
#include <tuple>

#include "engine/content/fields.hpp"
#include "game/core/enums.hpp"

struct QuestControlData2 {
  TypeQuest type = TypeQuest::Nothing;  // kind of the active task
  int amount = 0;                       // progress of the active task
  int indexLocation = 0;
  int indexEnemy = 0;
  int indexTradesman = 0;
  int indexResource = 0;
  bool isActive = false;  // a task has been shown at least once

  // The index of the kind's list; null for Nothing.
  int* index(TypeQuest kind) { return indexIn(*this, kind); }
  const int* index(TypeQuest kind) const { return indexIn(*this, kind); }
  // The same as a value; 0 for Nothing.
  int indexOf(TypeQuest kind) const {
    const int* found = index(kind);
    return found != nullptr ? *found : 0;
  }

  static constexpr auto fields() {
    using C = QuestControlData2;
    return std::tuple{engine::field("type", &C::type),
                      engine::field("amount", &C::amount),
                      engine::field("indexLocation", &C::indexLocation),
                      engine::field("indexEnemy", &C::indexEnemy),
                      engine::field("indexTradesman", &C::indexTradesman),
                      engine::field("indexResource", &C::indexResource),
                      engine::field("isActive", &C::isActive)};
  }

 private:
  template <class Self>
  static auto indexIn(Self& self, TypeQuest kind) -> decltype(&self.indexLocation) {
    switch (kind) {
      case TypeQuest::location:
        return &self.indexLocation;
      case TypeQuest::enemy:
        return &self.indexEnemy;
      case TypeQuest::tradesman:
        return &self.indexTradesman;
      case TypeQuest::resource:
        return &self.indexResource;
      case TypeQuest::Nothing:
        break;
    }
    return nullptr;
  }
};
