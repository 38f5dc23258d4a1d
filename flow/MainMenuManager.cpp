/*
 * Sets up the main menu after launch or after a run, and starts the game scene in the mode the
 * player picks. OnStart puts the mode back to normal, adapts old saves, sends a new player
 * straight to the tutorial and otherwise chooses at most one offer, the new world screen and,
 * after a delay, a tutorial. These choices rest on the saved world, room and completed count, with
 * saved flags that stop repeats. The Play methods set the static mode in GameManager before
 * ActivateGameScene, because the level manager of the next scene reads it there.
 */
#include "flow/MainMenuManager.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/AudioManager.h"
#include "core/UserConfig.h"
#include "core/VibrationManager.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/AchievementsManager.h"
#include "economy/BattlePassManager.h"
#include "economy/PrestigeManager.h"
#include "economy/SeasonalEventManager.h"
#include "engine/log/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/PersistentCall.h"
#include "flow/BuildScenes.h"
#include "flow/LevelController.h"
#include "flow/LevelManager.h"
#include "flow/LoadingScene.h"
#include "flow/RunKeys.h"
#include "flow/TransitionManager.h"
#include "publisher/RUZURE/DurodHTPanel.h"
#include "publisher/TJ.h"
#include "shop/CallToActionManager.h"
#include "shop/FreeItemCard.h"
#include "shop/ShopManager_Game.h"
#include "shop/VIPManager.h"
#include "squad/HeroManager.h"
#include "squad/Popup_UpgradeSquad.h"
#include "squad/UnitsManager.h"
#include "ui/FirstTimeUserExperienceManager.h"
#include "ui/MenuProgressWidgetManager.h"
#include "ui/TranslationManager.h"
#include "ui/Juicy/JuicyPopup.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(MainMenuManager, engine::Component, "MainMenuManager")
ENGINE_OPERATIONS(MainMenuManager, ENGINE_OP(ActivateGameScene), ENGINE_OP(PlayBonusLevel),
                  ENGINE_OP(PlaySoloRunLevel), ENGINE_OP(PlayEndlessLevel), ENGINE_OP(PlayEndlessDouble),
                  ENGINE_OP(CheckForTuto))

void MainMenuManager::Reflect(engine::FieldsBuilder<MainMenuManager>& b) {
  b.Field("showTutorial", &MainMenuManager::showTutorial)
      .Field("slotsFullPopUpManager", &MainMenuManager::slotsFullPopUpManager)
      .Field("adventCalendarManager", &MainMenuManager::adventCalendarManager)
      .Field("eventsPanel", &MainMenuManager::eventsPanel)
      .Field("levelsData", &MainMenuManager::levelsData);
}

namespace {

using namespace RunKeys;

constexpr const char* kEventsPlayed = "EVENTS_PLAYED";
// The order matters: ApplyCallToAction clears only the first key holding 1 or more, so several
// loans are settled one menu start at a time.
constexpr const char* kLoanKeys[] = {"TempPaladinsAmount", "TempFutureSoldiersAmount",
                                     "TempSkyBeamOperatorsAmount"};

int Int(const std::string& key) {
  return ZqPlayerPrefs::GetInt(key, 0);
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  // Taken as unsigned char because toupper is undefined for negative values, which a plain char
  // may hold.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
  return out;
}

}  // namespace

void MainMenuManager::OnCreate() {
  Instance = this;
  // Done here, ahead of OnStart, which reads the migrated keys. If the loading scene already did
  // it, the saved flag makes this call return at once.
  LoadingScene::MigrateLevelToWorld();
}

