#pragma once
// The progress of every achievement: all-time ones, event ones and three daily goals drawn afresh each day of
// the year, plus the daily goal of completing the other dailies. Gameplay code reports progress by an
// achievement ID and an amount (Report, or AddAchievementProgress on the instance); a report for an ID that
// is not among today's achievements, or for a finished one, is ignored. Steps are collected on the
// achievements screen, which grants their rewards.
//
// The first manager lives for the whole run (kept across scene loads); a later scene's copy removes itself
// and hands that scene's panel and menu button to the first. Progress is kept in "/Achievements.dat" of the
// data folder, replaced whole on each save: when a step goal is reached or passed, when a step is collected,
// after a daily draw, and when the application pauses or quits. A file that cannot be read is kept aside
// under a name of its own and the game starts from the designers' values.
#include <filesystem>
#include <string_view>
#include <vector>

#include "economy/AchievementData.h"
#include "economy/AchievementsSaveData.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class AchievementNotification;
class AchievementsOpenTabButton;
class AchievementsPanel;

class AchievementsManager : public engine::Component {
  ENGINE_TYPE(AchievementsManager)

 public:
  using Achievement = AchievementData::Achievement;
  using Step = AchievementData::Achievement::Step;
  using AchievementsSaveData = game::AchievementsSaveData;

  static void Reflect(engine::FieldsBuilder<AchievementsManager>& b);

  // Appended to the data folder's path.
  static constexpr const char* kFileName = "/Achievements.dat";
  static constexpr const char* kReportError =
      "THERE WAS AN ERROR DURING ACHIEVEMENT COMPLETION WITH ACHIEVEMENT ID: ";
  static constexpr const char* kDailiesCollected = "DAYLIES_COMPLETE_DAILY";
  static constexpr const char* kDailiesCompleted = "DAILY_ACHIEVEMENTS_COMPLETED";

  static inline engine::Ref<AchievementsManager> Instance;

  // The achievement of the last report, so that a run of reports of one ID costs one comparison. Points into
  // `achievements`, which keeps its size for the manager's life.
  Achievement* cachedAchievement = nullptr;
  engine::Ref<AchievementData> achievementsData;
  // The working copy of the asset: all progress lives here.
  std::vector<Achievement> achievements;
  engine::Ref<AchievementNotification> achievementUnlockedNotification;
  engine::Ref<AchievementsPanel> achievementPanel;
  engine::Ref<AchievementsOpenTabButton> openTabButton;
  std::vector<Achievement*> allTimeAchievements;
  std::vector<Achievement*> dailyAchievements;
  std::vector<Achievement*> eventAchievements;
  std::vector<Achievement*> completableAchievements;
  int dayLastRefresh = 0;
  std::vector<std::string> dailyAchievementsIDs;

  void OnCreate() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // Reports to the manager when there is one; callers anywhere in the game use this.
  static void Report(std::string_view ID, int progressAdded);
  void AddAchievementProgress(std::string_view ID, int progressAdded);
  // Grants the reward of `achievement`'s current step (`step`) and marks it collected; icons fly from
  // `rewardTransform`. False, with nothing changed, when `step` is not a current step that was reached and
  // not yet collected, or when its reward cannot be granted in this scene.
  bool CollectStep(Step& step, engine::Object* rewardTransform, Achievement& achievement);
  // Today's achievements whose current step is reached and not collected.
  int GetClaimableCount() const;
  void ShowNotification(Achievement& achievement);
  // Rebuilds the category lists, drawing the dailies when the day of the year changed.
  void SetupCategories();
  void LoadProgress();
  // False when the file could not be written (logged).
  bool SaveProgress();
  void UpdateDisplay();

  // Designers' tools.
  void UnlockAchievement(Achievement& achievement);
  void ResetAchievement(Achievement& achievement);
  void ResetAchievements();

  std::filesystem::path FilePath() const;
  // The first achievement of the working copy with that ID, or none.
  Achievement* Find(std::string_view ID);

 private:
  void TakeSceneScreens();
  void DrawDailies();
  bool GrantReward(const AchievementData::Achievement::Reward& reward, engine::Object* rewardTransform,
                   const Achievement& achievement);
  AchievementsSaveData Gather() const;
  void Apply(const AchievementsSaveData& data);
};

}  // namespace game
