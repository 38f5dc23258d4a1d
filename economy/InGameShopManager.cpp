/*
 * Decides whether a stand draws new rewards or shows the ones it drew before. Roll compares the
 * stand's present identity with the last one stored for its type; a match reloads each reel's
 * reward title and state, anything else initializes the reels. SaveContent and SaveState write the
 * entries that a later Roll reads, under keys built from ID, so Roll has to set ID first.
 */
#include "economy/InGameShopManager.h"

#include <cstdio>

#include "core/ZqPlayerPrefs.h"
#include "economy/RouletteController.h"
#include "engine/anim/Animator.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/PersistentCall.h"
#include "flow/LevelController.h"
#include "flow/LevelManager.h"

namespace game {

ENGINE_REGISTER(InGameShopManager, engine::Component, "InGameShopManager")
ENGINE_REGISTER(ShopKeeperController, engine::Component, "ShopKeeperController")
ENGINE_OPERATIONS(InGameShopManager, ENGINE_OP(Roll))
ENGINE_OPERATIONS(ShopKeeperController, ENGINE_OP(Sell))

namespace {

// A value without a registered name gives an empty string.
std::string TypeName(InGameShopManager::ShopType type) {
  for (const auto& [name, value] : engine::EnumNames<InGameShopManager::ShopType>::Names())
    if (value == type) return name;
  return {};
}

// Pads to at least two digits and cuts nothing: 4 gives "04", 123 gives "123".
std::string TwoDigits(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

}  // namespace

void InGameShopManager::Reflect(engine::FieldsBuilder<InGameShopManager>& b) {
  b.Field("shopType", &InGameShopManager::shopType).Field("roulettes", &InGameShopManager::roulettes);
}

std::string InGameShopManager::CurrentIdentity() const {
  const LevelController* level = LevelController::Instance.get();
  // Without a level controller the room counts as 0.
  const int room = level ? level->currentRoomIndex : 0;
  return TwoDigits(LevelManager::GetPlayerPrefCurrentTheme()) + "_" + TwoDigits(room) + "_" + TypeName(shopType);
}

std::string InGameShopManager::LastOpenedKey(ShopType type) {
  return "LastOpened_" + TypeName(type) + "_ID";
}

// A type remembers one identity at a time: after "02_04_FBI" and then "02_05_FBI", a return to the
// first draws again.
void InGameShopManager::Roll() {
  engine::SettingsStore& store = engine::SettingsStore::Current();
  const std::string identity = CurrentIdentity();
  const std::string key = LastOpenedKey(shopType);
  ID = store.GetString(key);
  if (identity == ID) {
    for (size_t i = 0; i < roulettes.size(); ++i) {
      RouletteController* reel = roulettes[i].get();
      // A missing reel is skipped but keeps its index. The index is part of the key, so reordering
      // roulettes would hand saved rewards to other reels.
      if (!reel) continue;
      const std::string prefix = ID + "_Roulette" + std::to_string(i);
      reel->LoadRouletteReward(store.GetString(prefix + "_RewardTitle"));
      reel->LoadRouletteState(ZqPlayerPrefs::GetInt(prefix + "_State", 0));
    }
    return;
  }
  store.SetString(key, identity);
  // Set before the reels are initialized, so anything saved from then on goes under the new
  // identity.
  ID = identity;
  for (const auto& ref : roulettes)
    if (RouletteController* reel = ref.get()) reel->Initialize();
}

void InGameShopManager::SaveContent(int rouletteIndex) {
  if (rouletteIndex < 0 || rouletteIndex >= static_cast<int>(roulettes.size())) return;
  const RouletteController* reel = roulettes[static_cast<size_t>(rouletteIndex)].get();
  // A reel without a reward writes nothing, so an earlier title under this key stays.
  if (!reel || !reel->rouletteReward) return;
  engine::SettingsStore::Current().SetString(ID + "_Roulette" + std::to_string(rouletteIndex) + "_RewardTitle",
                                             reel->rouletteReward->title);
}

void InGameShopManager::SaveState(int rouletteIndex) {
  if (rouletteIndex < 0 || rouletteIndex >= static_cast<int>(roulettes.size())) return;
  const RouletteController* reel = roulettes[static_cast<size_t>(rouletteIndex)].get();
  // Unlike SaveContent, a missing reel is still written, as 0 for not purchased.
  ZqPlayerPrefs::SetInt(ID + "_Roulette" + std::to_string(rouletteIndex) + "_State",
                        reel && reel->IsPurchased() ? 1 : 0);
}

void ShopKeeperController::OnCreate() {
  animator = object().GetComponent<engine::Animator>();
}

void ShopKeeperController::Sell() {
  if (engine::Animator* keeper = animator.get()) keeper->SetTrigger("sell");
}

}  // namespace game