void MainMenuManager::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void MainMenuManager::OnStart() {
  SeasonalEventManager* season = SeasonalEventManager::Instance.get();
  const bool eventRunning = season && season->currentSeasonalEventType != SeasonalEventType::None;
  // The static mode still describes the run just played, so this test must come before the two
  // resets below. It brings the player back to the panel of the event they came from.
  if (GameManager::gameMode == GameMode::Endless && eventRunning && GameManager::isSeasonalVariant) {
    std::string panel;
    for (const auto& [name, value] : engine::EnumNames<SeasonalEventType>::Names())
      if (value == season->currentSeasonalEventType) panel = UpperCase(name);
    // The upper-case event name doubles as the panel name; an event without a matching panel opens
    // nothing.
    if (auto name = ParseUIPanelName(panel); name && UIController::Instance)
      UIController::Instance->ShowPanel(*name);
  }
  SetGameMode(GameMode::Normal);
  SetSeasonalVariant(false);

  UserConfig::UpdateSettings();
  if (AudioManager* audio = AudioManager::Instance.get()) audio->ApplySoundSetting();

  // Runs once per save, before the world and room are read below, since it can change the room
  // values.
  if (ZqPlayerPrefs::GetInt(kPlayedV11Key, 0) == 0) AdaptFlow();

  if (!showTutorial) {
    // With tutorials switched off, these two are marked as seen so that CheckForTuto does not
    // start them later.
    ZqPlayerPrefs::SetInt(TutorialFlag(Tutorial::Lootbox), 1);
    ZqPlayerPrefs::SetInt(TutorialFlag(Tutorial::HeroPerks), 1);
  } else if (LevelManager::GetPlayerPrefCumulativeLevel() == 0) {
    // No completed level means the tutorial comes first; the rest of the menu setup is skipped
    // because the scene is being left.
    ActivateGameScene(true);
    return;
  }

  if (MenuProgressWidgetManager* strip = MenuProgressWidgetManager::Instance.get()) strip->Initialize();
  if (ShopManager_Game* shop = ShopManager_Game::Instance.get()) shop->InitShop();
  // Delayed so that the offer or world screen opened below is already up when CheckForTuto looks;
  // it starts nothing over either of them.
  Invoke("CheckForTuto", kCheckForTutoDelay, [this] { CheckForTuto(); });

  const int w = LevelManager::GetPlayerPrefCurrentTheme();
  const int r = Int(kCurrentRoomIndex);
  ApplyCallToAction(ChooseCallToAction(w, r));
  ShowNewWorldScreen(w, r);
  if (PrestigeManager* prestige = PrestigeManager::Instance.get()) prestige->CheckWorldLoops();
  if (!engine::SettingsStore::Current().GetString("ExtraLootBox", "").empty())
    if (engine::Object* popup = slotsFullPopUpManager.get()) Juicy::JuicyPopup::OpenOn(*popup);
}

// Picks the offer for world w and room r without showing it. The first matching rule wins, so the
// fixed world and room offers come before the seasonal ones, and loaned units come last.
MainMenuManager::CallToAction MainMenuManager::ChooseCallToAction(int w, int r) const {
  if (r == 0 && w == 2) return CallToAction::StarterPack;
  if (r == 10 && w == 1) return CallToAction::ThreePremiumUnits;
  const BattlePassManager* pass = BattlePassManager::Instance.get();
  // A premium owner falls through to the seasonal and loan rules, whereas room 15 below ends the
  // search even for a VIP.
  if (r == 5 && !(pass && pass->isPremium)) return CallToAction::BattlePass;
  if (r == 15) {
    const VIPManager* vip = VIPManager::Instance.get();
    return vip && vip->isVIP ? CallToAction::None : CallToAction::VIP;
  }
  const SeasonalEventManager* season = SeasonalEventManager::Instance.get();
  if (season && season->currentSeasonalEventType != SeasonalEventType::None &&
      season->currentSeasonalEventMode == SeasonalEventMode::Normal) {
    if (season->currentSeasonalEventType == SeasonalEventType::Christmas) {
      // Shown once, from room 1 in world 3 and later, or from room 11 in world 2: world 3 room 1
      // qualifies, world 2 room 10 does not.
      if (Int("CTA_Christmas_Shown") != 1 && ((r >= 1 && w > 2) || (r >= 11 && w == 2)))
        return CallToAction::Christmas;
    } else if (season->currentSeasonalEventType == SeasonalEventType::Halloween) {
      if (r >= 1 && Int("CTA_Halloween_Shown") == 0 && w >= 1) return CallToAction::Halloween;
    }
    // While an event runs in its normal mode the loan check below is not reached, even when the
    // event's offer was already shown.
    return CallToAction::None;
  }
  for (const char* key : kLoanKeys)
    if (Int(key) >= 1) return CallToAction::ReturnLoanedUnit;
  return CallToAction::None;
}

