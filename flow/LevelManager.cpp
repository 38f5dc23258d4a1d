/*
 * Turns the saved progress into the level that is played, and a completed level into new saved
 * progress. OnCreate reads the saved indexes, then OnStart picks a template for the current game
 * mode, instantiates it and lets the squad initialise. When a level is finished, LoadNextLevel
 * waits, calls LevelUp to advance and store the indexes, and reloads the active scene, whose new
 * manager reads them back. The settings store is therefore the link between one scene and the
 * next, and LevelUp must save before the reload.
 */
#include "flow/LevelManager.h"

#include "core/ZqPlayerPrefs.h"
#include "economy/SeasonalEventManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/kernel/SceneManager.h"
#include "engine/store/SettingsStore.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"
#include "flow/GameManager.h"
#include "flow/HelicopterController.h"
#include "flow/LevelChecker.h"
#include "flow/LevelController.h"
#include "squad/UnitsManager.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(LevelManager, engine::Component, "LevelManager")

namespace {
constexpr float kCheatInputWindow = 10.0f;
constexpr int kCheatInputsNeeded = 10;

// A world index below 1 would give a negative entry; the modulo stays in range whatever the keys say.
int PositiveModulo(int value, int n) {
  // In C++ the remainder takes the sign of the dividend, hence the second step: for value -1 and n
  // 4, -1 % 4 is -1, adding 4 gives 3, and the last modulo keeps it at 3.
  return n <= 0 ? 0 : ((value % n) + n) % n;
}

LevelController* EntryOf(const std::vector<engine::Ref<LevelController>>& list, int index) {
  if (list.empty()) return nullptr;
  return list[static_cast<size_t>(PositiveModulo(index, static_cast<int>(list.size())))].get();
}
}  // namespace

void LevelManager::Reflect(engine::FieldsBuilder<LevelManager>& b) {
  b.Field("levelsData", &LevelManager::levelsData);
  b.Field("isSandbox", &LevelManager::isSandbox);
}

int LevelManager::GetPlayerPrefCurrentTheme() {
  return ZqPlayerPrefs::GetInt(Key_CurrentTheme, 0);
}
int LevelManager::GetPlayerPrefCurrentLevel() {
  return ZqPlayerPrefs::GetInt(Key_CurrentLevel, 0);
}
float LevelManager::ValueAtLevel(const std::vector<float>& perLevel, float bonus, int level) {
  if (perLevel.empty()) return 0.0f;
  const int count = static_cast<int>(perLevel.size());
  // The index is used unchecked below zero, so callers must pass a level of 0 or more.
  if (level < count) return perLevel[static_cast<size_t>(level)];
  // The first level past the end already gets one bonus: with the list 1, 2, 4 and bonus 0.5,
  // level 3 gives 4.5 and level 4 gives 5.
  return perLevel.back() + bonus * static_cast<float>(level - count + 1);
}

int LevelManager::GetPlayerPrefCumulativeLevel() {
  return ZqPlayerPrefs::GetInt(Key_CumulativeLevel, 0);
}

// Reads the store on the first call only and answers from the static value afterwards, which
// LevelUp keeps in step after saving.
int LevelManager::GetCumulativeLevel() {
  if (!HasCheckedPlayerPrefValues) {
    CumulativeLevel = GetPlayerPrefCumulativeLevel();
    HasCheckedPlayerPrefValues = true;
  }
  return CumulativeLevel;
}

void LevelManager::ReadIndexes() {
  CumulativeLevelIndex = GetPlayerPrefCumulativeLevel();
  CurrentLevelIndex = GetPlayerPrefCurrentLevel();
  CurrentThemeIndex = GetPlayerPrefCurrentTheme();
}

void LevelManager::OnCreate() {
  Instance = this;
  ReadIndexes();
}

void LevelManager::OnDestroy() {
  // Clears the pointer only while it still names this object, so a manager that has registered
  // itself since then stays reachable.
  if (Instance.get() == this) Instance = nullptr;
}

// Only the normal mode looks at the saved progress; the other modes each have a template of their
// own. The result is the shared cached template, so OnStart plays a copy of it.
LevelController* LevelManager::PickLevelTemplate() const {
  LevelsData* data = levelsData.get();
  if (!data) {
    engine::Log::Error("LevelManager has no levelsData");
    return nullptr;
  }
  switch (GameManager::gameMode) {
    case GameMode::GoldRoom:
      return data->goldLevel();
    case GameMode::SoloRun:
      return data->soloRunLevel();
    case GameMode::Endless: {
      if (!GameManager::isSeasonalVariant) return data->endlessLevel();
      SeasonalEventManager* season = SeasonalEventManager::Instance.get();
      // Without an event manager the index becomes -1, which the range check below turns into the
      // plain endless level.
      int index = season ? static_cast<int>(season->currentSeasonalEventType) - 1 : -1;
      const auto& seasonal = data->seasonalEndlessLevels();
      if (index < 0 || index >= static_cast<int>(seasonal.size())) {
        engine::Log::Error("No seasonal endless level for the running event; playing the endless level");
        return data->endlessLevel();
      }
      return seasonal[static_cast<size_t>(index)].get();
    }
    case GameMode::Normal:
      break;
  }
  if (CurrentThemeIndex == 0 && CurrentLevelIndex == 0) return EntryOf(data->tutoTheme.vanillaLevels(), 0);
  int worlds = static_cast<int>(data->themes.size());
  if (worlds == 0) return nullptr;
  // Worlds count from 1 because theme 0 is the tutorial. With 3 worlds, theme 4 gives index 3,
  // which wraps to the first world; as 3 is not below 3, its replay list is used.
  LevelsData::Theme& theme = data->themes[static_cast<size_t>(PositiveModulo(CurrentThemeIndex - 1, worlds))];
  if (CurrentThemeIndex - 1 < worlds) return EntryOf(theme.vanillaLevels(), CurrentLevelIndex);
  return EntryOf(theme.NGLevels(), CurrentLevelIndex);
}

