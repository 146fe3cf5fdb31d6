#pragma once
// The accumulating shops' tutorial flags, shared by every shop of a kind. The shop component
// itself joins this header when the shops are built; until then the shade window sets the flags
// and the run-state reset clears them.
class ResourceAccumulateShopMain {
 public:
  // True once the tutorial of that kind has run; they live for the run and are re-seeded from
  // the shops' saved records.
  static inline bool IsTutorTree = false;
  static inline bool IsTutorCrystal = false;
};
