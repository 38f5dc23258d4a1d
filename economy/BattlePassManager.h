#pragma once
// The running season of the season pass: which season runs, its level, experience, premium flag and the
// collected flags of its rewards, kept in the season's own file ("BattlePassProgress_<id>.dat" in the data
// folder). Experience is added in memory; the file is written at every level-up, collection, skip and
// premium change, before every scene change, when the game goes to the background and when it quits.
//
// The newest manager replaces the older one, so each scene that brings a manager starts from the file the
// scene change has just written.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "economy/BattlePass.h"
#include "economy/BattlePassSave.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/time/DateTime.h"

namespace game {

class BattlePassDisplayer;
class BattlePassItemDisplayer;
class BattlePassWidget;

class BattlePassManager : public engine::Component {
 public:
  ENGINE_TYPE(BattlePassManager)

 public:
  static constexpr const char* kFilePrefix = "/BattlePassProgress_";
  static constexpr const char* kJackpotKeyPrefix = "JackpotAmountKey_";

  static inline engine::Ref<BattlePassManager> Instance;

  std::vector<engine::Ref<BattlePass>> battlePassDatas;
  // The season run when no saved season is still open; it also picks the season's premium offer and popup.
  int currentSeasonIndex = 0;
  // A copy of the chosen season: its items' collected flags are the running state.
  std::shared_ptr<BattlePassData> battlePass = std::make_shared<BattlePassData>();
  engine::Ref<BattlePassDisplayer> battlePassDisplayer;
  engine::Ref<BattlePassWidget> battlePassWidget;

  // The player's start of the season: milliseconds from 1970-01-01 to the local time it began; 0 until then.
  double previousDateInMilliseconds = 0;
  bool isPremium = false;
  // The season has ended but its jackpot waits to be claimed.
  bool isOverTime = false;
  int level = 1;
  int startingLevel = 1;
  // Experience towards steps[level] (towards the next jackpot pour at the last step); below 0 after a gold
  // skip of a step not reached.
  int progress = 0;
  // What the menu widget showed last; drives its fill animation.
  int previousProgress = 0;

  static void Reflect(engine::FieldsBuilder<BattlePassManager>& b);

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  void UpdateProgress(int progressIncrease) { progress += progressIncrease; }
  void SaveBP();
  void LoadBP();
  void LoadProgress() { LoadBP(); }
  void Initialize();

  // Plays the lock's unlock when the pass screen exists (its end calls OnLevelUp); the level itself changes
  // only in OnLevelUp, which may open several steps in a chain or pour into the jackpot at the last step.
  void LevelUp(bool resetProgress);
  void OnLevelUp();
  // The skip control: the step ahead for gems or gold (never for the seasonal currency).
  void TryUnlockStep();
  // The gem skip once confirmed: the experience gathered stays.
  void UnlockStep();
  void CollectItem(BattlePassItemDisplayer& itemDisplayer);

  // The premium pass was obtained: premium from now on, celebrated once.
  void GoPremium();
  void GoFreemium();
  // The pass's premium control: the premium pass popup while the pass is not premium.
  void ShowPremiumCTA();

  void UpdateWidgetDisplay();
  void UpdateDisplayer(int index);
  void UpdatePreviousProgress();
  void ClearProgress(bool resetDate);

  int StepCount() const { return battlePass ? battlePass->StepCount() : 0; }
  bool IsAtLastStep() const { return level >= StepCount(); }
  // steps[clamp(level, 0, steps - 1)].
  const BattlePassData::Step* CurrentStep() const;
  // The experience the current target needs: the step's below the last step, a jackpot portion at it.
  int CurrentRequirement() const;
  int JackpotAmount() const;

  // The season's end minus now (negative after the end).
  engine::TimeSpan GetRemainingTime() const;
  static engine::TimeSpan GetElapsedTime(double previousDateMilliseconds);
  static bool HasExistingSave(const BattlePassData& pass);
  std::filesystem::path FilePath() const { return FilePathOf(*battlePass); }
  static std::filesystem::path FilePathOf(const BattlePassData& pass);
  // Now as the game counts days: the network date when known, the device's local clock otherwise.
  static engine::DateTime Now();
  static double MillisecondsSinceEpoch(engine::DateTime localTime);

  // How often the pass screen was asked to refresh (whether or not one exists).
  int displayerRefreshes() const { return displayerRefreshes_; }

 private:
  void ChooseSeason();
  // The season's record, or nothing when it has no file or the file fails the strict read (then logged and
  // moved aside, so the next save writes a fresh one).
  static std::optional<BattlePassSave> ReadSave(const BattlePassData& pass);
  void Apply(const BattlePassSave& save);
  BattlePassSave Gather() const;
  BattlePassDisplayer* Displayer(bool lookUp);
  BattlePassWidget* Widget(bool lookUp);
  void RepairFirstSeasonSkin();

  int displayerRefreshes_ = 0;
};

}  // namespace game
