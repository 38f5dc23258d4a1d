/*
 * Drives the state of one game scene and the saved counters of its run. OnCreate publishes
 * Instance; play is entered through Resume, directly or by way of StartSession or Revive, and left
 * through the pauses, GameOver or LevelSuccess. These endings choose panels and bookkeeping by the
 * static gameMode, and ModeKey keeps each mode's saved values apart. BackToMainMenu and
 * OnApplicationQuit drop the run's currency when no room was cleared. Managers held in nullable
 * references are tested first, so a scene without one skips that step.
 */
#include "flow/GameManager.h"

#include "core/AudioManager.h"
#include "core/VibrationManager.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/AchievementsManager.h"
#include "economy/CurrencyManager.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/SceneManager.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/PersistentCall.h"
#include "flow/BuildScenes.h"
#include "flow/LevelManager.h"
#include "flow/RunKeys.h"
#include "flow/TransitionManager.h"
#include "publisher/RUZURE/AdManager.h"
#include "publisher/RUZURE/DurodHTPanel.h"
#include "squad/HealthBarController.h"
#include "publisher/SDKEventManager.h"
#include "publisher/TJ.h"
#include "shop/PiggyBankManager.h"
#include "squad/UnitsManager.h"
#include "ui/UIController.h"
#include "ui/UIPanel.h"

