#pragma once
// The list of counter rows: one row per resource, made the first time the resource is reported,
// in the order of first reports.
#include <map>
#include <string>
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/sprite.hpp"
#include "game/ui/ui_resource.hpp"

class UIResourceControl : public engine::Component {
 public:
  void UpdateInfo(const std::string& resourceName, const engine::Sprite* icon, int amount);

  // Null until the resource is first reported.
  UIResource* row(const std::string& resourceName) const;

  static constexpr auto fields() {
    return std::tuple{engine::field("_uiResource", &UIResourceControl::_uiResource)};
  }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

  engine::Ref<UIResource> _uiResource;  // the row template
  std::map<std::string, engine::Ref<UIResource>, std::less<>> _uiResourceDict;
  engine::Ref<engine::Transform> _spawnParent;
};
