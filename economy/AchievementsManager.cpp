/*
 * Counts reported progress on a working copy of the achievement list, grants step rewards, draws
 * the daily goals and keeps the state in a file. OnCreate copies the asset, loads the saved state
 * over it and then sorts pointers into the category lists. Reports reach an achievement through
 * the completable list; collections come in through CollectStep and may themselves report
 * progress. The lists, the cached achievement, the rows and the banner point into the achievements
 * vector, so it must not grow, shrink or be reordered after OnCreate.
 */
#include "economy/AchievementsManager.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "core/AudioManager.h"
#include "core/Extender.h"
#include "core/VibrationManager.h"
#include "economy/AchievementNotification.h"
#include "economy/AchievementsOpenTabButton.h"
#include "economy/AchievementsPanel.h"
#include "economy/CurrencyManager.h"
#include "economy/GoldRoomKeys.h"
#include "engine/format/NrbfError.h"
#include "engine/kernel/Files.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/Paths.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"

namespace game {

ENGINE_REGISTER(AchievementsManager, engine::Component, "AchievementsManager")

using Reward = AchievementData::Achievement::Reward;
using Category = AchievementData::Achievement::Category;
using Difficulty = AchievementData::Achievement::Difficulty;

namespace {

int Today() {
  // The day follows the local clock, but a change of day is noticed just when SetupCategories
  // runs, not at midnight itself.
  return engine::Clock::Current().LocalNow().DayOfYear();
}

const char* DifficultyName(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::Short:
      return "Short";
    case Difficulty::Medium:
      return "Medium";
    case Difficulty::Long:
      return "Long";
    case Difficulty::COMPLETE:
      return "COMPLETE";
  }
  return "?";
}

}  // namespace

void AchievementsManager::Reflect(engine::FieldsBuilder<AchievementsManager>& b) {
  b.Field("achievementsData", &AchievementsManager::achievementsData);
  b.Field("achievementUnlockedNotification", &AchievementsManager::achievementUnlockedNotification);
}

void AchievementsManager::OnCreate() {
  // A scene can bring its own manager while an earlier one lives on. The newcomer removes itself,
  // and the live one keeps its progress, checks for a new day and picks up the new scene's panel
  // and button. An instance that is already being destroyed does not count as live.
  if (AchievementsManager* live = Instance.get(); live && live != this && !live->isDestroying()) {
    engine::Destroy(&object());
    live->SetupCategories();
    live->TakeSceneScreens();
    return;
  }
  Instance = this;
  if (AchievementData* data = achievementsData.get()) {
    achievements = data->achievements;
    dayLastRefresh = data->dayLastRefresh;
    dailyAchievementsIDs = data->dailyAchievementsIDs;
  } else {
    engine::Log::Error("AchievementsManager: no achievement data; every report is ignored");
  }
  engine::KeepAcrossLoads(&object());
  TakeSceneScreens();
  // A save killed before its rename leaves its temporary behind; the file itself is then still the old one.
  engine::Files::RemoveStaleTemporary(FilePath());
  // Loading has to come before the categories: the draw compares today with the saved day, and
  // without it each launch could reset the dailies and draw new ones.
  LoadProgress();
  SetupCategories();
}

void AchievementsManager::OnDestroy() {
  // A surplus manager that destroys itself must not clear the instance of the live one.
  if (Instance.get() == this) Instance = nullptr;
}

void AchievementsManager::OnApplicationPause(bool paused) {
  // A phone often ends a paused game without telling it: what was reached below a step goal is kept here.
  if (paused) SaveProgress();
}

void AchievementsManager::OnApplicationQuit() {
  SaveProgress();
}

void AchievementsManager::TakeSceneScreens() {
  // Either handle may be null in a scene without that screen, so the code that uses them checks
  // first.
  achievementPanel = engine::FindObjectOfType<AchievementsPanel>(true);
  openTabButton = engine::FindObjectOfType<AchievementsOpenTabButton>(true);
}

std::filesystem::path AchievementsManager::FilePath() const {
  // The two parts are joined as plain text, so no separator is put between them.
  return engine::Paths::PersistentDataPath().string() + kFileName;
}

AchievementsManager::Achievement* AchievementsManager::Find(std::string_view ID) {
  // Searches the whole list, including dailies that are not drawn today, which a report cannot
  // reach. With duplicate IDs the first one wins.
  for (Achievement& a : achievements)
    if (a.ID == ID) return &a;
  return nullptr;
}

