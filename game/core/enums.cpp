/*
 * Translates the game's enumerations to text and back. ToName() and EnumFromName() both scan the
 * table that tableOf() selects from the argument's type, so the two directions cannot drift apart.
 * A new member needs a row in its table; a new enumeration needs a table, a tableOf() overload, a
 * ToName() and an explicit instantiation at the end. The data is constant and no state is kept, so
 * calls need no particular order.
 */
#include "game/core/enums.hpp"

#include <span>

namespace {

// One row of a table. The names are string literals, so a view handed out stays valid for the
// whole run of the program.
template <class E>
struct Member {
  E value;
  std::string_view name;
};

// One table per enumeration: the only place a member's name is written.
constexpr Member<TypeState> kTypeState[] = {
    {TypeState::idle, "idle"},       {TypeState::attack, "attack"}, {TypeState::move, "move"},
    {TypeState::disable, "disable"}, {TypeState::die, "die"},       {TypeState::revival, "revival"},
    {TypeState::Nothing, "Nothing"},
};

// Row order is free, because both lookups compare contents instead of positions; were a value or
// name listed twice, the first row would win.
constexpr Member<TypeObject> kTypeObject[] = {
    {TypeObject::resource, "resource"},
    {TypeObject::enemy, "enemy"},
    {TypeObject::Nothing, "Nothing"},
};

// `Nothing` is an ordinary row here as in the other tables: it has a name and can be parsed back,
// which keeps it distinct from a failed lookup.
constexpr Member<TypeWeapon> kTypeWeapon[] = {
    {TypeWeapon::sword, "sword"},
    {TypeWeapon::axe, "axe"},
    {TypeWeapon::pick, "pick"},
    {TypeWeapon::Nothing, "Nothing"},
};

constexpr Member<TypeOutfit> kTypeOutfit[] = {
    {TypeOutfit::weapon, "weapon"},
    {TypeOutfit::bodyArmor, "bodyArmor"},
    {TypeOutfit::helmet, "helmet"},
    {TypeOutfit::Nothing, "Nothing"},
};

constexpr Member<TypeImprove> kTypeImprove[] = {
    {TypeImprove::damageSword, "damageSword"},
    {TypeImprove::damageAxe, "damageAxe"},
    {TypeImprove::damagePick, "damagePick"},
    {TypeImprove::criticalDamage, "criticalDamage"},
    {TypeImprove::health, "health"},
    {TypeImprove::vampirism, "vampirism"},
    {TypeImprove::regeneration, "regeneration"},
    {TypeImprove::protection, "protection"},
    {TypeImprove::speedAttackAxe, "speedAttackAxe"},
    {TypeImprove::speedAttackPick, "speedAttackPick"},
    {TypeImprove::speedAttackSword, "speedAttackSword"},
    {TypeImprove::lifeOnHit, "lifeOnHit"},
    {TypeImprove::Nothing, "Nothing"},
};

constexpr Member<TypeRareCrystal> kTypeRareCrystal[] = {
    {TypeRareCrystal::blue, "blue"},       {TypeRareCrystal::yellow, "yellow"},
    {TypeRareCrystal::red, "red"},         {TypeRareCrystal::orange, "orange"},
    {TypeRareCrystal::Nothing, "Nothing"},
};

// Text has to match these spellings exactly: "expirience" is found, "experience" is not.
constexpr Member<TypeText> kTypeText[] = {
    {TypeText::takeDamage, "takeDamage"}, {TypeText::takeCriticalDamage, "takeCriticalDamage"},
    {TypeText::vampirism, "vampirism"},   {TypeText::health, "health"},
    {TypeText::protection, "protection"}, {TypeText::expirience, "expirience"},
    {TypeText::Nothing, "Nothing"},
};

constexpr Member<TypeDebris> kTypeDebris[] = {
    {TypeDebris::coin, "coin"}, {TypeDebris::crystal, "crystal"}, {TypeDebris::wood, "wood"},
    {TypeDebris::gold, "gold"}, {TypeDebris::metal, "metal"},     {TypeDebris::Nothing, "Nothing"},
};

constexpr Member<TypeProjectile> kTypeProjectile[] = {
    {TypeProjectile::arrow, "arrow"}, {TypeProjectile::magicSphere, "magicSphere"},
    {TypeProjectile::toxic, "toxic"}, {TypeProjectile::bomb, "bomb"},
    {TypeProjectile::knife, "knife"}, {TypeProjectile::Nothing, "Nothing"},
};

constexpr Member<TypeShop> kTypeShop[] = {
    {TypeShop::outfit, "outfit"},
    {TypeShop::accumulateTree, "accumulateTree"},
    {TypeShop::accumulateCrystal, "accumulateCrystal"},
    {TypeShop::exchangeTree, "exchangeTree"},
    {TypeShop::exchangeCrystal, "exchangeCrystal"},
    {TypeShop::weapon, "weapon"},
    {TypeShop::Nothing, "Nothing"},
};

// "revivel" belongs to this table and "revival" to TypeState; neither is accepted for the other
// enumeration.
constexpr Member<TypeParticle> kTypeParticle[] = {
    {TypeParticle::revivel, "revivel"},
    {TypeParticle::disappearance, "disappearance"},
    {TypeParticle::rareCrystal, "rareCrystal"},
    {TypeParticle::Nothing, "Nothing"},
};

// Names may repeat across tables: "enemy" and "resource" are also in TypeObject, and the
// enumeration asked for decides which value comes back.
constexpr Member<TypeQuest> kTypeQuest[] = {
    {TypeQuest::location, "location"},   {TypeQuest::enemy, "enemy"},
    {TypeQuest::tradesman, "tradesman"}, {TypeQuest::resource, "resource"},
    {TypeQuest::Nothing, "Nothing"},
};

constexpr Member<TypeAudio> kTypeAudio[] = {
    {TypeAudio::explosion, "explosion"},
    {TypeAudio::Nothing, "Nothing"},
};

// Picks the table by the enumeration's type.
constexpr std::span<const Member<TypeState>> tableOf(TypeState) {
  // The span only points at the table, which has static storage, so nothing is copied and the view
  // outlives the call.
  return kTypeState;
}
// Only the argument's type matters in these overloads; its value is never read, which is why the
// parameter has no name.
constexpr std::span<const Member<TypeObject>> tableOf(TypeObject) {
  return kTypeObject;
}
constexpr std::span<const Member<TypeWeapon>> tableOf(TypeWeapon) {
  return kTypeWeapon;
}
constexpr std::span<const Member<TypeOutfit>> tableOf(TypeOutfit) {
  return kTypeOutfit;
}
constexpr std::span<const Member<TypeImprove>> tableOf(TypeImprove) {
  return kTypeImprove;
}
constexpr std::span<const Member<TypeRareCrystal>> tableOf(TypeRareCrystal) {
  return kTypeRareCrystal;
}
constexpr std::span<const Member<TypeText>> tableOf(TypeText) {
  return kTypeText;
}
constexpr std::span<const Member<TypeDebris>> tableOf(TypeDebris) {
  return kTypeDebris;
}
constexpr std::span<const Member<TypeProjectile>> tableOf(TypeProjectile) {
  return kTypeProjectile;
}
constexpr std::span<const Member<TypeShop>> tableOf(TypeShop) {
  return kTypeShop;
}
constexpr std::span<const Member<TypeParticle>> tableOf(TypeParticle) {
  return kTypeParticle;
}
constexpr std::span<const Member<TypeQuest>> tableOf(TypeQuest) {
  return kTypeQuest;
}
constexpr std::span<const Member<TypeAudio>> tableOf(TypeAudio) {
  return kTypeAudio;
}

// A search rather than an index, so a stored number outside the table finds nothing.
template <class E>
constexpr std::string_view nameOf(E value) {
  // A linear scan is enough for tables this short, the longest having 13 rows.
  for (const auto& member : tableOf(value)) {
    if (member.value == value) return member.name;
  }
  // An empty view means that no row holds the value, so callers can tell it from `Nothing`, which
  // returns its own text.
  return {};
}

}  // namespace

