#pragma once
// Progress through the game: a world, a level within the world and the count of all levels completed, kept
// in three keys. The manager picks and creates the level of the run for the current mode when the game
// scene starts, has the squad built, and advances the progress when a level is completed.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/kernel/Routine.h"
#include "flow/LevelsData.h"

namespace game {

class LevelController;

class LevelManager : public engine::Component {
 public:
  ENGINE_TYPE(LevelManager)

 public:
  static void Reflect(engine::FieldsBuilder<LevelManager>& b);

  static constexpr const char* Key_CurrentTheme = "LM_CurrentTheme";
  static constexpr const char* Key_CurrentLevel = "LM_CurrentLevel";
  static constexpr const char* Key_CumulativeLevel = "LM_CumulativeLevel";

  static inline engine::Ref<LevelManager> Instance;
  static inline int CumulativeLevel = 0;
  static inline bool HasCheckedPlayerPrefValues = false;

  int CumulativeLevelIndex = 0;
  int CurrentLevelIndex = 0;
  int CurrentThemeIndex = 0;
  engine::Ref<LevelsData> levelsData;
  bool isSandbox = false;
  int inputs = 0;
  float timeSinceLastInput = 0.0f;
  // The level was already completed in this scene: a quit that follows must not complete it again.
  bool hasLeveledUp = false;
  // The level created for this run.
  engine::Ref<LevelController> level;

  static int GetPlayerPrefCurrentTheme();
  static int GetPlayerPrefCurrentLevel();
  static int GetPlayerPrefCumulativeLevel();
  static int GetCumulativeLevel();
  // A designers' per-level list read at `level`: its entry there; past its end the last entry grown by
  // `bonus` for every level beyond it. 0 for an empty list.
  static float ValueAtLevel(const std::vector<float>& perLevel, float bonus, int level);

  // The level template the run of `mode` plays at the given progress; none when the data lacks it.
  LevelController* PickLevelTemplate() const;

  virtual void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  void LevelUp();
  void LoadNextLevel(float delay);
  void NextLevelCheatInput();
  void NextRoomCheatInput();
  void StartLevel(int i) { CurrentLevelIndex = i; }
  void ClearPlayerPref();

 private:
  engine::Routine NextLevelRoutine(float delay);
  void ReadIndexes();
};

}  // namespace game
