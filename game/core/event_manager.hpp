#pragma once
// The game-wide hub: components that do not know each other announce happenings here. Every slot
// lives for the whole run and is never cleared by a world load, so each subscriber removes its own
// handlers when it is deactivated.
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

  // The tutorial world is finished (isTutorial); the open world takes over.
  static inline engine::Event<bool> OnChangeTutorial;
  // A tutorial resource count reached what the first tutorial box needs.
  static inline engine::Event<> OnActiveBoxInTutorial;
  // The camera follows this target from now on (null: none).
  static inline engine::Event<engine::Transform*> OnChangeTargetCamera;
  // A world has started loading; what belongs to the old world lets go.
  static inline engine::Event<> OnLoadLevel;
  // A level started with this level data.
  static inline engine::Event<LevelDataSO*> OnStartLevel;
  // A level ended, won or lost (win).
  static inline engine::Event<bool> OnFinishLevel;
  // The princess is freed: the game is won.
  static inline engine::Event<> OnVictory;
  // The level number rose to this value.
  static inline engine::Event<int> OnChangeLevel;
  // A location that brings the hero in has finished opening.
  static inline engine::Event<> OnSpawnPlayer;
  // The player's control over the hero is given back (true) or taken away (false); last one wins.
  static inline engine::Event<bool> OnActiveControlInPlayer;
  // The hero's swing landed, whatever it hit.
  static inline engine::Event<> OnFelling;
  // The hero took damage.
  static inline engine::Event<> OnPlayerTakeDamage;
  // The hero died.
  static inline engine::Event<> OnPlayerDied;
  // An enemy died and leaves the hero this much experience.
  static inline engine::Event<uint32_t> OnGiveExpirience;
  // The hero gets this improvement, chosen or bought.
  static inline engine::Event<const Outfit::Data&> OnImprove;
  // A boost pickup was collected.
  static inline engine::Event<const Boost::Data&> OnBoost;
  // The hero reached this chest.
  static inline engine::Event<const Chest::Data&> OnChest;
  // An outfit piece now stands at this improvement.
  static inline engine::Event<const Outfit::Data&> OnUpdateOutfit;
  // An outfit piece was bought and is worn from now on.
  static inline engine::Event<TypeOutfit> OnEnableOutfit;
  // A resource's count changed: resource name, its icon, the new count.
  static inline engine::Event<const std::string&, const engine::Sprite*, int> OnUpdateResourceGUI;
  // A rare crystal's count changed: colour, the new count.
  static inline engine::Event<TypeRareCrystal, int> OnUpdateRareCristalGUI;
  // The enemies' control is switched on or off.
  static inline engine::Event<bool> OnActiveControlInEnemy;
  // A bomb went off.
  static inline engine::Event<> OnExplosionBomb;
  // A portal's teleport began (true) or ended (false).
  static inline engine::Event<bool> OnTeleport;
  // A ship's voyage began (true) or ended (false).
  static inline engine::Event<bool> OnShip;
  // The hero got onto a ladder (true) or off it (false).
  static inline engine::Event<bool> OnLadder;
  // The camera flies to an opening location's point (isReturn true), or back to the hero.
  static inline engine::Event<glm::vec3, bool> OnLocationEngening;
  // The camera flies over the control point to the next location's boxes, or back (isReturn).
  static inline engine::Event<glm::vec3, glm::vec3, bool> OnBox;
  // The camera's flight to or from a location is over.
  static inline engine::Event<> OnEndCameraMoveOnLocation;
  // A location's opening animation shakes the camera.
  static inline engine::Event<> OnShakeCameraInLocation;
  // A location's opening animation ended.
  static inline engine::Event<> OnEndAnimationInLocation;
  // A harvestable resource died.
  static inline engine::Event<GameResourceComponent::Main*> OnDeathResourceT;
  // The camera flies to a shop's build site (isActive), or back to the hero.
  static inline engine::Event<glm::vec3, bool, TypeShop> OnStartBuilding;
  // The help window for this kind of shop opens.
  static inline engine::Event<TypeShop> OnActiveSelfHelpUI;
  // A shop was built: the camera flies to it (isActive), or back to the hero.
  static inline engine::Event<glm::vec3, bool, TypeShop> OnEndBuilding;
  // The window of this kind of shop opens (isFirst on its first showing).
  static inline engine::Event<TypeShop, bool> OnActiveSelfShopUI;
  // Enough rare crystals for an improvement are in hand.
  static inline engine::Event<bool> OnAvailableRareCrystal;
  // An enemy was killed.
  static inline engine::Event<> OnQuestEnemy;
  // A location opened.
  static inline engine::Event<> OnQuestLocation;
  // A resource object with this name was harvested.
  static inline engine::Event<const std::string&> OnQuestResource;
  // The hero reached the tradesman.
  static inline engine::Event<> OnQuestTradesman;
  // A happening that quests count, with the resource name for harvests (empty otherwise).
  static inline engine::Event<TypeQuest, const std::string&> OnQuest;
  // The quest card's reward was tapped.
  static inline engine::Event<> OnTapUIQuest;
  // A quest reward of this resource was taken.
  static inline engine::Event<const std::string&> OnTakeReward;
  // The shade window dims the screen around this kind of shop.
  static inline engine::Event<TypeShop> OnShadow;
  // The camera shows an accumulating shop for its tutorial (isActive), or returns to the hero.
  static inline engine::Event<glm::vec3, bool, TypeShop> OnTutorAccumulate;
};