void AchievementsManager::Report(std::string_view ID, int progressAdded) {
  // Without a live manager the report is dropped; it is not kept for later.
  if (AchievementsManager* manager = Instance.get()) manager->AddAchievementProgress(ID, progressAdded);
}

// ---- reports ----

void AchievementsManager::AddAchievementProgress(std::string_view ID, int progressAdded) {
  try {
    // Repeated reports for the same ID skip the search. SetupCategories clears this cache, because
    // it may point at a daily that has been replaced.
    Achievement* achievement = cachedAchievement && cachedAchievement->ID == ID ? cachedAchievement : nullptr;
    if (achievement == nullptr) {
      auto it = std::find_if(completableAchievements.begin(), completableAchievements.end(),
                             [&](const Achievement* a) { return a->ID == ID; });
      if (it != completableAchievements.end()) achievement = *it;
    }
    // Unknown IDs, dailies not drawn today and finished achievements end here without a message.
    if (achievement == nullptr || achievement->unlocked) return;
    cachedAchievement = achievement;
    achievement->currentProgress += progressAdded;
    // The current step moves on when it is collected, not when its goal is reached. With goals 5
    // and 10 and the first step uncollected, a progress of 7 is still measured against 5.
    const Step& step = achievement->CurrentStep();
    // Only a report that lands exactly on the goal shows the banner; the step is claimable either way.
    if (achievement->currentProgress == step.goal) ShowNotification(*achievement);
    // Progress below the step goal stays in memory without a file write for each report; it
    // reaches the file with the next save, at the latest on a pause or a regular quit.
    if (achievement->currentProgress < step.goal) return;
    if (achievement->currentProgress >= achievement->goalProgress) {
      // Caps an overshoot: with a goal of 50, a report of 3 at 49 gives 52, which is stored as 50.
      // From then on the achievement takes no more reports.
      achievement->currentProgress = achievement->goalProgress;
      UnlockAchievement(*achievement);
      // The nested report may move the cache to another achievement, but the local pointer here
      // still names the finished one.
      if (achievement->IsCompleteDaily()) AddAchievementProgress(kDailiesCompleted, 1);
    }
    if (!SaveProgress()) engine::Log::Error(kReportError + std::string(ID));
  } catch (const std::exception& e) {
    engine::Log::Error(kReportError + std::string(ID) + " (" + e.what() + ")");
  }
}

void AchievementsManager::UnlockAchievement(Achievement& achievement) {
  // Says that the whole goal is reached, not that the rewards are collected: the steps keep their
  // own marks and can still be claimed.
  achievement.unlocked = true;
}

void AchievementsManager::ResetAchievement(Achievement& achievement) {
  achievement.currentProgress = 0;
  achievement.unlocked = false;
  for (Step& step : achievement.steps) step.collected = false;
}

void AchievementsManager::ResetAchievements() {
  if (AchievementData* data = achievementsData.get())
    for (Achievement& achievement : data->achievements) ResetAchievement(achievement);
  SaveProgress();
}

void AchievementsManager::ShowNotification(Achievement& achievement) {
  if (AchievementNotification* banner = achievementUnlockedNotification.get())
    banner->AddToQueue(achievement);
  // The button is refreshed even if there is no banner to show.
  if (AchievementsOpenTabButton* button = openTabButton.get()) button->UpdateNotification();
}

int AchievementsManager::GetClaimableCount() const {
  return static_cast<int>(
      std::count_if(completableAchievements.begin(), completableAchievements.end(), [](const Achievement* a) {
        // An achievement counts once, however many goals it has passed. With goals 5, 10 and 20, a
        // progress of 12 and nothing collected it adds 1, and it adds 1 again after the first step
        // is collected. The collected check leaves out finished ones, whose current step stays the
        // last.
        const Step& step = a->CurrentStep();
        return a->currentProgress >= step.goal && !step.collected;
      }));
}

// ---- collecting ----

bool AchievementsManager::CollectStep(Step& step, engine::Object* rewardTransform, Achievement& achievement) {
  // The claim control hides itself on a press, but a second call must never grant the step twice.
  if (&step != &achievement.CurrentStep() || step.collected || achievement.currentProgress < step.goal) {
    // Refuses a step that is not the current one, is already collected or is not reached yet. The
    // first test compares addresses, so callers must pass the step inside the working copy, not a
    // copy of it.
    engine::Log::Warning("AchievementsManager: the step of " + achievement.ID + " cannot be collected now");
    return false;
  }
  // The reward comes before the mark, so a grant that fails leaves the step open to be collected
  // later.
  if (!GrantReward(step.reward, rewardTransform, achievement)) return false;
  step.collected = true;
  SaveProgress();
  // The claimable count depends on the mark set above, so the button is refreshed after it.
  if (AchievementsOpenTabButton* button = openTabButton.get()) button->UpdateNotification();
  // The COMPLETE daily is left out, so that collecting it does not count as collecting one of the
  // other dailies.
  if (achievement.category == Category::Daily && achievement.difficulty != Difficulty::COMPLETE)
    AddAchievementProgress(kDailiesCollected, 1);
  // The panel is set up after the extra daily report, so that it can show that progress as well.
  if (AchievementsPanel* panel = achievementPanel.get()) panel->Setup();
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSuccess();
  if (AudioManager* sounds = AudioManager::Instance.get()) sounds->PlayButtonUpgradeSound();
  return true;
}

