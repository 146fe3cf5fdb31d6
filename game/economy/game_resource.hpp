#pragma once
// The description of a kind of resource that the whole economy passes around: who yields it,
// which tool harvests it, its name (inventory, save and pool key) and its picture. Authored inside
// configuration records; the subclasses are the records held by harvestable objects, rare
// crystals and enemies.
#include <string>
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/render/sprite.hpp"
#include "game/core/enums.hpp"

namespace GameResource {

struct Data {
  TypeObject typeofObject = TypeObject::resource;
  TypeWeapon typeofWeapon = TypeWeapon::sword;
  std::string resourceName;
  const engine::Sprite* icon = nullptr;

  static constexpr auto fields() {
    return std::tuple{engine::field("typeofObject", &Data::typeofObject),
                      engine::field("typeofWeapon", &Data::typeofWeapon),
                      engine::field("resourceName", &Data::resourceName),
                      engine::field("icon", &Data::icon)};
  }
};

namespace Resource {

struct Data : GameResource::Data {};

}  // namespace Resource

namespace RareCristal {

struct Data : Resource::Data {
  TypeRareCrystal typeofRareCrystal = TypeRareCrystal::blue;

  static constexpr auto fields() {
    return std::tuple_cat(Resource::Data::fields(),
                          std::tuple{engine::field("typeofRareCrystal", &Data::typeofRareCrystal)});
  }
};

}  // namespace RareCristal

namespace Enemy {

// The colour of rare crystal the enemy drops.
struct Data : GameResource::Data {
  TypeRareCrystal typeofRareCristal = TypeRareCrystal::blue;

  static constexpr auto fields() {
    return std::tuple_cat(GameResource::Data::fields(),
                          std::tuple{engine::field("typeofRareCristal", &Data::typeofRareCristal)});
  }
};

}  // namespace Enemy

}  // namespace GameResource
