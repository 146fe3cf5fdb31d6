#pragma once
// One counter row: a resource's icon and how many the hero holds. Also the price, trade and reward
// rows of the shop and chest windows.
#include <tuple>

#include <glm/vec3.hpp>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/sprite.hpp"
#include "engine/tween/tween_handle.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/ui/ui_resource_config_so.hpp"

class UIResource : public engine::Component {
 public:
  void UpdateInfo(const engine::Sprite* icon, int current);

  static constexpr auto fields() {
    using C = UIResource;
    return std::tuple{engine::field("_uiResourceConfigSO", &C::_uiResourceConfigSO),
                      engine::field("_icon", &C::_icon), engine::field("_text", &C::_text)};
  }

 protected:
  void onStart() override;

  const UIResourceConfigSO* _uiResourceConfigSO = nullptr;
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Text> _text;
  glm::vec3 _punchScale{0.0f};  // zero until the first frame: start-up counts do not punch
  float _durationPunchScale = 0.0f;
  engine::TweenHandle _tween;

 private:
  void Punch();
};
