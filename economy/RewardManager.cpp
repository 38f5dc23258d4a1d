#include "economy/RewardManager.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "core/AudioManager.h"
#include "core/VibrationManager.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/CurrencyManager.h"
#include "engine/log/Log.h"
#include "engine/kernel/SceneManager.h"
#include "engine/store/SettingsStore.h"
#include "flow/LevelController.h"
#include "flow/RoomController.h"
#include "squad/UnitController.h"
#include "squad/UnitsManager.h"
#include "ui/UIController.h"
#include "ui/UIPanel.h"

namespace game {

ENGINE_REGISTER(RewardManager, engine::Component, "RewardManager")

namespace {

constexpr int kGameScene = 2;

// Unit titles and the count key each raises outside the game scene.
constexpr std::pair<std::string_view, std::string_view> kUnitTitles[] = {
    {"RIFLE", "RiflesAmount"},
    {"SHOTGUN", "ShotgunsAmount"},
    {"SNIPER", "SnipersAmount"},
    {"GRENADE", "GrenadesAmount"},
    {"DRONE OPERATOR", "DroneOperatorsAmount"},
    {"SHOCKBOW", "BowsAmount"},
    {"AKIMBO", "AkimbosAmount"},
    {"FLAMETHROWER", "FlamethrowersAmount"},
    {"MINIGUN", "MinigunsAmount"},
    {"NINJA", "NinjasAmount"},
    {"ICETHROWER", "IcethrowersAmount"},
    {"DETONATOR", "DetonatorsAmount"},
    {"SCIENTIST", "ScientistsAmount"},
    {"TELEPATH", "TelepathsAmount"},
    {"CAR OPERATOR", "CarOperatorsAmount"},
    {"LASER DRONE OPERATOR", "LaserDroneOperatorsAmount"},
    {"CROSSBOW", "CrossbowsAmount"},
    {"LIFE VACUUM", "LifeVacuumsAmount"},
    {"LASER BEAM", "LaserBeamsAmount"},
    {"RAILGUN", "RailgunsAmount"},
    {"FRAG GRENADE", "FragGrenadesAmount"},
    {"SHURIKEN", "ShurikensAmount"},
    {"REVOLVER", "RevolversAmount"},
    {"SHOTGUN AKIMBO", "AkimboShotgunsAmount"},
    {"MINIGUN AKIMBO", "AkimboMinigunsAmount"},
    {"BOOMERANG", "BoomerangsAmount"},
    {"METAL ARMS", "MetalArmsAmount"},
    {"SHOCK", "ShocksAmount"},
    {"ROCKET LAUNCHER", "RocketLaunchersAmount"},
    {"HOMING MISSILE", "HomingMissilesAmount"},
    {"MOLOTOV", "MolotovsAmount"},
    {"FLASHBANG", "FlashbangsAmount"},
    {"SPY", "SpiesAmount"},
    {"COMBAT SHOTGUN", "CombatShotgunsAmount"}};

constexpr std::pair<std::string_view, std::string_view> kLevelPerks[] = {{"DAMAGE", "DamageLevel"},
                                                                         {"FIRE RATE", "ShootRateLevel"},
                                                                         {"SPEED", "SpeedLevel"},
                                                                         {"DRONE", "DronesAmount"}};

void Increment(std::string_view key) {
  ZqPlayerPrefs::SetInt(key, ZqPlayerPrefs::GetInt(key, 0) + 1);
}

// The kind whose count key this is joins the running squad, made from its template.
void RecruitByCountKey(std::string_view countKey) {
  UnitsManager* squad = UnitsManager::Instance.get();
  if (squad == nullptr) return;
  for (int kind = static_cast<int>(UnitType::Rifle); kind <= static_cast<int>(UnitType::Commando); ++kind) {
    const UnitsManager::Kind* row = UnitsManager::KindOf(static_cast<UnitType>(kind));
    if (row == nullptr || countKey != row->countKey || row->templateIndex < 0) continue;
    const auto index = static_cast<std::size_t>(row->templateIndex);
    if (index < squad->unitPrefabs.size())
      if (const UnitController* unitTemplate = squad->unitPrefabs[index].get()) squad->RecruitUnit(*unitTemplate);
    return;
  }
}

void UpgradeSquadLevel(UnitsManager& squad, std::string_view perkTitle) {
  if (perkTitle == "DAMAGE")
    squad.UpgradeDamage(true);
  else if (perkTitle == "FIRE RATE")
    squad.UpgradeShootRate(true);
  else if (perkTitle == "SPEED")
    squad.UpgradeSpeed(true);
}

}  // namespace

void RewardManager::Reflect(engine::FieldsBuilder<RewardManager>& b) {
  b.Field("reward", &RewardManager::reward);
}

void RewardManager::OnCreate() {
  Instance = this;
}

void RewardManager::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void RewardManager::SetReward(LotteryReward* rewardToSet, bool shallShowReward) {
  reward = rewardToSet;
  if (shallShowReward) ShowReward();
}

void RewardManager::ShowReward() {
  if (UIController* ui = UIController::Instance.get()) ui->ShowPanel(UIPanelName::OFFLINE_REWARD, false);
}

void RewardManager::ClaimReward(bool setRoomCleared) {
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSuccess();
  if (AudioManager* sounds = AudioManager::Instance.get()) sounds->PlayButtonSubmitSound();
  if (setRoomCleared)
    if (LevelController* level = LevelController::Instance.get())
      if (RoomController* room = level->currentRoom.get()) room->RoomClearedCallback();
  LotteryReward* granted = reward.get();
  if (!granted) {
    engine::Log::Error("No reward selected to claim");
    return;
  }
  const std::string& title = granted->title;
  engine::Log::Error(title);
  ++claimedCount;
  bool inGame = engine::SceneManager::GetActiveScene().buildIndex() == kGameScene;
  CurrencyManager* wallet = CurrencyManager::Instance.get();
  for (const auto& [unitTitle, countKey] : kUnitTitles) {
    if (unitTitle != title) continue;
    // In a run the unit joins the squad now; the stored counts are what the menu changes.
    if (inGame)
      RecruitByCountKey(countKey);
    else {
      Increment(countKey);
      Increment("UnitsAmount");
    }
    return;
  }
  for (const auto& [perkTitle, key] : kLevelPerks)
    if (perkTitle == title) {
      if (!inGame)
        Increment(key);
      else if (UnitsManager* squad = UnitsManager::Instance.get())
        UpgradeSquadLevel(*squad, perkTitle);
      return;
    }
  if (title == "SHIELD") {
    if (!inGame) ZqPlayerPrefs::SetInt("HasShield", 1);
  } else if (title == "MAX HP") {
    if (!inGame) {
      engine::SettingsStore& store = engine::SettingsStore::Current();
      store.SetFloat("MaxHealthPoints",
                     store.GetFloat("MaxHealthPoints", 0.0f) + static_cast<float>(granted->quantity));
    }
  } else if (title == "COINS") {
    if (!inGame && wallet)
      wallet->AddCurrency(granted->quantity, 0.0f, CurrencyType::Soft, false, nullptr, true);
  } else if (title == "GEMS") {
    if (wallet) wallet->AddCurrency(granted->quantity, 0.0f, CurrencyType::Hard, false, nullptr, true);
  } else if (title == "CANDIES") {
    if (wallet) wallet->AddCurrency(granted->quantity, 0.0f, CurrencyType::Seasonal, false, nullptr, true);
  } else if (title == "KEY") {
    ZqPlayerPrefs::SetInt("KEY_GoldRoomKeys",
                          std::clamp(ZqPlayerPrefs::GetInt("KEY_GoldRoomKeys", 0) + 1, 0, 3));
  }
}

}  // namespace game
