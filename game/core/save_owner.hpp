#pragma once
// How every owner of a save key starts, in one place: under the clear-data switch the key is
// deleted first; then the record is loaded when the key holds one, else the owner's fresh record
// is taken and saved at once, so that the file exists from then on. An owner that saves its
// fresh record itself a little later says so. Each owner still passes its own key.
#include <string_view>
#include <utility>

#include "game/core/save_data_managar.hpp"

enum class SeedSave {
  now,      // the fresh record is saved before LoadOrSeed returns
  byOwner,  // the owner saves it when it first changes it
};

template <class T, class MakeFresh>
T LoadOrSeed(std::string_view key, bool clearData, MakeFresh&& makeFresh,
             SeedSave seedSave = SeedSave::now) {
  if (clearData) SaveDataManagar::Clear(key);
  if (SaveDataManagar::CheckData(key)) return SaveDataManagar::Load<T>(key);
  T fresh = std::forward<MakeFresh>(makeFresh)();
  if (seedSave == SeedSave::now) SaveDataManagar::Save(key, fresh);
  return fresh;
}