// Carries out the choice of ChooseCallToAction. Returning a loan only changes a saved count, so it
// is handled before the offer manager is needed.
void MainMenuManager::ApplyCallToAction(CallToAction choice) {
  if (choice == CallToAction::None) return;
  if (choice == CallToAction::ReturnLoanedUnit) {
    for (const char* key : kLoanKeys)
      if (Int(key) >= 1) {
        ZqPlayerPrefs::SetInt(key, 0);
        return;
      }
    return;
  }
  CallToActionManager* offers = CallToActionManager::Instance.get();
  // Leaving here, before the switch, keeps the seasonal shown flags unset when nothing can be
  // displayed.
  if (offers == nullptr) return;
  switch (choice) {
    case CallToAction::StarterPack:
      offers->ShowStarterPACKCTA();
      break;
    case CallToAction::ThreePremiumUnits:
      // The full qualification is needed because the enum of this class hides the type of the same
      // name in the namespace.
      offers->ShowCallToAction(::game::CallToAction::CTAType::THREE_PREMIUM_UNITS);
      break;
    case CallToAction::BattlePass:
      offers->ShowBattlePassCTA();
      break;
    case CallToAction::VIP:
      offers->ShowCallToActionVIP();
      break;
    case CallToAction::Christmas:
      // The saved flag is what ChooseCallToAction tests, so this offer is not picked again at
      // later menu starts.
      ZqPlayerPrefs::SetInt("CTA_Christmas_Shown", 1);
      offers->ShowChristmasCTA();
      break;
    case CallToAction::Halloween:
      ZqPlayerPrefs::SetInt("CTA_Halloween_Shown", 1);
      offers->ShowHalloweenCTA();
      break;
    default:
      break;
  }
}

// Welcomes the player to world w once, and only at its very start: room 0, level 0, no room
// cleared, and the world's own seen flag unset. World 0, the tutorial, has no such screen.
void MainMenuManager::ShowNewWorldScreen(int w, int r) {
  const std::string seenKey = kNewWorldKey + std::to_string(w);
  if (r != 0 || LevelManager::GetPlayerPrefCurrentLevel() != 0 || Int(kHasClearedRoom) != 0 ||
      Int(seenKey) != 0 || w <= 0)
    return;
  if (UIController* ui = UIController::Instance.get()) ui->ShowPanelInstantly(UIPanelName::NEW_WORLD);
  // Finishing the tutorial leads to world 1 with a count of 1, which is not a completed world;
  // only a higher count is reported.
  if (LevelManager::GetPlayerPrefCumulativeLevel() > 1) {
    AchievementsManager::Report("WORLDS_COMPLETED_ALLTIME", 1);
    AchievementsManager::Report("WORLD_FINISHED", 1);
  }
  if (HeroManager* heroes = HeroManager::instance.get())
    if (const SkinScript_Hero* worn = heroes->GetCurrentSkin()) {
      if (worn->type == skinType::Astronaut)
        AchievementsManager::Report("WORLD_COMPLETE_ASTRONAUT", 1);
      else if (worn->type == skinType::InfluencerGirl)
        AchievementsManager::Report("WORLD_COMPLETE_INFLUENCER", 1);
    }
  ZqPlayerPrefs::SetInt(seenKey, 1);
  // World 2 is left out because ChooseCallToAction already picks the starter pack for world 2,
  // room 0, and two offers would meet.
  if (w != 2)
    if (CallToActionManager* offers = CallToActionManager::Instance.get()) offers->ShowWORLDUnitCTA();
}

