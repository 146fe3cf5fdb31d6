#pragma once
// The game's shared enumerations. Their numbers are written to save files and authored content,
// and some member names are save keys or analytics text, so neither may change: the values are
// spelled out so that reordering a list cannot renumber it.
//
// ToName gives a member's name ("" for a number that is no member); EnumFromName reads it back.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

#include "engine/content/enum_range.hpp"

enum class TypeState : int32_t {
  idle = 0,
  attack = 1,
  move = 2,
  disable = 3,
  die = 4,
  revival = 5,
  Nothing = 6
};

enum class TypeObject : int32_t { resource = 0, enemy = 1, Nothing = 2 };

enum class TypeWeapon : int32_t { sword = 0, axe = 1, pick = 2, Nothing = 3 };

enum class TypeOutfit : int32_t { weapon = 0, bodyArmor = 1, helmet = 2, Nothing = 3 };

enum class TypeImprove : int32_t {
  damageSword = 0,
  damageAxe = 1,
  damagePick = 2,
  criticalDamage = 3,
  health = 4,
  vampirism = 5,
  regeneration = 6,
  protection = 7,
  speedAttackAxe = 8,
  speedAttackPick = 9,
  speedAttackSword = 10,
  lifeOnHit = 11,
  Nothing = 12
};

enum class TypeRareCrystal : int32_t { blue = 0, yellow = 1, red = 2, orange = 3, Nothing = 4 };

enum class TypeText : int32_t {
  takeDamage = 0,
  takeCriticalDamage = 1,
  vampirism = 2,
  health = 3,
  protection = 4,
  expirience = 5,
  Nothing = 6
};

enum class TypeDebris : int32_t {
  coin = 0,
  crystal = 1,
  wood = 2,
  gold = 3,
  metal = 4,
  Nothing = 5
};

enum class TypeProjectile : int32_t {
  arrow = 0,
  magicSphere = 1,
  toxic = 2,
  bomb = 3,
  knife = 4,
  Nothing = 5
};

enum class TypeShop : int32_t {
  outfit = 0,
  accumulateTree = 1,
  accumulateCrystal = 2,
  exchangeTree = 3,
  exchangeCrystal = 4,
  weapon = 5,
  Nothing = 6
};

enum class TypeParticle : int32_t { revivel = 0, disappearance = 1, rareCrystal = 2, Nothing = 3 };

enum class TypeQuest : int32_t {
  location = 0,
  enemy = 1,
  tradesman = 2,
  resource = 3,
  Nothing = 4
};

enum class TypeAudio : int32_t { explosion = 0, Nothing = 1 };

// Every enumeration runs from 0 to its Nothing without gaps; content and save files hold no other
// number.
namespace engine {
template <>
struct EnumRange<TypeState> : EnumRangeFromZeroTo<TypeState::Nothing> {};
template <>
struct EnumRange<TypeObject> : EnumRangeFromZeroTo<TypeObject::Nothing> {};
template <>
struct EnumRange<TypeWeapon> : EnumRangeFromZeroTo<TypeWeapon::Nothing> {};
template <>
struct EnumRange<TypeOutfit> : EnumRangeFromZeroTo<TypeOutfit::Nothing> {};
template <>
struct EnumRange<TypeImprove> : EnumRangeFromZeroTo<TypeImprove::Nothing> {};
template <>
struct EnumRange<TypeRareCrystal> : EnumRangeFromZeroTo<TypeRareCrystal::Nothing> {};
template <>
struct EnumRange<TypeText> : EnumRangeFromZeroTo<TypeText::Nothing> {};
template <>
struct EnumRange<TypeDebris> : EnumRangeFromZeroTo<TypeDebris::Nothing> {};
template <>
struct EnumRange<TypeProjectile> : EnumRangeFromZeroTo<TypeProjectile::Nothing> {};
template <>
struct EnumRange<TypeShop> : EnumRangeFromZeroTo<TypeShop::Nothing> {};
template <>
struct EnumRange<TypeParticle> : EnumRangeFromZeroTo<TypeParticle::Nothing> {};
template <>
struct EnumRange<TypeQuest> : EnumRangeFromZeroTo<TypeQuest::Nothing> {};
template <>
struct EnumRange<TypeAudio> : EnumRangeFromZeroTo<TypeAudio::Nothing> {};
}  // namespace engine

std::string_view ToName(TypeState value);
std::string_view ToName(TypeObject value);
std::string_view ToName(TypeWeapon value);
std::string_view ToName(TypeOutfit value);
std::string_view ToName(TypeImprove value);
std::string_view ToName(TypeRareCrystal value);
std::string_view ToName(TypeText value);
std::string_view ToName(TypeDebris value);
std::string_view ToName(TypeProjectile value);
std::string_view ToName(TypeShop value);
std::string_view ToName(TypeParticle value);
std::string_view ToName(TypeQuest value);
std::string_view ToName(TypeAudio value);

// The enumerations above, and only those, have names.
template <class E>
concept GameEnum = std::is_enum_v<E> && requires(E value) {
  { ToName(value) } -> std::same_as<std::string_view>;
};

// The member with exactly this name (case matters), or nothing.
template <GameEnum E>
std::optional<E> EnumFromName(std::string_view name);
