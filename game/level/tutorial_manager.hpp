#pragma once
// One-time tutorial analytics: each step is reported at most once per run of the app.
#include "engine/services/analytics.hpp"

class TutorialManager {
 public:
  TutorialManager() = delete;

  static void ToCutDownTree(engine::AnalyticsService* analytics);
  static void BoxingFilling(engine::AnalyticsService* analytics);
  static void OpenLocation(engine::AnalyticsService* analytics);
  static void AccumulateShopTree(engine::AnalyticsService* analytics);
  static void AccumulateShopCrystal(engine::AnalyticsService* analytics);
  static void RareCrystalUI(engine::AnalyticsService* analytics);

  // Live for the run only, never saved.
  static inline bool _isToCutDownTree = false;
  static inline bool _isBoxingFilling = false;
  static inline bool _isOpenLocation = false;
  static inline bool _isOpenAccumulateShopTree = false;
  static inline bool _isOpenAccumulateShopCrystal = false;
  static inline bool _isRareCrystal = false;
};