// Finds the tutorial due after c completed levels at room r. The pairs of c and r are all
// different, so at most one rule can match and their order does not matter. With c = 1 and r = 10,
// for example, only the hero perks can be due, and only if no perk level was bought.
MainMenuManager::Tutorial MainMenuManager::ChooseTutorial(int c, int r, const TutorialFacts& facts) {
  auto unseen = [](Tutorial t) { return Int(TutorialFlag(t)) == 0; };
  if (c == 1 && r == 0 && unseen(Tutorial::Lootbox) && facts.ftueLootboxUnlockable) return Tutorial::Lootbox;
  if (c == 1 && r == 10 && unseen(Tutorial::HeroPerks) && facts.perkLevelsBought == 0)
    return Tutorial::HeroPerks;
  if (c == 1 && r == 15 && unseen(Tutorial::Shop) && facts.freeGemsItemAvailable) return Tutorial::Shop;
  if (c == 2 && r == 0 && unseen(Tutorial::SeasonPass) && Int("HasOpenedBattlePassPanel") == 0)
    return Tutorial::SeasonPass;
  if (c == 2 && r == 10 && unseen(Tutorial::Events)) return Tutorial::Events;
  if (c == 3 && r == 0 && unseen(Tutorial::Achievements) && Int("HasOpenedAchievementsPanel") == 0)
    return Tutorial::Achievements;
  return Tutorial::None;
}

// These strings are keys in existing saves: renaming one would make its tutorial count as unseen
// again.
const char* MainMenuManager::TutorialFlag(Tutorial tutorial) {
  switch (tutorial) {
    case Tutorial::Lootbox:
      return "HasSeenLootboxTuto";
    case Tutorial::HeroPerks:
      return "HasSeenPerksTuto";
    case Tutorial::Shop:
      return "HasSeenShopTuto";
    case Tutorial::SeasonPass:
      return "HasSeenSeasonPassTuto";
    case Tutorial::Events:
      return "HasSeenEventsTuto";
    case Tutorial::Achievements:
      return "HasSeenAchievementsTuto";
    case Tutorial::None:
      break;
  }
  return "";
}

// Starts the tutorial that is due, provided no offer is open and the title screen is the current
// panel. Otherwise it leaves the flags untouched, so the tutorial can still come at a later menu
// start.
void MainMenuManager::CheckForTuto() {
  UIController* ui = UIController::Instance.get();
  UIPanel* current = ui ? ui->GetCurrentPanel() : nullptr;
  if (const CallToActionManager* offers = CallToActionManager::Instance.get(); offers && offers->GetCurrentCTA())
    return;
  if (!current || current->PanelName != UIPanelName::TITLE_SCREEN) return;
  const HeroManager* hero = HeroManager::instance.get();
  TutorialFacts facts;
  facts.ftueLootboxUnlockable = HasUnlockableFtueBox();
  facts.perkLevelsBought = hero ? hero->TotalLVLPerks() : 0;
  if (const ShopManager_Game* shop = ShopManager_Game::Instance.get())
    if (FreeItemCard* free = shop->freeItemCard.get())
      facts.freeGemsItemAvailable = free->IsAvailable() && free->currentItem.type == FreeItemCard::FreeItemType::Gems;
  const Tutorial due = ChooseTutorial(LevelManager::GetPlayerPrefCumulativeLevel(), Int(kCurrentRoomIndex), facts);
  if (due == Tutorial::None) return;
  FirstTimeUserExperienceManager* ftue = FirstTimeUserExperienceManager::Instance.get();
  if (ftue == nullptr) return engine::Log::Error(std::string("Tutorial due but the menu has no sequencer: ") + TutorialFlag(due));
  // Saved only once the sequencer is known to exist, so a tutorial that could not start is not
  // lost. It is set at the start of the sequence, not at its end.
  ZqPlayerPrefs::SetInt(TutorialFlag(due), 1);
  switch (due) {
    case Tutorial::Lootbox:
      return ftue->StartTutoSequence(ftue->lootboxTutoSteps);
    case Tutorial::HeroPerks:
      return ftue->StartTutoSequence(ftue->heroPerksTutoSteps);
    case Tutorial::Shop:
      return ftue->StartTutoSequence(ftue->shopTutoSteps);
    case Tutorial::SeasonPass: {
      // Shortened for this showing only; the scene's list is whole again at the next menu load.
      auto& steps = ftue->seasonPassTutoSteps;
      // Drops the last two steps: 5 become 3, and a list shorter than 2 becomes empty, because
      // subtracting from the unsigned size would wrap to a huge number.
      steps.resize(steps.size() >= 2 ? steps.size() - 2 : 0);
      return ftue->StartTutoSequence(steps);
    }
    case Tutorial::Events:
      return ftue->StartTutoSequence(ftue->eventsTutoSteps);
    case Tutorial::Achievements:
      return ftue->StartTutoSequence(ftue->achievementsTutoSteps);
    case Tutorial::None:
      break;
  }
}

