#pragma once
// Makes the world's six managers available to every component: runs first when a world starts
// and registers the single instance of each with the world's container.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/di/container.hpp"

class LevelManager;
class AudioManager;
class GameResourceManager;
class PoolManager;
class TimeManager;
class FogManager;

class FirstMonoInstaller : public engine::Component, public engine::Installer {
 public:
  void InstallBindings(engine::Container& container);
  void installBindings(engine::Container& container) override { InstallBindings(container); }

 private:
  LevelManager* _levelManager = nullptr;
  AudioManager* _audioManager = nullptr;
  GameResourceManager* _gameResourceManager = nullptr;
  PoolManager* _poolManager = nullptr;
  TimeManager* _timeManager = nullptr;
  FogManager* _fogManager = nullptr;
};
