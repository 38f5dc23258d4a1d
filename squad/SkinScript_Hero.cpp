/*
 * Keeps the ownership of one hero skin in step between memory, the player preferences and the worn
 * skin. Init loads the flag at the start, and Buy, Get and Lose then change it, wear a skin and
 * ask for a cloud copy, in that order. SetOwnedFromSave only records the flag, because it runs
 * while a save is being restored. The two name functions convert between a skin's value and its
 * text.
 */
#include "squad/SkinScript_Hero.h"

#include <array>

#include "core/GameCenterRemoteSave.h"
#include "core/ZqPlayerPrefs.h"
#include "engine/anim/Animator.h"
#include "squad/HeroManager.h"

namespace game {

ENGINE_REGISTER(SkinScript_Hero, engine::Component, "SkinScript_Hero")

void SkinScript_Hero::Reflect(engine::FieldsBuilder<SkinScript_Hero>& b) {
  b.Field("type", &SkinScript_Hero::type)
      .Field("nameSkin", &SkinScript_Hero::nameSkin)
      .Field("spriteSkin", &SkinScript_Hero::spriteSkin)
      .Field("RootBones", &SkinScript_Hero::RootBones)
      .Field("HeadBones", &SkinScript_Hero::HeadBones)
      .Field("anim", &SkinScript_Hero::anim)
      .Field("posWeapon", &SkinScript_Hero::posWeapon)
      .Field("ownIt", &SkinScript_Hero::ownIt)
      .Field("AchatType", &SkinScript_Hero::AchatType)
      .Field("priceBuy", &SkinScript_Hero::priceBuy);
}

namespace {

// Without a HeroManager nothing is worn, but the callers still record the ownership.
void Wear(skinType type) {
  if (HeroManager* heroes = HeroManager::instance.get()) heroes->SetCurrentSkin(type);
}

void AskCloudCopy() {
  if (GameCenterRemoteSave* cloud = GameCenterRemoteSave::Instance.get()) cloud->Save();
}

}  // namespace

// The table is indexed by the enumerator's value, so its order and length must follow skinType:
// DarkLord is 2 and finds the third name.
std::string_view SkinTypeName(skinType type) {
  static constexpr std::array<std::string_view, 34> kNames = {"Normal",
                                                              "Banana",
                                                              "DarkLord",
                                                              "AdventureGirl",
                                                              "AmerindianGirl",
                                                              "Astronaut",
                                                              "Commander",
                                                              "Disciple",
                                                              "Explorer",
                                                              "FishMan",
                                                              "InfluencerGirl",
                                                              "KillerGirl",
                                                              "LeatherGuy",
                                                              "Panther",
                                                              "PopStar",
                                                              "President",
                                                              "Skeleton",
                                                              "Spy",
                                                              "TheKing",
                                                              "Tornado",
                                                              "Unicorn",
                                                              "StarterPack",
                                                              "VIP",
                                                              "BattlePass_Knight_Grey",
                                                              "BattlePass_Knight_Black",
                                                              "Reaper",
                                                              "GhostRider",
                                                              "Pumpkin",
                                                              "Demon",
                                                              "Ninja",
                                                              "Samurai",
                                                              "Gingerbread",
                                                              "SantaClaus",
                                                              "MrsClaus"};
  // A negative value becomes a huge unsigned one, so the single comparison below covers both ends
  // of the range.
  auto index = static_cast<std::size_t>(type);
  return index < kNames.size() ? kNames[index] : std::string_view{};
}

// Tries the values in order through SkinTypeName, case included. MrsClaus is the loop's upper
// bound, so an enumerator added after it is found only once the bound moves too.
std::optional<skinType> ParseSkinType(std::string_view name) {
  for (int value = 0; value <= static_cast<int>(skinType::MrsClaus); ++value)
    if (SkinTypeName(static_cast<skinType>(value)) == name) return static_cast<skinType>(value);
  return std::nullopt;
}

void SkinScript_Hero::Init() {
  // A key that was never written reads as not owned. DarkLord, for example, is owned when
  // "2_OwnIt" holds 1.
  if (AchatType != typeBuy::IAP) ownIt = ZqPlayerPrefs::GetInt(OwnKey(), 0) == 1;
}

void SkinScript_Hero::SetOwnedFromSave(bool owned) {
  ownIt = owned;
  ZqPlayerPrefs::SetInt(OwnKey(), owned ? 1 : 0);
}

}  // namespace game

namespace game {

void SkinScript_Hero::Buy() {
  ownIt = true;
  // Init does not read the key of a real-money skin, so none is written here; Get and Lose write
  // it for every kind.
  if (AchatType != typeBuy::IAP) ZqPlayerPrefs::SetInt(OwnKey(), 1);
  Wear(type);
  AskCloudCopy();
}

// Unlike Buy, this stores the key whatever the skin's AchatType is.
void SkinScript_Hero::Get() {
  ownIt = true;
  ZqPlayerPrefs::SetInt(OwnKey(), 1);
  Wear(type);
  AskCloudCopy();
}

void SkinScript_Hero::Lose() {
  ownIt = false;
  ZqPlayerPrefs::SetInt(OwnKey(), 0);
  // The hero goes back to Normal even if another skin was being worn.
  Wear(skinType::Normal);
  AskCloudCopy();
}

}  // namespace game