bool AchievementsManager::GrantReward(const Reward& reward, engine::Object* rewardTransform,
                                      const Achievement& achievement) {
  // The result tells CollectStep whether the step may be marked as collected.
  switch (reward.type) {
    case Reward::Type::Gems:
    case Reward::Type::Gold: {
      CurrencyManager* wallet = CurrencyManager::Instance.get();
      if (wallet == nullptr) {
        engine::Log::Error("AchievementsManager: no wallet in this scene; the step of " + achievement.ID +
                           " stays to collect");
        return false;
      }
      // Gems are booked as hard currency and gold as soft currency; the reward's object is passed
      // on as the place where the icons start.
      wallet->AddCurrency(reward.amount, 0.0f,
                          reward.type == Reward::Type::Gems ? CurrencyType::Hard : CurrencyType::Soft, false,
                          rewardTransform, true);
      return true;
    }
    case Reward::Type::Key:
      GoldRoomKeys::Add(reward.amount);
      return true;
    case Reward::Type::Cards:
      // The reward names a unit and an amount, but no grant is defined for it: collecting only marks it.
      return true;
    case Reward::Type::Lootbox:
    case Reward::Type::Blister:
      // Packs and boxes open on the spot through their opening show, which this build does not have yet.
      engine::Log::Error("AchievementsManager: the pack reward of " + achievement.ID +
                         " cannot be opened in this build; the step stays to collect");
      return false;
  }
  // Reached just for a type value outside the enum; the step then stays uncollected.
  return false;
}

// ---- categories and the daily draw ----

void AchievementsManager::SetupCategories() {
  // A report must not reach an achievement that is no longer among today's.
  cachedAchievement = nullptr;
  // This runs again for each scene that brings a manager, so the lists are emptied before they are
  // filled.
  completableAchievements.clear();
  allTimeAchievements.clear();
  eventAchievements.clear();
  dailyAchievements.clear();
  std::vector<Achievement*> dailies;
  for (Achievement& a : achievements) {
    if (a.category == Category::AllTime) allTimeAchievements.push_back(&a);
    if (a.category == Category::Event) eventAchievements.push_back(&a);
    if (a.category == Category::Daily) dailies.push_back(&a);
  }

  const int today = Today();
  // An empty ID list forces a draw even when the day matches, as with a state in which nothing has
  // been drawn yet.
  const bool draw = today != dayLastRefresh || dailyAchievementsIDs.empty();
  if (draw) {
    dayLastRefresh = today;
    // Resets the whole daily pool before the draw, including the COMPLETE goal, so whichever goals
    // come up start at 0 with uncollected steps.
    for (Achievement* daily : dailies) ResetAchievement(*daily);
    dailyAchievementsIDs.clear();
    // After the shuffle, taking the first match of each difficulty is a random pick. The fixed
    // order of the loop keeps the IDs as Short, Medium, Long.
    Extender::Shuffle(dailies);
    for (Difficulty difficulty : {Difficulty::Short, Difficulty::Medium, Difficulty::Long}) {
      auto it = std::find_if(dailies.begin(), dailies.end(),
                             [&](const Achievement* a) { return a->difficulty == difficulty; });
      if (it != dailies.end()) {
        dailyAchievementsIDs.push_back((*it)->ID);
      } else {
        engine::Log::Error(std::string("AchievementsManager: no daily goal of difficulty ") +
                           DifficultyName(difficulty) + " to draw");
      }
    }
  }

  // Fresh and loaded IDs take the same path from here, so a relaunch on the same day rebuilds the
  // same list in the same order.
  for (const std::string& id : dailyAchievementsIDs) {
    if (Achievement* a = Find(id)) {
      dailyAchievements.push_back(a);
    } else if (!dailies.empty()) {
      dailyAchievements.push_back(dailies.front());
    }
  }
  // The COMPLETE goal is not part of the draw and has no saved ID of its own; it is added behind
  // the drawn ones each time.
  auto complete = std::find_if(dailies.begin(), dailies.end(),
                               [](const Achievement* a) { return a->difficulty == Difficulty::COMPLETE; });
  if (complete != dailies.end()) dailyAchievements.push_back(*complete);

  // Reports search in this order and take the first matching ID: all-time, event, then today's
  // dailies.
  completableAchievements = allTimeAchievements;
  completableAchievements.insert(completableAchievements.end(), eventAchievements.begin(),
                                 eventAchievements.end());
  completableAchievements.insert(completableAchievements.end(), dailyAchievements.begin(),
                                 dailyAchievements.end());

  // Saved at once, so that a relaunch on the same day finds the same dailies.
  if (draw) SaveProgress();
}

