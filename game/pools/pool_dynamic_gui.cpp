/*
 * Hands out short-lived pieces and takes them back for reuse. A Get call takes the oldest parked
 * piece or copies a template, fills it with the caller's data and then activates it; the matching
 * Put call parks it again. Debris and texts are queued by kind, while the two icon kinds have one
 * queue each. Loading a level empties the queues except that of the reward icons.
 */
#include "game/pools/pool_dynamic_gui.hpp"

#include "engine/core/world.hpp"
#include "game/core/event_manager.hpp"

// A pool makes, parks and hands out its kind of piece, so it knows the pieces of the subsystems
// above it.
#include "game/economy/debris_main.hpp"
#include "game/ui/ui_resource_move.hpp"

namespace {

// A text without a configuration gets the key Nothing, so it can only serve a request for that
// kind.
TypeText textKeyOf(const TextDynamicMain& text) {
  return text.textDynamicGUIConfigSO() != nullptr ? text.textDynamicGUIConfigSO()->typeofText
                                                  : TypeText::Nothing;
}

// The first template, in authored order, whose key matches.
template <class T, class Key, class KeyOf>
const T* templateFor(const std::vector<engine::Ref<T>>& templates, Key key, KeyOf keyOf) {
  // Empty references in the authored list are skipped, and with two templates of one kind the
  // later one is never used.
  for (const auto& candidate : templates) {
    if (candidate && keyOf(*candidate) == key) return candidate.get();
  }
  return nullptr;
}

}  // namespace

void PoolDynamicGUI::onEnable() {
  EventManager::OnLoadLevel.subscribe(this, &PoolDynamicGUI::Clear);
}

void PoolDynamicGUI::onDisable() {
  EventManager::OnLoadLevel.unsubscribe(this, &PoolDynamicGUI::Clear);
}

DebrisMain* PoolDynamicGUI::GetDebris(TypeDebris typeDebris, const glm::vec3& jumpToTarget,
                                      const glm::vec3& endPoint, bool isBezier) {
  // Parked pieces come first; a template is searched only when the queue for this kind is missing
  // or has no living piece left.
  DebrisMain* piece = _keyDebrisQueue.pop(typeDebris);
  if (piece == nullptr) {
    const DebrisMain* source = templateFor(_debrisComponents, typeDebris,
                                           [](const DebrisMain& d) { return d.typeDebris(); });
    if (source == nullptr) return nullptr;
    piece = pool_steps::copyOf(*source, world());
    if (piece == nullptr) return nullptr;
  }
  // A parked piece is inactive, so filling it before activation means its enable step meets this
  // request's data and not that of its last use.
  piece->UpdateInfo(jumpToTarget, endPoint, isBezier);
  piece->entity().setActive(true);
  return piece;
}

TextDynamicMain* PoolDynamicGUI::GetText(TypeText typeofText, std::int16_t amount) {
  TextDynamicMain* piece = _keyTextQueue.pop(typeofText);
  if (piece == nullptr) {
    const TextDynamicMain* source = templateFor(_textDynamicComponents, typeofText, textKeyOf);
    if (source == nullptr) return nullptr;
    piece = pool_steps::copyOf(*source, world());
    if (piece == nullptr) return nullptr;
  }
  piece->UpdateInfo(amount);
  piece->entity().setActive(true);
  return piece;
}

ResourceDynamicGUIMain* PoolDynamicGUI::GetResourceGUI(const engine::Sprite* sprite,
                                                       std::int16_t amount) {
  ResourceDynamicGUIMain* piece = _resourcesQueue.pop();
  if (piece == nullptr) {
    if (!_resourceDynamicGUIComponent) return nullptr;
    piece = pool_steps::copyOf(*_resourceDynamicGUIComponent, world());
    if (piece == nullptr) return nullptr;
  }
  piece->UpdateInfo(sprite, amount);
  piece->entity().setActive(true);
  return piece;
}

UIResourceMove* PoolDynamicGUI::GetResourceMove(const glm::vec3& start, engine::Transform* end,
                                                const engine::Sprite* icon) {
  UIResourceMove* piece = _resourceMoves.pop();
  if (piece == nullptr) {
    if (!_resourceMove) return nullptr;
    piece = pool_steps::copyOf(*_resourceMove, world());
    if (piece == nullptr) return nullptr;
  }
  piece->Initialize(start, end, icon);
  piece->entity().setActive(true);
  return piece;
}

void PoolDynamicGUI::PutDebris(DebrisMain* component) {
  if (component == nullptr) return;
  // The first piece of a kind given back only opens the queue and is destroyed. Of three returned
  // in a row, the second and third are parked, and the next request gets the second.
  _keyDebrisQueue.giveBack(component, component->typeDebris(), _debrisParent, world());
}

void PoolDynamicGUI::PutText(TextDynamicMain* component) {
  if (component == nullptr) return;
  _keyTextQueue.giveBack(component, component->typeofText(), _textParent, world());
}

void PoolDynamicGUI::PutResourceGUI(ResourceDynamicGUIMain* component) {
  if (component == nullptr) return;
  // Unlike the keyed queues, this one keeps even the first piece given back.
  pool_steps::park(*component, _resourceParent.get(world()));
  _resourcesQueue.push(*component);
}

void PoolDynamicGUI::PutResourceMove(UIResourceMove* resourceMove) {
  if (resourceMove == nullptr) return;
  // Passing false skips the reset to local zero; the next use hands the piece a new start point
  // anyway.
  pool_steps::park(*resourceMove, entity(), false);
  _resourceMoves.push(*resourceMove);
}

void PoolDynamicGUI::Clear() {
  // Forgets the parked pieces without destroying them. The keyed queues lose their kinds too, so
  // the first return of each kind afterwards is destroyed again.
  _resourcesQueue.clear();
  _keyDebrisQueue.clear();
  _keyTextQueue.clear();
}
