/*
 * Turns the title of a selected reward into its effect on the squad, the wallet, the stored counts
 * or the loot slots. SetReward fills the preview and re-arms the claim; ClaimReward gives
 * feedback, may clear the room and passes the reward to Grant once per selection. Grant looks the
 * title up in the tables first and then in a chain of single titles, and the active scene often
 * decides where the gain goes. Briefcases that are not opened at once become text records, built
 * by BriefcaseRecord and stored by FillFirstEmptySlot. RewardsRenderer is separate and only
 * switches rotators on and off.
 */
#include "economy/RewardManager.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

#include "core/AudioManager.h"
#include "core/VibrationManager.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/Blister.h"
#include "economy/BlisterManager.h"
#include "economy/CurrencyManager.h"
#include "economy/LootBoxController.h"
#include "economy/LootBoxesManager.h"
#include "economy/PackOpening.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"
#include "engine/kernel/SceneManager.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/PersistentCall.h"
#include "flow/LevelController.h"
#include "flow/LevelManager.h"
#include "flow/RoomController.h"
#include "squad/CollectibleController.h"
#include "squad/HeroManager.h"
#include "squad/RallyPointController.h"
#include "squad/SkinScript_Hero.h"
#include "squad/UnitController.h"
#include "squad/UnitsManager.h"
#include "ui/LanguageManager.h"
#include "ui/RotationScript.h"
#include "ui/UIController.h"
#include "ui/UIPanel.h"