// ---- the file ----

AchievementsSaveData AchievementsManager::Gather() const {
  AchievementsSaveData data;
  data.achievements.reserve(achievements.size());
  // Writes an entry for each achievement in the working copy, drawn or not. Goals, texts and
  // rewards are left out, as they come from the asset at the next start.
  for (const Achievement& a : achievements) {
    AchievementsSaveData::Achievement& entry = data.achievements.emplace_back();
    entry.ID = a.ID;
    entry.currentProgress = a.currentProgress;
    for (const Step& step : a.steps) entry.steps.push_back({step.collected});
  }
  data.dayLastRefresh = dayLastRefresh;
  data.dailyAchievementsIDs = dailyAchievementsIDs;
  return data;
}

void AchievementsManager::Apply(const AchievementsSaveData& data) {
  for (const AchievementsSaveData::Achievement& entry : data.achievements) {
    // Entries are matched by ID, so the asset may be reordered between runs. A saved entry without
    // a match is skipped and is gone from the file after the next save, while an achievement
    // without an entry keeps the asset's values.
    Achievement* a = Find(entry.ID);
    if (a == nullptr) continue;
    // If a goal has been lowered from 100 to 50, a saved progress of 80 becomes 50 and the
    // achievement counts as unlocked below.
    a->currentProgress = std::clamp(entry.currentProgress, 0, std::max(0, a->goalProgress));
    // Steps added to the asset since the save keep their own mark, and surplus saved ones are
    // ignored.
    const size_t steps = std::min(entry.steps.size(), a->steps.size());
    for (size_t i = 0; i < steps; ++i) a->steps[i].collected = entry.steps[i].collected;
    // Not stored: a finished achievement is one whose progress reached its goal.
    a->unlocked = a->currentProgress >= a->goalProgress;
  }
  dayLastRefresh = data.dayLastRefresh;
  dailyAchievementsIDs = data.dailyAchievementsIDs;
}

void AchievementsManager::LoadProgress() {
  const std::filesystem::path path = FilePath();
  if (!engine::Files::Exists(path)) {
    // Without a file the state copied from the asset is written as the first save.
    SaveProgress();
    return;
  }
  const std::optional<std::string> bytes = engine::Files::ReadAll(path);
  try {
    // An unreadable file takes the same way out as a damaged one.
    if (!bytes) throw engine::nrbf::FormatError("the file cannot be read");
    // The stream is decoded completely before Apply starts, so a format error while decoding
    // leaves the working copy untouched.
    Apply(AchievementsSaveData::Deserialize(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size())));
  } catch (const engine::nrbf::FormatError& e) {
    // Moved, not copied: the next save writes a fresh file, and no later damaged file replaces this one.
    const std::optional<std::filesystem::path> aside = engine::Files::KeepAside(path);
    engine::Log::Error("AchievementsManager: the achievements file " + path.string() + " is damaged (" +
                       e.what() + "); the achievements start afresh" +
                       (aside ? " and the file is kept as " + aside->filename().string() : std::string()));
  }
}

bool AchievementsManager::SaveProgress() {
  try {
    // The stream is built in memory first, so a failure to serialize returns false before the old
    // file is touched. A failed write is reported through the result of WriteAll.
    const std::vector<std::uint8_t> stream = Gather().Serialize();
    return engine::Files::WriteAll(
        FilePath(), std::string_view(reinterpret_cast<const char*>(stream.data()), stream.size()));
  } catch (const engine::nrbf::FormatError& e) {
    engine::Log::Error(std::string("AchievementsManager: the achievements cannot be saved: ") + e.what());
    return false;
  }
}

void AchievementsManager::UpdateDisplay() {
  if (AchievementsPanel* panel = achievementPanel.get()) panel->Setup();
}

}  // namespace game