void LevelManager::OnStart() {
  // A sandbox scene gets no level from here, but its squad is still initialised below.
  if (!isSandbox) {
    if (LevelController* chosen = PickLevelTemplate()) {
      // Data the level cannot be played from is named in the log before it is played.
      for (const std::string& problem : LevelChecker::CheckLevel(*chosen, chosen->object().name(),
                                                                 GameManager::gameMode == GameMode::Normal))
        engine::Log::Error(problem);
      engine::Object* copy = engine::Instantiate(chosen->object());
      level = copy->GetComponent<LevelController>();
    } else {
      engine::Log::Error("No level to play for this progress");
    }
  }
  if (UnitsManager* squad = UnitsManager::Instance.get()) squad->Initialize();
}

// Moves the progress on by one level and saves it. The indexes in memory change first, then the
// three keys are written together, so the next scene reads a matching set.
void LevelManager::LevelUp() {
  hasLeveledUp = true;
  if (GameManager* gm = GameManager::Instance.get()) gm->Reset();
  if (UIController* ui = UIController::Instance.get()) ui->ResetTopStage();
  ++CumulativeLevelIndex;
  ++CurrentLevelIndex;
  // The tutorial world counts as a single level, so completing it leads straight to world 1, level
  // 0.
  bool advance = GetPlayerPrefCurrentTheme() == 0;
  if (!advance) {
    if (LevelsData* data = levelsData.get(); data && !data->themes.empty()) {
      int worlds = static_cast<int>(data->themes.size());
      LevelsData::Theme& theme =
          data->themes[static_cast<size_t>(PositiveModulo(CurrentThemeIndex - 1, worlds))];
      // The length comes from the list of names, so no template is loaded just to count. In a
      // world of 5 names, finishing index 4 makes it 5, which moves on to level 0 of the next
      // world.
      if (CurrentThemeIndex - 1 < worlds)
        advance = CurrentLevelIndex >= static_cast<int>(theme._vanillaLevelsStr.size());
      else
        advance = CurrentLevelIndex >= static_cast<int>(theme._NGLevelsStr.size());
    }
  }
  if (advance) {
    CurrentLevelIndex = 0;
    ++CurrentThemeIndex;
  }
  ZqPlayerPrefs::SetInt(Key_CurrentLevel, CurrentLevelIndex);
  ZqPlayerPrefs::SetInt(Key_CurrentTheme, CurrentThemeIndex);
  ZqPlayerPrefs::SetInt(Key_CumulativeLevel, CumulativeLevelIndex);
  CumulativeLevel = CumulativeLevelIndex;
}

void LevelManager::LoadNextLevel(float delay) {
  StartRoutine(NextLevelRoutine(delay));
}

engine::Routine LevelManager::NextLevelRoutine(float delay) {
  co_await engine::WaitSeconds{delay};
  LevelUp();
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
}

void LevelManager::OnUpdate() {
  if (engine::Input::GetKeyDown(engine::KeyCode::L)) LoadNextLevel(0.0f);
  timeSinceLastInput += engine::Time::deltaTime();
  // The count is dropped once this much time has passed since the last input, as each input sets
  // the timer back to zero.
  if (timeSinceLastInput >= kCheatInputWindow) inputs = 0;
}

void LevelManager::NextLevelCheatInput() {
  // Compared before the increment, so the load starts on exactly the tenth input; further ones do
  // not start another until a pause has reset the count.
  bool tenth = inputs == kCheatInputsNeeded - 1;
  ++inputs;
  timeSinceLastInput = 0.0f;
  if (tenth) LoadNextLevel(0.0f);
}

void LevelManager::NextRoomCheatInput() {
  if (HelicopterController* helicopter = HelicopterController::Instance.get()) helicopter->Transport();
}

void LevelManager::ClearPlayerPref() {
  // This wipes the whole store, not just the three progress keys. The indexes are read again last,
  // so they fall back to 0.
  engine::SettingsStore::Current().DeleteAll();
  // The facade's caches would otherwise answer (and write back) the wiped values.
  ZqPlayerPrefs::ClearCaches();
  ReadIndexes();
}

}  // namespace game