namespace game {

ENGINE_REGISTER(GameManager, engine::Component, "GameManager")
ENGINE_OPERATIONS(GameManager, ENGINE_OP(StartSession), ENGINE_OP(Pause), ENGINE_OP(HardPause),
                  ENGINE_OP(ToggleHardPause), ENGINE_OP(Resume), ENGINE_OP(BackToMainMenu))

namespace {

using namespace RunKeys;

AudioManager* Sounds() {
  return AudioManager::Instance.get();
}

void ShowPanel(UIPanelName name) {
  if (UIController* ui = UIController::Instance.get()) ui->ShowPanel(name);
}
void ShowPanelInstantly(UIPanelName name) {
  if (UIController* ui = UIController::Instance.get()) ui->ShowPanelInstantly(name);
}
void OpenInterstitial(RUZURE::ADNAME position) {
  RUZURE::AdManager::Instance().OpenAd(position);
}

}  // namespace

std::string_view GameModeName(GameMode mode) {
  switch (mode) {
    case GameMode::Normal:
      return "Normal";
    case GameMode::GoldRoom:
      return "GoldRoom";
    case GameMode::SoloRun:
      return "SoloRun";
    case GameMode::Endless:
      return "Endless";
  }
  return {};
}

std::string GameManager::ModeKey(GameMode mode, std::string_view key) {
  if (mode == GameMode::Normal) return std::string(key);
  return std::string(GameModeName(mode)) + std::string(key);
}

void GameManager::Reflect(engine::FieldsBuilder<GameManager>& b) {
  b.Field("UI_Template", &GameManager::UI_Template);
}

void GameManager::OnCreate() {
  // Only a Normal run remembers its revival from scene to scene; the other modes start each scene
  // unrevived.
  hasRevived = gameMode == GameMode::Normal && ZqPlayerPrefs::GetInt(kHasRevived, 0) == 1;
  CurrentGameState = GameState::INITIAL_STATE;
  // The time scale belongs to the engine, not the scene, so a HardPause before the scene change
  // could otherwise leave time stopped here.
  engine::Time::SetTimeScale(1.0f);
  Instance = this;
  if (engine::Object* ui = UI_Template.get(); ui && !ui->activeSelf()) ui->SetActive(true);
}

void GameManager::OnDestroy() {
  // A newer manager may have taken Instance before this one is destroyed, so only the present
  // holder clears it.
  if (Instance.get() == this) Instance = nullptr;
}

void GameManager::OnStart() {
  // The flag is saved right after the grant, so the starting money is not given again on the next
  // start.
  if (ZqPlayerPrefs::GetInt(kFirstLaunch, 0) == 0) {
    if (CurrencyManager* wallet = CurrencyManager::Instance.get())
      wallet->AddCurrency(wallet->initialCurrency, 0.0f, CurrencyType::Soft, false, nullptr, true);
    ZqPlayerPrefs::SetInt(kFirstLaunch, 1);
  }
  // The other modes begin every scene with zeroed counters, while Normal keeps its saved ones so
  // that they add up across scenes.
  if (gameMode != GameMode::Normal) {
    for (const char* key : {kEnemiesKilled, kGoldFound, kHasAppliedDivision, kTMPCurrency})
      ZqPlayerPrefs::SetInt(ModeKey(key), 0);
    // GoldRoom, SoloRun and the double mode get no panel from this method.
    if (gameMode == GameMode::Endless && !isDoubleMode) ShowPanelInstantly(UIPanelName::ENDLESS_SELECTION);
  } else {
    ShowPanelInstantly(UIPanelName::GAMEPLAY);
  }
}

void GameManager::OnUpdate() {
  // Pause leaves the time scale alone, so the state test is what holds the clock during it.
  if (IsPlaying()) timeSinceSessionStarted += engine::Time::deltaTime();
}

void GameManager::RaiseGameStartedOnce() {
  if (sessionStarted) return;
  // Set before the event, so a subscriber that calls Resume in turn cannot raise it a second time.
  sessionStarted = true;
  OnGameStarted.Raise();
}

void GameManager::StartSession(int isFirstBoot) {
  // A repeated start during play must not report the level's start again.
  if (IsPlaying()) return;
  // Resume below enters play; the event is raised there, once per scene.
  Resume();
  if (isFirstBoot == 1)
    ShowPanelInstantly(UIPanelName::GAMEPLAY);
  else
    ShowPanel(UIPanelName::GAMEPLAY);
  if (gameMode == GameMode::Normal) SDKEventManager::LevelStarted();
}

void GameManager::Resume() {
  // The previous state is not checked, so this enters play from any of them. Revive sets
  // hasRevived beforehand, because the choice of state is made here.
  CurrentGameState = hasRevived ? GameState::IN_GAME_REVIVED : GameState::IN_GAME;
  engine::Time::SetTimeScale(1.0f);
  ShowPanel(UIPanelName::GAMEPLAY);
  // The run starts the first time it enters play, whoever let it: the start control, or a start lottery's
  // close that came first.
  RaiseGameStartedOnce();
}

// Only the state changes: IsPlaying turns false while game time runs on, unlike in HardPause.
void GameManager::Pause() {
  CurrentGameState = GameState::PAUSED;
}

void GameManager::HardPause() {
  CurrentGameState = GameState::PAUSED;
  engine::Time::SetTimeScale(0.0f);
}

void GameManager::ToggleHardPause() {
  // Both kinds of pause leave the state at PAUSED, so either one is resumed here, and Resume
  // restores the time scale in both cases.
  if (CurrentGameState == GameState::PAUSED)
    Resume();
  else
    HardPause();
}

void GameManager::Revive(bool nova) {
  hasRevived = true;
  if (gameMode == GameMode::Normal) ZqPlayerPrefs::SetInt(kHasRevived, 1);
  if (UnitsManager* squad = UnitsManager::Instance.get()) squad->ResurrectUnits(nova);
  Resume();
}

// Normal and GoldRoom open no popup here and only pause and save the kills; Normal asks through a
// panel in GameOver instead.
void GameManager::AskRevive() {
  CurrentGameState = GameState::PAUSED;
  UIController* ui = UIController::Instance.get();
  AudioManager* sounds = Sounds();
  if (gameMode == GameMode::SoloRun) {
    if (sounds) sounds->PlayPanelOpenSound();
    if (engine::Object* popup = ui ? ui->soloRunRevivePopup.get() : nullptr) popup->SetActive(true);
  } else if (gameMode == GameMode::Endless) {
    if (sounds) sounds->PlayGameOverSound();
    if (engine::Object* popup = ui ? ui->endlessRevivePopup.get() : nullptr) popup->SetActive(true);
  }
  PiggyBankManager::SaveKillCount();
}

void GameManager::GameOver() {
  // BackToMainMenu reads this in Normal mode to choose the interstitial, and lowers it again.
  gameOver = true;
  if (AudioManager* sounds = Sounds()) sounds->PlayGameOverSound();
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateFailure();
  TJ::gamePass = 0;
  TJ::Self_solo();
  if (gameMode != GameMode::Normal) {
    ShowPanel(UIPanelName::GAME_OVER);
    CurrentGameState = GameState::GAME_OVER;
    PiggyBankManager::SaveKillCount();
  } else if (IsPlaying()) {
    // The kill count is saved later by whichever path leaves the run.
    ShowPanel(UIPanelName::ASK_REVIVE);
    CurrentGameState = GameState::ASK_REVIVE;
  } else {
    // A Normal run that is already out of play, for example paused, gets the sound and the saved
    // kills but neither a panel nor a new state.
    PiggyBankManager::SaveKillCount();
  }
}

void GameManager::LevelSuccess() {
  CurrencyManager* wallet = CurrencyManager::Instance.get();
  // Adds to the saved total: 30 found before and a TMPCurrency of 12 store 42. It reads
  // TMPCurrency when called, so it has to stay after DivideTMPCurrency in the modes that use it.
  auto addRunGoldToFound = [&] {
    if (!wallet) return;
    std::string key = ModeKey(kGoldFound);
    ZqPlayerPrefs::SetInt(key, ZqPlayerPrefs::GetInt(key, 0) + wallet->TMPCurrency);
  };
  switch (gameMode) {
    case GameMode::Normal:
      addRunGoldToFound();
      ShowPanel(UIPanelName::WORLD_PROGRESS);
      SDKEventManager::LevelSucceed();
      break;
    case GameMode::Endless:
      // The seasonal variant skips the division and counts its gold as it stands.
      if (wallet && !isSeasonalVariant)
        wallet->DivideTMPCurrency(static_cast<float>(wallet->currencyDivider));
      addRunGoldToFound();
      ShowPanel(UIPanelName::ENDLESS_RECAP);
      TJ::gamePass = 0;
      AchievementsManager::Report("SURVIVING_TIME_ENDLESS", static_cast<int>(timeSinceSessionStarted));
      break;
    case GameMode::SoloRun:
      if (wallet) wallet->DivideTMPCurrency(static_cast<float>(wallet->currencyDivider));
      addRunGoldToFound();
      ShowPanel(UIPanelName::SOLO_RUN_RECAP);
      AchievementsManager::Report("SOLORUN_COMPLETED", 1);
      break;
    // No recap and no found gold for this mode, but the common ending below still applies.
    case GameMode::GoldRoom:
      break;
  }
  // Set before OnGameEnded is raised, so its subscribers already find IsPlaying false.
  CurrentGameState = GameState::LEVEL_SUCCESS;
  PiggyBankManager::SaveKillCount();
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSuccess();
  OnGameEnded.Raise();
}

void GameManager::BackToMainMenu(bool shallReset) {
  engine::Time::SetTimeScale(1.0f);
  if (shallReset) Reset();
  if (gameMode == GameMode::Normal) {
    // Currency stays in the save only once a room was cleared; otherwise leaving forfeits it.
    if (ZqPlayerPrefs::GetInt(kHasClearedRoom, 0) == 0) ZqPlayerPrefs::SetInt(kTMPCurrency, 0);
    if (!shallReset) {
      if (gameOver) {
        OpenInterstitial(RUZURE::ADNAME::restart_game);
        gameOver = false;
      } else {
        // The first active panel in scene order: a give-up from the settings panel shows no ad.
        UIPanel* first = engine::FindObjectOfType<UIPanel>();
        if (!first || first->PanelName != UIPanelName::SETTINGS) OpenInterstitial(RUZURE::ADNAME::level_win);
      }
    }
  } else if (gameMode == GameMode::SoloRun && shallReset) {
    // Reset has already zeroed this mode's currency, so this branch needs no check for a cleared
    // room.
    OpenInterstitial(RUZURE::ADNAME::level_fail);
  } else {
    if (ZqPlayerPrefs::GetInt(ModeKey(kHasClearedRoom), 0) == 0)
      ZqPlayerPrefs::SetInt(ModeKey(kTMPCurrency), 0);
  }
  // Static, so it would otherwise carry over into the next run.
  isDoubleMode = false;
  PiggyBankManager::SaveKillCount();
  if (RUZURE::DurodHTPanel* slots = RUZURE::DurodHTPanel::Instance.get()) slots->SetDurod(false);
  // The bar keeps its last figure while the scene is being left.
  HealthBarController::Die = true;
  if (TransitionManager* overlay = TransitionManager::Instance.get())
    overlay->LoadScene(BuildScenes::MAIN_SCENE_INDEX);
  else
    engine::SceneManager::LoadScene(BuildScenes::MAIN_SCENE_INDEX);
}

void GameManager::Reset() {
  engine::Log::Info("RESET");
  engine::Time::SetTimeScale(1.0f);
  ZqPlayerPrefs::SetInt(kCurrencyMultiplier, 1);
  // Each key is cleared bare as well as prefixed, so a reset made in Endless also wipes the
  // progress of a Normal run, which lives under the bare keys.
  for (const char* key : {kHasClearedRoom, kCurrentRoomIndex, kRoomRewardClaimed}) {
    // In Normal mode ModeKey returns the bare key, so only this line reaches the copy prefixed
    // with "Normal"; in other modes it writes the same key as the next line.
    ZqPlayerPrefs::SetInt(std::string(GameModeName(gameMode)) + key, 0);
    ZqPlayerPrefs::SetInt(ModeKey(key), 0);
    ZqPlayerPrefs::SetInt(key, 0);
  }
  engine::SettingsStore::Current().SetString(ModeKey(kCurrentRoomID), "");
  engine::SettingsStore::Current().SetString(kCurrentRoomID, "");
  for (const char* key : {kEnemiesKilled, kGoldFound, kHasAppliedDivision, kTMPCurrency}) {
    ZqPlayerPrefs::SetInt(ModeKey(key), 0);
    ZqPlayerPrefs::SetInt(key, 0);
  }
  ZqPlayerPrefs::SetInt(kHasRevived, 0);
  if (UnitsManager* squad = UnitsManager::Instance.get()) squad->ResetSquad();
}

void GameManager::Retry(float delay) {
  OpenInterstitial(RUZURE::ADNAME::restart_game);
  StartRoutine(RetryRoutine(delay));
}

// Reloads whichever scene is active once the delay is over; static fields such as gameMode
// survive, so the run restarts in the same mode.
engine::Routine GameManager::RetryRoutine(float delay) {
  co_await engine::WaitSeconds{delay};
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
}

void GameManager::AddScore(int i) {
  m_CurrentScore += i;
  // Subscribers get the new total, not the increment: 5 added to 10 raises 15.
  OnScoreUpdate.Raise(m_CurrentScore);
}

// Leaves the state untouched. LevelSuccess raises the same event itself, so using both notifies
// subscribers twice.
void GameManager::TriggerGameEnded() {
  OnGameEnded.Raise();
}

// A phone may end a game sent to the background without telling it: the kills of the run are kept then.
void GameManager::OnApplicationPause(bool paused) {
  if (paused) PiggyBankManager::SaveKillCount();
}

void GameManager::OnApplicationQuit() {
  // Applies the rule of BackToMainMenu to the bare keys and then to the mode's own; in Normal mode
  // the two are the same.
  if (ZqPlayerPrefs::GetInt(kHasClearedRoom, 0) == 0) ZqPlayerPrefs::SetInt(kTMPCurrency, 0);
  if (ZqPlayerPrefs::GetInt(ModeKey(kHasClearedRoom), 0) == 0)
    ZqPlayerPrefs::SetInt(ModeKey(kTMPCurrency), 0);
  // Quitting on a lost run uses up the revival: in Normal mode Revive saves kHasRevived as 1,
  // which the next scene's OnCreate reads back.
  if (CurrentGameState == GameState::GAME_OVER || CurrentGameState == GameState::ASK_REVIVE) {
    Revive(false);
  } else if (CurrentGameState == GameState::LEVEL_SUCCESS && gameMode == GameMode::Normal) {
    // Once per scene: the recap's continue control may already have advanced the level.
    if (LevelManager* levels = LevelManager::Instance.get(); levels && !levels->hasLeveledUp)
      levels->LevelUp();
  }
  PiggyBankManager::SaveKillCount();
}

}  // namespace game
