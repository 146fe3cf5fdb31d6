#pragma once
// The link between a build site and what it raises: the shops' roles derive from these, and
// nothing else does. The detection's own link is the site's main.
#include "game/economy/need_resource_component.hpp"
#include "game/units/object_gui.hpp"

namespace BuildComponent {

class Main : public NeedResourceComponent::Main {};

class Detection : public NeedResourceComponent::Detection {
 public:
  BaseUnitComponent::Main* baseUnitComponent() const override { return _needResourceComponent; }

 protected:
  void onCreate() override { _needResourceComponent = _buildComponent; }

  Main* _buildComponent = nullptr;
};

class ObjectGUI : public BaseUnitComponent::ObjectGUI {};

class Visual : public NeedResourceComponent::Visual {};

}  // namespace BuildComponent