namespace game {

ENGINE_REGISTER(RewardManager, engine::Component, "RewardManager")
ENGINE_REGISTER(RewardsRenderer, engine::Component, "RewardsRenderer")
ENGINE_OPERATIONS(RewardManager, ENGINE_OP(StartUnlocking))
ENGINE_OPERATIONS(RewardsRenderer, ENGINE_OP(StartRotate), ENGINE_OP(ResetRotation))

namespace {

// Build indexes compared with the active scene in Grant. A scene with another index counts as
// neither menu nor game, and takes the `else` side of both kinds of test.
constexpr int kMenuScene = 1;
constexpr int kGameScene = 2;

// Unit titles and the count key each raises outside the game scene.
struct UnitTitle {
  std::string_view title;
  int prefabIndex;  // entry of the squad's unit templates
  std::string_view countKey;
};
// The template index is written out because it does not follow the row: RAILGUN has 19 and the
// next row, FRAG GRENADE, has 23. The whole title must match, so "DRONE OPERATOR" does not catch
// "LASER DRONE OPERATOR".
constexpr UnitTitle kUnitTitles[] = {
    {"RIFLE", 0, "RiflesAmount"},
    {"SHOTGUN", 1, "ShotgunsAmount"},
    {"SNIPER", 2, "SnipersAmount"},
    {"GRENADE", 3, "GrenadesAmount"},
    {"DRONE OPERATOR", 4, "DroneOperatorsAmount"},
    {"SHOCKBOW", 5, "BowsAmount"},
    {"AKIMBO", 6, "AkimbosAmount"},
    {"FLAMETHROWER", 7, "FlamethrowersAmount"},
    {"MINIGUN", 8, "MinigunsAmount"},
    {"NINJA", 9, "NinjasAmount"},
    {"ICETHROWER", 10, "IcethrowersAmount"},
    {"DETONATOR", 11, "DetonatorsAmount"},
    {"SCIENTIST", 12, "ScientistsAmount"},
    {"TELEPATH", 13, "TelepathsAmount"},
    {"CAR OPERATOR", 14, "CarOperatorsAmount"},
    {"LASER DRONE OPERATOR", 15, "LaserDroneOperatorsAmount"},
    {"CROSSBOW", 16, "CrossbowsAmount"},
    {"LIFE VACUUM", 17, "LifeVacuumsAmount"},
    {"LASER BEAM", 18, "LaserBeamsAmount"},
    {"RAILGUN", 19, "RailgunsAmount"},
    {"FRAG GRENADE", 23, "FragGrenadesAmount"},
    {"SHURIKEN", 24, "ShurikensAmount"},
    {"REVOLVER", 25, "RevolversAmount"},
    {"SHOTGUN AKIMBO", 26, "AkimboShotgunsAmount"},
    {"MINIGUN AKIMBO", 27, "AkimboMinigunsAmount"},
    {"BOOMERANG", 28, "BoomerangsAmount"},
    {"METAL ARMS", 29, "MetalArmsAmount"},
    {"SHOCK", 30, "ShocksAmount"},
    {"ROCKET LAUNCHER", 31, "RocketLaunchersAmount"},
    {"HOMING MISSILE", 32, "HomingMissilesAmount"},
    {"MOLOTOV", 33, "MolotovsAmount"},
    {"FLASHBANG", 34, "FlashbangsAmount"},
    {"SPY", 35, "SpiesAmount"},
    {"COMBAT SHOTGUN", 36, "CombatShotgunsAmount"}};

// Squad perks: the squad upgrade in a run, the stored level elsewhere.
struct PerkTitle {
  std::string_view title;
  void (UnitsManager::*upgrade)(bool shallSave);
  std::string_view key;
};
// The upgrade is a member pointer, so one loop in Grant serves all the perks; a new perk needs
// only a row here.
constexpr PerkTitle kPerks[] = {{"DAMAGE", &UnitsManager::UpgradeDamage, "DamageLevel"},
                                {"FIRE RATE", &UnitsManager::UpgradeShootRate, "ShootRateLevel"},
                                {"SPEED", &UnitsManager::UpgradeSpeed, "SpeedLevel"},
                                {"DRONE", &UnitsManager::GetDrone, "DronesAmount"}};

constexpr std::pair<std::string_view, skinType> kSkins[] = {
    {"REAPER SKIN", skinType::Reaper},         {"GHOST RIDER SKIN", skinType::GhostRider},
    {"PUMPKIN SKIN", skinType::Pumpkin},       {"DEMON SKIN", skinType::Demon},
    {"GINGERBREAD SKIN", skinType::Gingerbread}, {"SANTA CLAUS SKIN", skinType::SantaClaus},
    {"MRS CLAUS SKIN", skinType::MrsClaus}};

constexpr std::pair<std::string_view, Blister::Type> kBoosters[] = {{"BLUE BOOSTER", Blister::Type::Common},
                                                                    {"PURPLE BOOSTER", Blister::Type::Epic},
                                                                    {"GOLD BOOSTER", Blister::Type::Legendary}};

// Briefcase titles, their box size and the prefix of the slot record.
struct BriefcaseTitle {
  std::string_view title;
  LootBoxController::Size size;
  std::string_view recordPrefix;
};
constexpr BriefcaseTitle kBriefcases[] = {{"METAL BRIEFCASE", LootBoxController::Size::Small, "Small"},
                                          {"GOLD BRIEFCASE", LootBoxController::Size::Medium, "Medium"},
                                          {"CARBON BRIEFCASE", LootBoxController::Size::Big, "Big"}};

// A key that was never stored counts as 0, so the first call writes 1.
void Increment(std::string_view key) {
  ZqPlayerPrefs::SetInt(key, ZqPlayerPrefs::GetInt(key, 0) + 1);
}

// The returned pointer refers to the constant table and stays valid; null means that the title is
// no briefcase.
const BriefcaseTitle* FindBriefcase(std::string_view title) {
  for (const auto& briefcase : kBriefcases)
    if (briefcase.title == title) return &briefcase;
  return nullptr;
}

void AddWallet(int amount, CurrencyType type) {
  if (CurrencyManager* wallet = CurrencyManager::Instance.get())
    wallet->AddCurrency(amount, 0.0f, type, false, nullptr, true);
}

}  // namespace

void RewardManager::Reflect(engine::FieldsBuilder<RewardManager>& b) {
  b.Field("reward", &RewardManager::reward)
      .Field("previewImage", &RewardManager::previewImage)
      .Field("titleText", &RewardManager::titleText)
      .Field("description", &RewardManager::description)
      .Field("coin10Prefab", &RewardManager::coin10Prefab)
      .Field("healPrefab", &RewardManager::healPrefab);
}

void RewardManager::OnCreate() {
  Instance = this;
}

void RewardManager::OnDestroy() {
  // Another manager may have taken over `Instance` in its own OnCreate, and its registration must
  // survive the end of this one.
  if (Instance.get() == this) Instance = nullptr;
}

void RewardManager::SetReward(LotteryReward* rewardToSet, bool shallShowReward) {
  reward = rewardToSet;
  // Selecting re-arms the claim, even for the same reward. A null reward clears the selection but
  // leaves the last preview picture and texts in place.
  claimed = false;
  if (rewardToSet) {
    if (engine::Image* image = previewImage.get()) image->sprite = rewardToSet->renderSprite;
    // Only the displayed text is translated. Grant compares the reward's own title, so the grants
    // work the same in every language.
    if (engine::TextBase* text = titleText.get())
      text->text = LanguageManager::Instance()->GetValue(rewardToSet->title);
    if (engine::TextBase* text = description.get())
      text->text = LanguageManager::Instance()->GetValue(rewardToSet->description);
  }
  if (shallShowReward) ShowReward();
}

void RewardManager::ShowReward() {
  if (UIController* ui = UIController::Instance.get()) ui->ShowPanel(UIPanelName::OFFLINE_REWARD, false);
}

void RewardManager::ClaimReward(bool setRoomCleared) {
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSuccess();
  if (AudioManager* sounds = AudioManager::Instance.get()) sounds->PlayButtonSubmitSound();
  // Runs before the checks on the reward, so the room is cleared even when nothing is selected or
  // the reward was already claimed.
  if (setRoomCleared)
    if (LevelController* level = LevelController::Instance.get())
      if (RoomController* room = level->currentRoom.get()) room->RoomClearedCallback();
  LotteryReward* granted = reward.get();
  if (!granted) {
    engine::Log::Error("No reward selected to claim");
    return;
  }
  engine::Log::Error(granted->title);
  if (claimed) return;
  // Set before Grant, so that a claim made while the grant is still running is turned away as
  // well.
  claimed = true;
  ++claimedCount;
  Grant(*granted);
}

void RewardManager::Grant(const LotteryReward& granted) {
  const std::string& title = granted.title;
  // Grant tells three cases apart: game, menu and any other scene. `squad` is null outside the
  // game scene, and the squad branches below test it because the game scene may have no
  // UnitsManager either.
  const bool inGame = engine::SceneManager::GetActiveScene().buildIndex() == kGameScene;
  const bool inMenu = engine::SceneManager::GetActiveScene().buildIndex() == kMenuScene;
  UnitsManager* squad = inGame ? UnitsManager::Instance.get() : nullptr;

  // Each table loop returns on its match, so one title never pays twice. Outside the game SNIPER
  // raises both SnipersAmount and the total in UnitsAmount, and the two must move together.
  for (const auto& unit : kUnitTitles) {
    if (unit.title != title) continue;
    if (inGame) {
      // An index past the end of the squad's templates recruits nobody: SPY, with index 35, needs
      // at least 36 entries.
      if (squad && unit.prefabIndex < static_cast<int>(squad->unitPrefabs.size()))
        if (UnitController* prefab = squad->unitPrefabs[static_cast<size_t>(unit.prefabIndex)].get())
          squad->RecruitUnit(*prefab);
    } else {
      Increment(unit.countKey);
      Increment("UnitsAmount");
    }
    return;
  }
  for (const auto& perk : kPerks) {
    if (perk.title != title) continue;
    if (inGame) {
      if (squad) (squad->*perk.upgrade)(true);
    } else {
      // For example, FIRE RATE adds 1 to ShootRateLevel when no run is in play.
      Increment(perk.key);
    }
    return;
  }
  for (const auto& [skinTitle, type] : kSkins) {
    if (skinTitle != title) continue;
    // Skins and boosters don't depend on the scene: the skin is handed over, or the pack opened,
    // wherever the claim is made.
    if (HeroManager* heroes = HeroManager::instance.get())
      if (SkinScript_Hero* skin = heroes->GetSkin(type)) skin->Get();
    return;
  }
  for (const auto& [boosterTitle, type] : kBoosters) {
    if (boosterTitle != title) continue;
    PackOpening::OpenBlister(type);
    return;
  }
  if (const BriefcaseTitle* briefcase = FindBriefcase(title)) {
    // In the menu the box opens straight away. Elsewhere it is kept for later as a record in a
    // loot slot.
    if (inMenu) {
      PackOpening::OpenLootBox(briefcase->size);
    } else {
      FillFirstEmptySlot(BriefcaseRecord(title, "Locked"));
    }
    return;
  }

  if (title == "SHIELD") {
    if (inGame) {
      if (squad) squad->GetShield(true);
    } else {
      // A flag and not a count: a second shield claimed outside the game leaves the value at 1.
      ZqPlayerPrefs::SetInt("HasShield", 1);
    }
  } else if (title == "MAX HP") {
    if (inGame) {
      if (squad) squad->UpgradeMaxHP(granted.quantity);
      // The higher maximum comes with heal pickups, one for every full 5 points: a quantity of 20
      // drops 4, and a quantity below 5 drops none.
      DropAtRallyPoint(healPrefab.get(), granted.quantity / 5, 0.0f, false);
    } else {
      engine::SettingsStore& store = engine::SettingsStore::Current();
      // Adds to what is stored, starting from 0 when the key is missing: 10 stored and a quantity
      // of 20 give 30.
      store.SetFloat("MaxHealthPoints",
                     store.GetFloat("MaxHealthPoints", 0.0f) + static_cast<float>(granted.quantity));
    }
  } else if (title == "HEAL") {
    // Large heals go straight to the health points at 5 per unit, so 12 adds 60. Up to 10, the
    // quantity is the number of pickups dropped, so 10 drops ten.
    if (granted.quantity >= 11) {
      if (UnitsManager* units = UnitsManager::Instance.get())
        units->SetHealthPoints(units->HealthPoints() + 5.0f * static_cast<float>(granted.quantity));
    } else {
      DropAtRallyPoint(healPrefab.get(), granted.quantity, 0.0f, false);
    }
  } else if (title == "MAGNET") {
    // The wider range goes with a flag on every room of the level, not just the current one.
    if (UnitsManager* units = UnitsManager::Instance.get()) units->UpgradeAttractionRange();
    if (LevelController* level = LevelController::Instance.get())
      for (const auto& ref : level->rooms)
        if (RoomController* room = ref.get()) room->shallCheckCoins = true;
  } else if (title == "COINS") {
    // In the menu the full amount goes to the wallet. Elsewhere it becomes pickups, one for every
    // full 10 coins: 50 drops 5, scattered by up to 1 on x and z.
    if (inMenu)
      AddWallet(granted.quantity, CurrencyType::Soft);
    else
      DropAtRallyPoint(coin10Prefab.get(), granted.quantity / 10, 1.0f, true);
  } else if (title == "GEMS") {
    // Gems and candies have no pickup form here; they reach the wallet directly in every scene.
    AddWallet(granted.quantity, CurrencyType::Hard);
  } else if (title == "CANDIES") {
    AddWallet(granted.quantity, CurrencyType::Seasonal);
  } else if (title == "KEY") {
    // The stored number is held between 0 and 3, so a key claimed with 3 in hand leaves 3.
    ZqPlayerPrefs::SetInt("KEY_GoldRoomKeys",
                          std::clamp(ZqPlayerPrefs::GetInt("KEY_GoldRoomKeys", 0) + 1, 0, 3));
  }
}

void RewardManager::StartUnlocking() {
  // The title is checked first because BriefcaseRecord returns an empty record for other titles.
  // Storing that would leave the slot empty and still use up a box number.
  if (const LotteryReward* selected = reward.get())
    if (FindBriefcase(selected->title)) FillFirstEmptySlot(BriefcaseRecord(selected->title, "Unlocking"));
}

std::optional<LootBoxController::Size> RewardManager::BriefcaseSize(std::string_view title) {
  if (const BriefcaseTitle* briefcase = FindBriefcase(title)) return briefcase->size;
  return std::nullopt;
}

bool RewardManager::IsUnitTitle(std::string_view title) {
  return std::any_of(std::begin(kUnitTitles), std::end(kUnitTitles),
                     [&](const UnitTitle& unit) { return unit.title == title; });
}

std::string RewardManager::BriefcaseRecord(std::string_view title, std::string_view state) {
  const BriefcaseTitle* briefcase = FindBriefcase(title);
  if (!briefcase) return {};
  std::string prefix(briefcase->recordPrefix);
  // The first-run prefix replaces "Small" only while the cumulative level is 0. Its "Locked" state
  // then becomes "Unlockable", while "Unlocking" is kept.
  if (briefcase->size == LootBoxController::Size::Small && LevelManager::GetPlayerPrefCumulativeLevel() == 0)
    prefix = "FTUE";
  if (prefix == "FTUE" && state == "Locked") state = "Unlockable";
  char number[16];
  // Pads the number to four digits: with 7 stored, a locked gold briefcase gives
  // "Medium_Locked_0007". The number is only read here; storing the record raises it.
  std::snprintf(number, sizeof number, "%04d", ZqPlayerPrefs::GetInt("LootBoxNumber", 0));
  return prefix + "_" + std::string(state) + "_" + number;
}

bool RewardManager::FillFirstEmptySlot(const std::string& record) {
  engine::SettingsStore& store = engine::SettingsStore::Current();
  for (int slot = 0; slot < LootBoxesManager::slotsCount; ++slot) {
    const std::string key = LootBoxesManager::SlotKey(slot);
    // An empty string marks a free slot. With slots 0 and 2 taken, the record goes to slot 1.
    if (!store.GetString(key).empty()) continue;
    store.SetString(key, record);
    engine::Log::Info(record);
    ZqPlayerPrefs::SetInt("LastLootSlotFilled", slot);
    // Raised only after a record has been stored, so the next box gets a new number and a failed
    // attempt uses none.
    Increment("LootBoxNumber");
    return true;
  }
  return false;
}

void RewardManager::DropAtRallyPoint(engine::Object* prefab, int count, float spread, bool fromChest) {
  RallyPointController* rally = RallyPointController::Instance.get();
  // Without a prefab or a rally point nothing is dropped. A count of 0 or less also drops nothing,
  // since the loop never starts.
  if (!prefab || !rally) return;
  const glm::vec3 at = rally->transform().position();
  for (int i = 0; i < count; ++i) {
    glm::vec3 where = at;
    // Heal pickups pass a spread of 0 and all land on the same spot. The height is never shifted.
    if (spread > 0.0f) {
      where.x += engine::Random::Range(-spread, spread);
      where.z += engine::Random::Range(-spread, spread);
    }
    engine::Object* pickup = engine::Instantiate(*prefab, where, prefab->transform().rotation());
    // Only drops made with `fromChest`, which are the coins, get the two marks on their
    // collectible; heal pickups stay as instantiated.
    if (!fromChest) continue;
    if (auto* collectible = pickup->GetComponent<CollectibleController>()) {
      collectible->isFromPerks = true;
      collectible->isFromChest = true;
    }
  }
}

void RewardsRenderer::Reflect(engine::FieldsBuilder<RewardsRenderer>& b) {
  b.Field("rotators", &RewardsRenderer::rotators);
}

void RewardsRenderer::OnDisable() {
  // Hiding the display stops the rotators. Showing it again does not restart them; that takes
  // another StartRotate.
  ResetRotation();
}

void RewardsRenderer::StartRotate() {
  for (const auto& ref : rotators)
    if (RotationScript* rotator = ref.get()) rotator->SetEnabled(true);
}

void RewardsRenderer::ResetRotation() {
  for (const auto& ref : rotators)
    if (RotationScript* rotator = ref.get()) rotator->SetEnabled(false);
}

}  // namespace game