// These overloads are the outside way to nameOf(), which has internal linkage along with the
// tables and cannot be called from other sources.
std::string_view ToName(TypeState value) {
  return nameOf(value);
}
std::string_view ToName(TypeObject value) {
  return nameOf(value);
}
std::string_view ToName(TypeWeapon value) {
  return nameOf(value);
}
std::string_view ToName(TypeOutfit value) {
  return nameOf(value);
}
std::string_view ToName(TypeImprove value) {
  return nameOf(value);
}
std::string_view ToName(TypeRareCrystal value) {
  return nameOf(value);
}
std::string_view ToName(TypeText value) {
  return nameOf(value);
}
std::string_view ToName(TypeDebris value) {
  return nameOf(value);
}
std::string_view ToName(TypeProjectile value) {
  return nameOf(value);
}
std::string_view ToName(TypeShop value) {
  return nameOf(value);
}
std::string_view ToName(TypeParticle value) {
  return nameOf(value);
}
std::string_view ToName(TypeQuest value) {
  return nameOf(value);
}
std::string_view ToName(TypeAudio value) {
  return nameOf(value);
}

// The comparison covers the whole string and is case-sensitive: for TypeWeapon, "axe" gives
// TypeWeapon::axe, while "Axe" and "axe " give nullopt. The text "Nothing" gives a value, not
// nullopt.
template <GameEnum E>
std::optional<E> EnumFromName(std::string_view name) {
  // E{} serves only to select the overload, so it does not matter whether zero is a named member.
  for (const auto& member : tableOf(E{})) {
    if (member.name == name) return member.value;
  }
  return std::nullopt;
}

// The template's body is in this source, so other sources can link only against the instantiations
// listed here; an enumeration left out would compile at the call and then fail to link.
template std::optional<TypeState> EnumFromName<TypeState>(std::string_view);
template std::optional<TypeObject> EnumFromName<TypeObject>(std::string_view);
template std::optional<TypeWeapon> EnumFromName<TypeWeapon>(std::string_view);
template std::optional<TypeOutfit> EnumFromName<TypeOutfit>(std::string_view);
template std::optional<TypeImprove> EnumFromName<TypeImprove>(std::string_view);
template std::optional<TypeRareCrystal> EnumFromName<TypeRareCrystal>(std::string_view);
template std::optional<TypeText> EnumFromName<TypeText>(std::string_view);
template std::optional<TypeDebris> EnumFromName<TypeDebris>(std::string_view);
template std::optional<TypeProjectile> EnumFromName<TypeProjectile>(std::string_view);
template std::optional<TypeShop> EnumFromName<TypeShop>(std::string_view);
template std::optional<TypeParticle> EnumFromName<TypeParticle>(std::string_view);
template std::optional<TypeQuest> EnumFromName<TypeQuest>(std::string_view);
template std::optional<TypeAudio> EnumFromName<TypeAudio>(std::string_view);