bool MainMenuManager::HasUnlockableFtueBox() {
  // The slot records as the loot-box slots keep them: a record is read as the first pattern it holds, and
  // "FTUE_Locked" comes before "FTUE_Unlockable".
  const engine::SettingsStore& store = engine::SettingsStore::Current();
  for (int slot = 0; slot < kLootSlotsCount; ++slot) {
    // Slots are numbered from 0, so the first key is Slot_0_ID. A slot without a record reads as
    // empty text, matches neither pattern and is passed over.
    const std::string record = store.GetString("Slot_" + std::to_string(slot) + "_ID", "");
    if (record.find("FTUE_Locked") == std::string::npos && record.find("FTUE_Unlockable") != std::string::npos)
      return true;
  }
  return false;
}

void MainMenuManager::SetGameMode(GameMode gameModeToSet) {
  // The mode is static, so it survives the scene change and tells the level manager which template
  // to pick.
  GameManager::gameMode = gameModeToSet;
  engine::Log::Info(std::string(GameModeName(gameModeToSet)));
}

void MainMenuManager::SetSeasonalVariant(bool value) {
  GameManager::isSeasonalVariant = value;
}

// Fits an older save to rooms stored by ID. The level goes back to 0, but a player past the
// tutorial keeps the room index, and the ID is looked up for it in the first level of the world. A
// player still at world 0 has the run reset instead.
void MainMenuManager::AdaptFlow() {
  ZqPlayerPrefs::SetInt(LevelManager::Key_CurrentLevel, 0);
  const int w = LevelManager::GetPlayerPrefCurrentTheme();
  if (w != 0) {
    LevelsData* data = levelsData.get();
    const LevelController* level = data ? data->LevelAtSavedPosition(w, 0) : nullptr;
    // If the level data or template is not found, an empty ID is stored rather than one left from
    // before.
    const std::string id = level ? level->SlotRoomID(Int(kCurrentRoomIndex)) : std::string();
    engine::SettingsStore::Current().SetString(kCurrentRoomID, id);
  } else {
    ZqPlayerPrefs::SetInt(kCurrentRoomIndex, 0);
    engine::SettingsStore::Current().SetString(kCurrentRoomID, "");
    Reset();
  }
  ZqPlayerPrefs::SetInt(kPlayedV11Key, 1);
}

