/*
 * Pins the stored numbers and names of the game's enumerations, and the indices and bit masks of
 * its layers, so that a change to them fails here first. Each enumeration lists its members as
 * Pinned rows, which expectPinned checks in both directions through ToName and EnumFromName.
 * Further tests cover names that almost match and names shared by several enumerations. The layers
 * have a table of their own, because their numbers have gaps.
 */
#include "game/core/enums.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/core/layers.hpp"

namespace {

// What a save file or authored record may hold: the member, its stored number, its name.
template <class E>
struct Pinned {
  // The member comes from the code, while the number and name are written out by hand. Deriving
  // either from the member would make the check agree with any change.
  E member;
  int32_t value;
  std::string_view name;
};

// Checks every row, and that no number past the rows has a name, so a member added to the code
// without a row here fails too. Rows must list the numbers 0..N-1 in order, none skipped.
template <class E>
void expectPinned(const std::vector<Pinned<E>>& rows) {
  // Counts along with the rows. If a row were left out, say 0, 1, 3, the third row would fail
  // because 2 is expected there.
  int32_t expectedValue = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(static_cast<int32_t>(row.member), row.value);
    EXPECT_EQ(row.value, expectedValue++);
    // Stored number to name and back: the round trip a save file or a save key makes.
    EXPECT_EQ(ToName(static_cast<E>(row.value)), row.name);
    // The expected value is wrapped in an optional, so an unknown name is reported as a mismatch.
    EXPECT_EQ(EnumFromName<E>(row.name), std::optional<E>(row.member));
  }
  // The first number after the rows catches a member appended without a row; for seven rows that
  // is 7. The other two try a negative number and one far beyond the list. ToName must answer them
  // with an empty name.
  for (const int32_t stray : {static_cast<int32_t>(rows.size()), -1, 42}) {
    EXPECT_EQ(ToName(static_cast<E>(stray)), "") << "number " << stray;
  }
}

TEST(Enums, TypeStateIsPinned) {
  // The type is given explicitly because it cannot be deduced from a braced list. Nothing is the
  // last member, so inserting one before it moves its number from 6 to 7 and fails this row.
  expectPinned<TypeState>({{TypeState::idle, 0, "idle"},
                           {TypeState::attack, 1, "attack"},
                           {TypeState::move, 2, "move"},
                           {TypeState::disable, 3, "disable"},
                           {TypeState::die, 4, "die"},
                           {TypeState::revival, 5, "revival"},
                           {TypeState::Nothing, 6, "Nothing"}});
}

TEST(Enums, TypeObjectIsPinned) {
  expectPinned<TypeObject>({{TypeObject::resource, 0, "resource"},
                            {TypeObject::enemy, 1, "enemy"},
                            {TypeObject::Nothing, 2, "Nothing"}});
}

TEST(Enums, TypeWeaponIsPinned) {
  // The order sword, axe, pick is not kept everywhere: the attack speeds in TypeImprove run axe,
  // pick, sword.
  expectPinned<TypeWeapon>({{TypeWeapon::sword, 0, "sword"},
                            {TypeWeapon::axe, 1, "axe"},
                            {TypeWeapon::pick, 2, "pick"},
                            {TypeWeapon::Nothing, 3, "Nothing"}});
}

// Outfit and improvement names are parts of improvement save keys.
TEST(Enums, TypeOutfitIsPinned) {
  // weapon is 0 here but 5 in TypeShop, so a stored number means something only together with its
  // enumeration.
  expectPinned<TypeOutfit>({{TypeOutfit::weapon, 0, "weapon"},
                            {TypeOutfit::bodyArmor, 1, "bodyArmor"},
                            {TypeOutfit::helmet, 2, "helmet"},
                            {TypeOutfit::Nothing, 3, "Nothing"}});
}

