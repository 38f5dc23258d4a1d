#pragma once
// The run of the game scene: its state, the play mode chosen in the menu (static, so that it crosses the
// scene change), the run clock and the three static events through which other components learn that a run
// started, ended or scored. Every other component changes the course of a run only through the operations
// below; the helicopter and the gold room's end also set CurrentGameState to PAUSED directly.
#include <string>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/kernel/Event.h"

namespace game {

enum class GameState {
  INITIAL_STATE = 0,
  IN_GAME = 1,
  IN_GAME_REVIVED = 2,
  PAUSED = 3,
  GAME_OVER = 4,
  LEVEL_SUCCESS = 5,
  ASK_REVIVE = 6
};

enum class GameMode { Normal = 0, GoldRoom = 1, SoloRun = 2, Endless = 3 };

// The enumerator's name ("Endless"); it is also the prefix of the mode's run keys.
std::string_view GameModeName(GameMode mode);

class GameManager : public engine::Component {
 public:
  ENGINE_TYPE(GameManager)

 public:
  static void Reflect(engine::FieldsBuilder<GameManager>& b);

  static inline engine::Ref<GameManager> Instance;
  static inline GameMode gameMode = GameMode::Normal;
  static inline bool isDoubleMode = false;
  static inline bool isSeasonalVariant = false;

  // Subscribers pass their component as the owner, so a destroyed subscriber drops out by itself.
  static inline engine::Event<> OnGameStarted;
  static inline engine::Event<> OnGameEnded;
  static inline engine::Event<int> OnScoreUpdate;

  // A key that belongs to one run: the bare key in Normal mode, the mode's name in front otherwise.
  static std::string ModeKey(std::string_view key) { return ModeKey(gameMode, key); }
  static std::string ModeKey(GameMode mode, std::string_view key);

  GameState CurrentGameState = GameState::INITIAL_STATE;
  engine::Ref<engine::Object> UI_Template;
  float timeSinceSessionStarted = 0.0f;
  int m_CurrentScore = 0;
  bool hasRevived = false;
  bool gameOver = false;
  // The run has entered play once in this scene (OnGameStarted was raised): a popup's Resume that comes
  // before the player's start control must not swallow the start of the run.
  bool sessionStarted = false;

  int CurrentScore() const { return m_CurrentScore; }
  void SetCurrentScore(int score) { m_CurrentScore = score; }
  bool InGame() const { return CurrentGameState == GameState::IN_GAME; }
  bool IsPlaying() const {
    return CurrentGameState == GameState::IN_GAME || CurrentGameState == GameState::IN_GAME_REVIVED;
  }

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;
  void OnApplicationPause(bool paused) override;

  void StartSession(int isFirstBoot);
  void Pause();
  void HardPause();
  void ToggleHardPause();
  void Resume();
  void Revive(bool nova);
  void AskRevive();
  void GameOver();
  void LevelSuccess();
  void BackToMainMenu(bool shallReset);
  void Reset();
  virtual void Retry(float delay);
  virtual void AddScore(int i);
  void TriggerGameEnded();

 private:
  engine::Routine RetryRoutine(float delay);
  void RaiseGameStartedOnce();
};

}  // namespace game

ENGINE_ENUM_NAMES(game::GameMode, {"Normal", game::GameMode::Normal}, {"GoldRoom", game::GameMode::GoldRoom},
                  {"SoloRun", game::GameMode::SoloRun}, {"Endless", game::GameMode::Endless})