// Clears what belongs to a run: rooms, currency, health, upgrades, squad and loans. The world,
// level and completed count are not touched, so progress through the game is kept.
void MainMenuManager::Reset() {
  engine::Log::Info("RESET");
  engine::SettingsStore& store = engine::SettingsStore::Current();
  for (const char* key : {"LastOpened_FBI_ID", "LastOpened_BlackMarket_ID", "LastOpened_InGameShop_ID"})
    store.SetString(key, "");
  for (const char* key : {kHasClearedRoom, kCurrentRoomIndex, kEnemiesKilled, kGoldFound, kTMPCurrency,
                          kHasAppliedDivision, kRoomRewardClaimed}) {
    // Both forms of each key are cleared, the one ModeKey gives and the plain one, so neither can
    // bring back values of the old run.
    ZqPlayerPrefs::SetInt(GameManager::ModeKey(key), 0);
    ZqPlayerPrefs::SetInt(key, 0);
  }
  store.SetString(GameManager::ModeKey(kCurrentRoomID), "");
  store.SetString(kCurrentRoomID, "");
  ZqPlayerPrefs::SetInt(kCurrencyMultiplier, 1);
  ZqPlayerPrefs::SetInt(kHasRevived, 0);
  const float health = LifeMaxPerkValue();
  // Maximum and current health get the same perk value, so the next run starts at full health.
  store.SetFloat("MaxHealthPoints", health);
  store.SetFloat("HealthPoints", health);
  for (const char* key :
       {"HasShield", "DamageLevel", "ShootRateLevel", "SpeedLevel", UnitsManager::kUnitsAmountKey})
    ZqPlayerPrefs::SetInt(key, 0);
  // Walks the enum by number, so the unit types to clear must lie between Rifle and Commando
  // without gaps; a type added outside that range would keep its count.
  for (int kind = static_cast<int>(UnitType::Rifle); kind <= static_cast<int>(UnitType::Commando); ++kind)
    ZqPlayerPrefs::SetInt(UnitsManager::CountKey(static_cast<UnitType>(kind)), 0);
  for (const char* key : kLoanKeys) ZqPlayerPrefs::SetInt(key, 0);
  // The squad upgrades are reset only for a player who has completed at least one level.
  if (Popup_UpgradeSquad* upgrades = Popup_UpgradeSquad::Instance.get();
      upgrades && LevelManager::GetPlayerPrefCumulativeLevel() > 0)
    upgrades->Reset();
  if (TranslationManager* translation = TranslationManager::instance.get()) translation->Initialize();
}

// Leaves the menu for the game scene, so the mode must be set before the call. The tutorial loads
// directly; other starts go through the transition overlay when the scene has one.
void MainMenuManager::ActivateGameScene(bool isTuto) {
  TJ::self_play_start = 0;
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateMedium();
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayButtonSubmitSound();
  TransitionManager* overlay = TransitionManager::Instance.get();
  if (isTuto || overlay == nullptr)
    engine::SceneManager::LoadScene(BuildScenes::ROOM_SCENE_INDEX);
  else
    overlay->LoadScene(BuildScenes::ROOM_SCENE_INDEX);
  if (RUZURE::DurodHTPanel* slots = RUZURE::DurodHTPanel::Instance.get()) slots->SetHTState(false);
}

void MainMenuManager::PlayBonusLevel() {
  // Counts the bonus plays in the saved data, so the number carries over between sessions.
  ZqPlayerPrefs::SetInt(kBonusPlaysKey, Int(kBonusPlaysKey) + 1);
  TJ::self_solo_Number(TJ::Gametype::JIANGLI, 1);
  SetGameMode(GameMode::GoldRoom);
  AchievementsManager::Report(kEventsPlayed, 1);
  ActivateGameScene(false);
}

void MainMenuManager::PlaySoloRunLevel() {
  TJ::self_solo_Number(TJ::Gametype::GUIDAN, 1);
  SetGameMode(GameMode::SoloRun);
  AchievementsManager::Report(kEventsPlayed, 1);
  ActivateGameScene(false);
}

void MainMenuManager::PlayEndlessLevel(bool isSeasonalVariant) {
  TJ::self_solo_Number(TJ::Gametype::WUJIN, 1);
  SetGameMode(GameMode::Endless);
  // Set for both values, because the variant is static and decides whether the level manager plays
  // the seasonal template or the plain one.
  SetSeasonalVariant(isSeasonalVariant);
  AchievementsManager::Report(kEventsPlayed, 1);
  ActivateGameScene(false);
}

void MainMenuManager::PlayEndlessDouble() {
  // A second press within the guard time is ignored, so one tap too many does not report the event
  // twice or load the scene again.
  if (endlessDouble) return;
  endlessDouble = true;
  StartRoutine(EndlessDoubleGuard());
  GameManager::isDoubleMode = true;
  SetGameMode(GameMode::Endless);
  SetSeasonalVariant(false);
  AchievementsManager::Report(kEventsPlayed, 1);
  ActivateGameScene(false);
}

engine::Routine MainMenuManager::EndlessDoubleGuard() {
  // Real time is used so that the guard also ends while the game time is slowed or stopped.
  co_await engine::WaitSecondsRealtime{kEndlessDoubleGuardSeconds};
  endlessDouble = false;
}

}  // namespace game
