#include "squad/SkinScript_Hero.h"

#include <array>

#include "core/GameCenterRemoteSave.h"
#include "core/ZqPlayerPrefs.h"
#include "engine/store/SettingsStore.h"
#include "squad/HeroManager.h"

namespace game {

ENGINE_REGISTER(SkinScript_Hero, engine::Component, "SkinScript_Hero")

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
  auto index = static_cast<std::size_t>(type);
  return index < kNames.size() ? kNames[index] : std::string_view{};
}

void SkinScript_Hero::Init() {
  if (AchatType != typeBuy::IAP) ownIt = ZqPlayerPrefs::GetInt(OwnKey(), 0) == 1;
}

void SkinScript_Hero::Get() {
  ownIt = true;
  ZqPlayerPrefs::SetInt(OwnKey(), 1);
  if (HeroManager* heroes = HeroManager::instance.get())
    for (const auto& ref : heroes->listSkins)
      if (SkinScript_Hero* skin = ref.get()) skin->isEquiped = false;
  isEquiped = true;
  engine::SettingsStore::Current().SetString("KEY_CurrentSkin", std::string(SkinTypeName(type)));
  if (GameCenterRemoteSave* cloud = GameCenterRemoteSave::Instance.get()) cloud->Save();
}

void SkinScript_Hero::SetOwnedFromSave(bool owned) {
  ownIt = owned;
  ZqPlayerPrefs::SetInt(OwnKey(), owned ? 1 : 0);
}

}  // namespace game
