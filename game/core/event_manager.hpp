#pragma once
// The game-wide hub: components that do not know each other announce happenings here. Every slot
// lives for the whole run and is never cleared by a world load, so each subscriber removes its own
// handlers when it is deactivated. The slots themselves, each with what it announces, are listed
// in event_manager_slots.def.
#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/event.hpp"
#include "game/core/enums.hpp"

namespace engine {
class Transform;
class Sprite;
}  // namespace engine

struct LevelDataSO;
namespace Outfit {
struct Data;
}
namespace Boost {
struct Data;
}
namespace Chest {
struct Data;
}
namespace GameResourceComponent {
class Main;
}

class EventManager {
 public:
  EventManager() = delete;

#define ISLAND_HUB_SLOT(name, ...) static inline engine::Event<__VA_ARGS__> name;
#include "game/core/event_manager_slots.def"
#undef ISLAND_HUB_SLOT

  // Calls visit(name, slot) for every slot, in declaration order.
  template <class Visit>
  static void forEachSlot(Visit&& visit) {
#define ISLAND_HUB_SLOT(name, ...) visit(#name, name);
#include "game/core/event_manager_slots.def"
#undef ISLAND_HUB_SLOT
  }
};