TEST(Enums, TypeImproveIsPinned) {
  // The damage members run sword, axe, pick from 0, but the attack speeds run axe, pick, sword
  // from 8. Adding a fixed offset to a damage member therefore does not give the same weapon's
  // speed: sword is 0 and 10, axe is 1 and 8.
  expectPinned<TypeImprove>({{TypeImprove::damageSword, 0, "damageSword"},
                             {TypeImprove::damageAxe, 1, "damageAxe"},
                             {TypeImprove::damagePick, 2, "damagePick"},
                             {TypeImprove::criticalDamage, 3, "criticalDamage"},
                             {TypeImprove::health, 4, "health"},
                             {TypeImprove::vampirism, 5, "vampirism"},
                             {TypeImprove::regeneration, 6, "regeneration"},
                             {TypeImprove::protection, 7, "protection"},
                             {TypeImprove::speedAttackAxe, 8, "speedAttackAxe"},
                             {TypeImprove::speedAttackPick, 9, "speedAttackPick"},
                             {TypeImprove::speedAttackSword, 10, "speedAttackSword"},
                             {TypeImprove::lifeOnHit, 11, "lifeOnHit"},
                             {TypeImprove::Nothing, 12, "Nothing"}});
}

// These names are the save keys of the rare crystal counts.
TEST(Enums, TypeRareCrystalIsPinned) {
  // Renaming a member here changes the key its count is looked up by, even if its number stays the
  // same.
  expectPinned<TypeRareCrystal>({{TypeRareCrystal::blue, 0, "blue"},
                                 {TypeRareCrystal::yellow, 1, "yellow"},
                                 {TypeRareCrystal::red, 2, "red"},
                                 {TypeRareCrystal::orange, 3, "orange"},
                                 {TypeRareCrystal::Nothing, 4, "Nothing"}});
}

TEST(Enums, TypeTextIsPinned) {
  // Names are compared letter for letter, so "expirience" has to be spelled as the code spells it.
  // Members shared with TypeImprove have other numbers there: vampirism is 2 here and 5 there.
  expectPinned<TypeText>({{TypeText::takeDamage, 0, "takeDamage"},
                          {TypeText::takeCriticalDamage, 1, "takeCriticalDamage"},
                          {TypeText::vampirism, 2, "vampirism"},
                          {TypeText::health, 3, "health"},
                          {TypeText::protection, 4, "protection"},
                          {TypeText::expirience, 5, "expirience"},
                          {TypeText::Nothing, 6, "Nothing"}});
}

TEST(Enums, TypeDebrisIsPinned) {
  expectPinned<TypeDebris>({{TypeDebris::coin, 0, "coin"},
                            {TypeDebris::crystal, 1, "crystal"},
                            {TypeDebris::wood, 2, "wood"},
                            {TypeDebris::gold, 3, "gold"},
                            {TypeDebris::metal, 4, "metal"},
                            {TypeDebris::Nothing, 5, "Nothing"}});
}

TEST(Enums, TypeProjectileIsPinned) {
  expectPinned<TypeProjectile>({{TypeProjectile::arrow, 0, "arrow"},
                                {TypeProjectile::magicSphere, 1, "magicSphere"},
                                {TypeProjectile::toxic, 2, "toxic"},
                                {TypeProjectile::bomb, 3, "bomb"},
                                {TypeProjectile::knife, 4, "knife"},
                                {TypeProjectile::Nothing, 5, "Nothing"}});
}

TEST(Enums, TypeShopIsPinned) {
  // The camera tests build their expected journal lines from these names, such as "help outfit",
  // so a rename has to be carried over to them as well.
  expectPinned<TypeShop>({{TypeShop::outfit, 0, "outfit"},
                          {TypeShop::accumulateTree, 1, "accumulateTree"},
                          {TypeShop::accumulateCrystal, 2, "accumulateCrystal"},
                          {TypeShop::exchangeTree, 3, "exchangeTree"},
                          {TypeShop::exchangeCrystal, 4, "exchangeCrystal"},
                          {TypeShop::weapon, 5, "weapon"},
                          {TypeShop::Nothing, 6, "Nothing"}});
}

