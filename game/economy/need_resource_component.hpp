#pragma once
// The bases of a build site's unit, shared by locations and shops: the main knows what the site
// asks for and under which name it saves, the detection goes blind once the site is finished,
// and the record keeps what is still owed. The site's boxes are kept by `NeedResource`
// (need_resource.hpp).
#include <string>
#include <tuple>
#include <vector>

#include "engine/content/fields.hpp"
#include "game/economy/need_resource_config_so.hpp"
#include "game/units/animation_event.hpp"
#include "game/units/detection.hpp"
#include "game/units/main.hpp"
#include "game/units/visual.hpp"

namespace NeedResourceComponent {

class Main : public BaseUnitComponent::Main {
 public:
  virtual const NeedResourceConfigSO* needResourceConfigSO() const { return needResourceConfigSO_; }
  virtual void setNeedResourceConfigSO(const NeedResourceConfigSO* config) {
    needResourceConfigSO_ = config;
  }
  // Set by the location or shop; the site's record is saved under "needResource_" + this name.
  virtual const std::string& saveKeyName() const { return saveKeyName_; }
  virtual void setSaveKeyName(std::string name) { saveKeyName_ = std::move(name); }

 private:
  const NeedResourceConfigSO* needResourceConfigSO_ = nullptr;
  std::string saveKeyName_;
};

class Detection : public BaseUnitComponent::Detection {
 public:
  BaseUnitComponent::Main* baseUnitComponent() const override { return _needResourceComponent; }
  // A finished (dead) site senses nothing, and forgets what it sensed.
  bool isDetect() const override;

 protected:
  Main* _needResourceComponent = nullptr;
};

class Visual : public BaseUnitComponent::Visual {};

class AnimationEvent : public BaseUnitComponent::AnimationEvent {};

// What a site still needs: the resource name of each need and the units still to be sent for it,
// in the configuration's order.
struct Data {
  std::vector<std::string> boxNames;
  std::vector<int> boxAmount;

  static constexpr auto fields() {
    return std::tuple{engine::field("boxNames", &Data::boxNames),
                      engine::field("boxAmount", &Data::boxAmount)};
  }
};

}  // namespace NeedResourceComponent
