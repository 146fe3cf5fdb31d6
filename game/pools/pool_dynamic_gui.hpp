#pragma once
// The pool of debris pieces, floating texts, flying resource icons and the HUD's reward icons.
#include <cstdint>
#include <tuple>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/di/container.hpp"
#include "engine/render/sprite.hpp"
#include "game/core/enums.hpp"
#include "game/pools/parked_queue.hpp"
#include "game/pools/resource_dynamic_gui.hpp"
#include "game/pools/text_dynamic.hpp"

// The pieces are declared only: the pool's source file knows them.
class DebrisMain;
class UIResourceMove;

class PoolDynamicGUI : public engine::Component {
 public:
  // Null when no template shows that kind.
  DebrisMain* GetDebris(TypeDebris typeDebris, const glm::vec3& jumpToTarget,
                        const glm::vec3& endPoint, bool isBezier);
  TextDynamicMain* GetText(TypeText typeofText, std::int16_t amount);
  // Null only when no icon template is authored.
  ResourceDynamicGUIMain* GetResourceGUI(const engine::Sprite* sprite, std::int16_t amount);
  // Null only when no reward icon template is authored.
  UIResourceMove* GetResourceMove(const glm::vec3& start, engine::Transform* end,
                                  const engine::Sprite* icon);

  void PutDebris(DebrisMain* component);
  void PutText(TextDynamicMain* component);
  void PutResourceGUI(ResourceDynamicGUIMain* component);
  void PutResourceMove(UIResourceMove* resourceMove);

  static constexpr auto fields() {
    using C = PoolDynamicGUI;
    return std::tuple{
        engine::injected("_diContainer", &C::_diContainer),
        engine::field("_resourceDynamicGUIComponent", &C::_resourceDynamicGUIComponent),
        engine::field("_debrisComponents", &C::_debrisComponents),
        engine::field("_textDynamicComponents", &C::_textDynamicComponents),
        engine::field("_resourceMove", &C::_resourceMove)};
  }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void Clear();

  engine::Container* _diContainer = nullptr;
  engine::Ref<ResourceDynamicGUIMain> _resourceDynamicGUIComponent;
  std::vector<engine::Ref<DebrisMain>> _debrisComponents;
  std::vector<engine::Ref<TextDynamicMain>> _textDynamicComponents;
  engine::Ref<UIResourceMove> _resourceMove;
  pool_steps::ParkingEntity _debrisParent{"DebrisMainParent"};
  pool_steps::ParkingEntity _textParent{"TextDynamicMainParent"};
  pool_steps::ParkingEntity _resourceParent{"ResourceDynamicGUIMainParent"};
  pool_steps::ParkedQueue<ResourceDynamicGUIMain> _resourcesQueue;
  pool_steps::KeyedQueues<TypeDebris, DebrisMain> _keyDebrisQueue;
  pool_steps::KeyedQueues<TypeText, TextDynamicMain> _keyTextQueue;
  // Parked under this pool's own entity; a new world does not empty it.
  pool_steps::ParkedQueue<UIResourceMove> _resourceMoves;
};