TEST(Enums, TypeParticleIsPinned) {
  expectPinned<TypeParticle>({{TypeParticle::revivel, 0, "revivel"},
                              {TypeParticle::disappearance, 1, "disappearance"},
                              {TypeParticle::rareCrystal, 2, "rareCrystal"},
                              {TypeParticle::Nothing, 3, "Nothing"}});
}

TEST(Enums, TypeQuestIsPinned) {
  // enemy is 1 here and in TypeObject, but resource is 3 here and 0 there, so the two cannot be
  // converted by number.
  expectPinned<TypeQuest>({{TypeQuest::location, 0, "location"},
                           {TypeQuest::enemy, 1, "enemy"},
                           {TypeQuest::tradesman, 2, "tradesman"},
                           {TypeQuest::resource, 3, "resource"},
                           {TypeQuest::Nothing, 4, "Nothing"}});
}

TEST(Enums, TypeAudioIsPinned) {
  // With two rows, the first number that must have no name is 2.
  expectPinned<TypeAudio>(
      {{TypeAudio::explosion, 0, "explosion"}, {TypeAudio::Nothing, 1, "Nothing"}});
}

TEST(Enums, NamesMatchExactlyOrNotAtAll) {
  // Near misses of "idle" and "Nothing": other case, a space before or after, and a mere beginning
  // of the name. The lookup neither trims, ignores case nor completes.
  for (const std::string_view near : {"", "Idle", "idle ", " idle", "IDLE", "nothing", "id"}) {
    EXPECT_EQ(EnumFromName<TypeState>(near), std::nullopt) << "'" << near << "'";
  }
  // A name of one enumeration is no member of another.
  EXPECT_EQ(EnumFromName<TypeRareCrystal>("sword"), std::nullopt);
  EXPECT_EQ(EnumFromName<TypeShop>("helmet"), std::nullopt);
}

// Members that share a name across enumerations each map to their own type's number.
TEST(Enums, SharedNamesResolveWithinTheirOwnEnumeration) {
  // An optional without a value never equals a member, so a name that was not found fails here
  // too.
  EXPECT_EQ(EnumFromName<TypeOutfit>("weapon"), TypeOutfit::weapon);
  EXPECT_EQ(EnumFromName<TypeShop>("weapon"), TypeShop::weapon);
  EXPECT_EQ(EnumFromName<TypeQuest>("enemy"), TypeQuest::enemy);
  EXPECT_EQ(EnumFromName<TypeObject>("enemy"), TypeObject::enemy);
}

// Index and mask are read from the code; the expected pair is written by hand.
struct LayerRow {
  std::string_view name;
  int32_t index;
  int32_t mask;
  int32_t expectedIndex;
  int32_t expectedMask;
};

TEST(Layers, MasksHaveTheBitOfTheirIndex) {
  // The indices leave out 4, 5 and 11, so the rows are not checked for running without gaps as the
  // enumerations are.
  const LayerRow rows[] = {
      {"Player", Layers::PlayerIndex, Layers::Player, 3, 8},
      {"Resource", Layers::ResourceIndex, Layers::Resource, 6, 64},
      {"Enemy", Layers::EnemyIndex, Layers::Enemy, 7, 128},
      {"Barrier", Layers::BarrierIndex, Layers::Barrier, 8, 256},
      {"ZoneDetect", Layers::ZoneDetectIndex, Layers::ZoneDetect, 9, 512},
      {"Projectile", Layers::ProjectileIndex, Layers::Projectile, 10, 1024},
      {"Earth", Layers::EarthIndex, Layers::Earth, 12, 4096},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.index, row.expectedIndex);
    EXPECT_EQ(row.mask, row.expectedMask);
    // Ties the two constants together: index 3 gives 1 << 3 = 8 and index 12 gives 4096. It still
    // fails if a layer and its row are changed alike but index and mask no longer match.
    EXPECT_EQ(row.mask, 1 << row.index);
  }
}

}  // namespace
