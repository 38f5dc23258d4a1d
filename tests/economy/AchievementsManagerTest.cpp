// Achievements: progress kept through the file across relaunches (and a damaged file kept aside), the daily
// draw per day of the year, collecting a step once, the complete-all daily, the banner queue and the reports
// the wallet makes.
#include "economy/AchievementsManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/AchievementNotification.h"
#include "economy/AchievementsPanel.h"
#include "economy/CurrencyManager.h"
#include "engine/kernel/Files.h"
#include "engine/kernel/Find.h"
#include "engine/math/Random.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameManager.h"
#include "support/TestWorld.h"

namespace {

using game::AchievementData;
using game::AchievementsManager;
using game::ZqPlayerPrefs;
using Achievement = AchievementData::Achievement;
using Category = Achievement::Category;
using Difficulty = Achievement::Difficulty;
using RewardType = Achievement::Reward::Type;

// Tests the achievements manager against a small list whose goals and rewards are fixed here. Step
// and Make build the list, Wake gives it to a manager in the current world, and Restart does the
// same in a new world over the same folder, so whatever survives has come from disk. The tests
// report progress by id, claim steps, and compare the live achievements with the file as Saved
// reads it back. The clock and the random seed are set by hand where the daily draw matters.
Achievement::Step Step(int goal, RewardType type = RewardType::Gems, int amount = 5) {
  Achievement::Step step;
  step.goal = goal;
  step.reward.type = type;
  step.reward.amount = amount;
  return step;
}

// The id doubles as title and description, so a failing text points straight at its achievement.
// Difficulty matters for the daily draw only.
Achievement Make(const char* id, Category category, std::vector<Achievement::Step> steps,
                 Difficulty difficulty = Difficulty::Short) {
  Achievement a;
  a.ID = a.title = a.description = id;
  a.category = category;
  a.difficulty = difficulty;
  a.steps = std::move(steps);
  // The whole goal is the last step's, 20 for KILLS, so the steps must be in rising order and must
  // not be empty.
  a.goalProgress = a.steps.back().goal;
  return a;
}

class AchievementsManagerTest : public testing_support::WorldTest {
 protected:
  AchievementsManagerTest() { ZqPlayerPrefs::ClearCaches(); }
  ~AchievementsManagerTest() override {
    ZqPlayerPrefs::ClearCaches();
    // The game mode is static and the wallet test changes it; resetting it here covers a test that
    // stops halfway.
    game::GameManager::gameMode = game::GameMode::Normal;
  }

  // The designers' list of these tests: all-time, event and daily achievements.
  static std::vector<Achievement> Designers() {
    // KILLS has to stay first, because the collecting test looks for it at index 0 of the saved
    // file. Its three steps pay in three kinds: 5 gems, 100 gold, 3 keys.
    std::vector<Achievement> list = {
        Make("KILLS", Category::AllTime,
             {Step(5), Step(10, RewardType::Gold, 100), Step(20, RewardType::Key, 3)}),
        Make("ROOMS", Category::AllTime, {Step(3)}),
        Make("DAILY_ACHIEVEMENTS_COMPLETED", Category::AllTime, {Step(1), Step(5)}),
        Make("EVENT_RUNS", Category::Event, {Step(1)}),
        Make("DAYLIES_COMPLETE_DAILY", Category::Daily, {Step(3)}, Difficulty::COMPLETE),
    };
    // Each difficulty has more candidates than the one that is drawn, so a new draw can differ
    // from the last.
    for (const char* id : {"S1", "S2", "S3", "S4"})
      list.push_back(Make(id, Category::Daily, {Step(2)}, Difficulty::Short));
    for (const char* id : {"M1", "M2"})
      list.push_back(Make(id, Category::Daily, {Step(2)}, Difficulty::Medium));
    for (const char* id : {"L1", "L2"})
      list.push_back(Make(id, Category::Daily, {Step(2)}, Difficulty::Long));
    return list;
  }

  // A manager waking in the current world, as a scene would bring it.
  AchievementsManager* Wake(std::vector<Achievement> list = Designers()) {
    auto data = std::make_unique<AchievementData>();
    data->achievements = std::move(list);
    // Taken before the move below, which empties the owning pointer.
    AchievementData* asset = data.get();
    // The world owns the asset from here on and keeps the manager's plain pointer valid. The
    // number of assets in the key gives each call an entry of its own.
    world().assets()["Achievements" + std::to_string(world().assets().size())] = std::move(data);
    engine::Object* object = engine::Object::Create("AchievementsManager");
    // Inactive while it is put together, so the manager does not wake before it has its data;
    // activating it below is what starts it.
    object->SetActive(false);
    auto* manager = object->AddComponent<AchievementsManager>();
    manager->achievementsData = asset;
    object->SetActive(true);
    Frames(1);
    // When the world already holds a manager, this second one gives way to it and the pointer must
    // not be used.
    return manager;
  }

  // A relaunch: a new world over the same data folder (no quit step: a killed app never gets one), with
  // the random source of that launch.
  AchievementsManager* Restart(uint64_t seed = 0x5EED) {
    // Ends the old world, so pointers to its manager and achievements are void afterwards. Callers
    // take the returned manager and look their achievements up again.
    Relaunch();
    // Drops the values held in memory, so they are read again as after a real launch.
    ZqPlayerPrefs::ClearCaches();
    engine::Random::InitState(seed);
    return Wake();
  }

  // Claims and currency reports need a wallet in the world; tests that pay out rewards call this
  // before waking the manager.
  game::CurrencyManager* Wallet() {
    engine::Object* object = engine::Object::Create("Wallet");
    return object->AddComponent<game::CurrencyManager>();
  }

  std::filesystem::path File() const { return dataDir() / "Achievements.dat"; }
  // Reads the file anew on each call, so a check sees what is on disk at that moment and not the
  // manager's memory.
  game::AchievementsSaveData Saved() const {
    const auto bytes = engine::Files::ReadAll(File());
    EXPECT_TRUE(bytes);
    return game::AchievementsSaveData::Deserialize(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
  }
  int SavedProgress(const std::string& id) const {
    // The range names a member of the temporary directly, which keeps the whole record alive for
    // the length of the loop.
    for (const auto& entry : Saved().achievements)
      if (entry.ID == id) return entry.currentProgress;
    // -1 tells an id the file lacks from one saved with no progress.
    return -1;
  }
  void SetDay(int year, int month, int day) {
    // Noon keeps the time well away from a change of day, so a test moves to another day only by
    // setting it.
    clock().SetLocal(engine::DateTime(year, month, day, 12, 0, 0));
  }
  static std::vector<std::string> Ids(const std::vector<Achievement*>& list) {
    std::vector<std::string> ids;
    for (const Achievement* a : list) ids.push_back(a->ID);
    return ids;
  }
};

TEST_F(AchievementsManagerTest, ProgressAndFinishedAchievementsSurviveARelaunchThroughTheFile) {
  AchievementsManager* manager = Wake();
  ASSERT_TRUE(engine::Files::Exists(File())) << "the first start writes the file from the asset";
  manager->AddAchievementProgress("KILLS", 3);
  EXPECT_EQ(SavedProgress("KILLS"), 0) << "progress below a step goal waits for the next save";
  world().SetApplicationPaused(true);  // the app goes to the background, where it may be killed
  EXPECT_EQ(SavedProgress("KILLS"), 3);
  world().SetApplicationPaused(false);
  // 3 + 4 = 7 passes the first goal of 5, and that makes the manager save without waiting for a
  // pause.
  manager->AddAchievementProgress("KILLS", 4);
  EXPECT_EQ(SavedProgress("KILLS"), 7) << "a report that passes a step goal saves";
  manager->AddAchievementProgress("ROOMS", 7);
  EXPECT_EQ(manager->Find("ROOMS")->currentProgress, 3) << "an overshoot stops at the goal";
  EXPECT_TRUE(manager->Find("ROOMS")->unlocked);

  // No pause or save comes before this, so the finished ROOMS must already have reached the file
  // through its own report.
  manager = Restart();
  EXPECT_EQ(manager->Find("KILLS")->currentProgress, 7);
  EXPECT_FALSE(manager->Find("KILLS")->unlocked);
  EXPECT_EQ(manager->Find("ROOMS")->currentProgress, 3);
  EXPECT_TRUE(manager->Find("ROOMS")->unlocked) << "a finished achievement stays finished";
  manager->AddAchievementProgress("ROOMS", 1);
  EXPECT_EQ(manager->Find("ROOMS")->currentProgress, 3);
  EXPECT_EQ(manager->GetClaimableCount(), 2) << "KILLS' first step and ROOMS' only step";
}

TEST_F(AchievementsManagerTest, AFileOfAnOlderAssetIsMatchedByIdAndStepPosition) {
  // A file that fits the asset badly: KILLS is beyond its goal and one step short, GONE is not in
  // the asset, and ROOMS is negative with a step too many.
  game::AchievementsSaveData old;
  old.achievements = {
      {"KILLS", 99, {{true}, {true}}}, {"GONE", 4, {{false}}}, {"ROOMS", -5, {{true}, {true}}}};
  old.dayLastRefresh = 1;
  const auto stream = old.Serialize();
  // Has to be in place before the manager wakes, since it loads the file then.
  ASSERT_TRUE(engine::Files::WriteAll(File(), std::string(stream.begin(), stream.end())));
  AchievementsManager* manager = Wake();
  const Achievement& kills = *manager->Find("KILLS");
  EXPECT_EQ(kills.currentProgress, 20) << "cut to the goal";
  EXPECT_TRUE(kills.unlocked);
  EXPECT_TRUE(kills.steps[0].collected && kills.steps[1].collected);
  EXPECT_FALSE(kills.steps[2].collected) << "a step the file does not know stays to collect";
  // The negative value is raised to zero, and the second saved step, which has no counterpart,
  // does no harm.
  EXPECT_EQ(manager->Find("ROOMS")->currentProgress, 0);
  // The file is written from the asset's list, so an entry without an achievement drops out at the
  // first save.
  manager->SaveProgress();
  for (const auto& entry : Saved().achievements) EXPECT_NE(entry.ID, "GONE");
}

TEST_F(AchievementsManagerTest, ADamagedFileIsKeptAsideAndTheAchievementsStartAfresh) {
  // A complete, valid stream of another record type: it reads as a stream but must still not be
  // taken for achievements.
  const std::vector<std::uint8_t> otherRecord = game::GameData().Serialize();
  std::vector<std::uint8_t> truncated = [] {
    game::AchievementsSaveData data;
    data.achievements = {{"KILLS", 8, {{true}}}};
    return data.Serialize();
  }();
  // Half of a good stream, as a write that was cut short would leave it.
  truncated.resize(truncated.size() / 2);
  const std::vector<std::string> damaged = {"not a stream", std::string(truncated.begin(), truncated.end()),
                                            std::string(otherRecord.begin(), otherRecord.end())};
  for (size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE(i);
    if (i > 0) clock().Advance(engine::TimeSpan::FromSeconds(1));  // a name of its own for each kept copy
    ASSERT_TRUE(engine::Files::WriteAll(File(), damaged[i]));
    // Each round has to log its own error; one left from the round before would satisfy the check.
    log().Clear();
    AchievementsManager* manager = i == 0 ? Wake() : Restart();
    EXPECT_EQ(testing_support::KeptAside(File()).size(), i + 1) << "no damaged copy is ever lost";
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "is damaged"));
    EXPECT_EQ(manager->Find("KILLS")->currentProgress, 0);
    // Reaches the first step exactly, so the new file is written at once and can be read on the
    // next line.
    manager->AddAchievementProgress("KILLS", 5);
    EXPECT_EQ(SavedProgress("KILLS"), 5) << "reports count again and reach a fresh file";
  }
}

TEST_F(AchievementsManagerTest, TheDailiesAreDrawnOncePerDayOfTheYear) {
  SetDay(2024, 3, 1);
  AchievementsManager* manager = Wake();
  const std::vector<std::string> drawn = Ids(manager->dailyAchievements);
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(manager->Find(drawn[0])->difficulty, Difficulty::Short);
  EXPECT_EQ(manager->Find(drawn[1])->difficulty, Difficulty::Medium);
  EXPECT_EQ(manager->Find(drawn[2])->difficulty, Difficulty::Long);
  EXPECT_EQ(drawn[3], "DAYLIES_COMPLETE_DAILY");
  // 1 of 2 reaches no step and is not saved by itself; the pause below is what writes it.
  manager->AddAchievementProgress(drawn[0], 1);
  manager->AddAchievementProgress("S1", 0);  // whatever was not drawn is ignored
  world().SetApplicationPaused(true);

  manager = Restart();
  EXPECT_EQ(Ids(manager->dailyAchievements), drawn) << "a relaunch that day keeps the same three";
  EXPECT_EQ(manager->Find(drawn[0])->currentProgress, 1);

  SetDay(2025, 3, 1);  // the same day of the year, a year later
  manager = Restart();
  EXPECT_EQ(Ids(manager->dailyAchievements), drawn);

  std::set<std::string> shorts;
  for (int day = 2; day <= 6; ++day) {
    SetDay(2025, 3, day);
    // The day doubles as the seed, so each draw differs from the next yet comes out the same in
    // every test run.
    manager = Restart(static_cast<uint64_t>(day));
    // The first draw's progress of 1 was saved and reloaded above, so a zero here shows a real
    // reset.
    EXPECT_EQ(manager->Find(drawn[0])->currentProgress, 0) << "yesterday's dailies start again";
    EXPECT_EQ(SavedProgress(drawn[0]), 0) << "the draw is saved at once";
    shorts.insert(manager->dailyAchievements[0]->ID);
  }
  // Five draws from four candidates; one change is enough, as neighbouring days may well draw the
  // same one.
  EXPECT_GT(shorts.size(), 1u) << "each day draws afresh";
}

TEST_F(AchievementsManagerTest, ALaterSceneHandsItsPanelToTheFirstManagerAndRedrawsAfterMidnight) {
  SetDay(2024, 3, 1);
  AchievementsManager* manager = Wake();
  Achievement* daily = manager->dailyAchievements[0];
  manager->AddAchievementProgress(daily->ID, 1);
  // The manager remembers the achievement it last reported on. The test needs that shortcut
  // filled, to see it dropped when the day changes.
  ASSERT_EQ(manager->cachedAchievement, daily);

  SetDay(2024, 3, 2);
  engine::Object* next = engine::Object::Create("NextScenePanel");
  // The panel stays inactive throughout, so the manager has to find it without its ever having
  // woken.
  next->SetActive(false);
  auto* panel = next->AddComponent<game::AchievementsPanel>();
  // The result is dropped on purpose: this manager gives way to the first one.
  Wake();  // the next scene brings its own manager
  Frames(1);
  EXPECT_EQ(engine::FindObjectsOfType<AchievementsManager>().size(), 1u);
  EXPECT_EQ(AchievementsManager::Instance.get(), manager);
  EXPECT_EQ(manager->achievementPanel.get(), panel);
  // The pointer from before the change still holds, because the reset works on the same object.
  EXPECT_EQ(daily->currentProgress, 0) << "yesterday's dailies start again";
  EXPECT_EQ(manager->cachedAchievement, nullptr) << "a report must not reach a daily of yesterday";
}

TEST_F(AchievementsManagerTest, AStepIsCollectedOnceAndGrantsItsReward) {
  game::CurrencyManager* wallet = Wallet();
  AchievementsManager* manager = Wake();
  Achievement& kills = *manager->Find("KILLS");
  EXPECT_FALSE(manager->CollectStep(kills.CurrentStep(), nullptr, kills)) << "not reached yet";
  // One report reaches all three goals, but the steps are still claimed one by one.
  manager->AddAchievementProgress("KILLS", 20);
  const int gems = wallet->totalHardCurrency;
  EXPECT_TRUE(manager->CollectStep(kills.CurrentStep(), nullptr, kills));
  EXPECT_EQ(wallet->totalHardCurrency, gems + 5);
  EXPECT_TRUE(kills.steps[0].collected);
  EXPECT_TRUE(Saved().achievements[0].steps[0].collected);
  // Names the first step outright, since CurrentStep has moved on to the second by now.
  EXPECT_FALSE(manager->CollectStep(kills.steps[0], nullptr, kills)) << "a second claim of the step";
  EXPECT_EQ(wallet->totalHardCurrency, gems + 5);

  const int gold = wallet->totalCurrency;
  EXPECT_TRUE(manager->CollectStep(kills.CurrentStep(), nullptr, kills));
  EXPECT_EQ(wallet->totalCurrency, gold + 100);
  // With 2 keys in hand a reward of 3 would make 5; the expected 3 is the limit.
  ZqPlayerPrefs::SetInt("KEY_GoldRoomKeys", 2);
  EXPECT_TRUE(manager->CollectStep(kills.CurrentStep(), nullptr, kills));
  EXPECT_EQ(ZqPlayerPrefs::GetInt("KEY_GoldRoomKeys", 0), 3)
      << "2 keys and 3 more leave the most a player holds";
  EXPECT_EQ(ZqPlayerPrefs::GetInt("Key_PreviousKeysAmount", 0), 3);
  // CurrentStep still gives a step after the last claim, so it is CollectStep that has to refuse.
  EXPECT_FALSE(manager->CollectStep(kills.CurrentStep(), nullptr, kills)) << "every step is behind";
  EXPECT_EQ(ZqPlayerPrefs::GetInt("KEY_GoldRoomKeys", 0), 3);
  EXPECT_EQ(manager->GetClaimableCount(), 0);
}

TEST_F(AchievementsManagerTest, CollectingTheDailiesCompletesTheCompleteAllDailyOnce) {
  // Nothing here looks at the balance, but the claims below pay out gems.
  Wallet();
  AchievementsManager* manager = Wake();
  Achievement& complete = *manager->Find("DAYLIES_COMPLETE_DAILY");
  // The first three places hold the drawn dailies; the fourth is the complete-all daily itself.
  for (int i = 0; i < 3; ++i) {
    Achievement& daily = *manager->dailyAchievements[static_cast<size_t>(i)];
    manager->AddAchievementProgress(daily.ID, 2);
    ASSERT_TRUE(manager->CollectStep(daily.CurrentStep(), nullptr, daily));
    EXPECT_EQ(complete.currentProgress, i + 1);
  }
  EXPECT_TRUE(complete.unlocked);
  // The third claim fills the complete-all daily, and that in turn counts one finished day.
  EXPECT_EQ(manager->Find("DAILY_ACHIEVEMENTS_COMPLETED")->currentProgress, 1);
  ASSERT_TRUE(manager->CollectStep(complete.CurrentStep(), nullptr, complete));
  EXPECT_EQ(manager->Find("DAILY_ACHIEVEMENTS_COMPLETED")->currentProgress, 1)
      << "its own step reports nothing";

  manager = Restart();
  Achievement& again = *manager->dailyAchievements[0];
  EXPECT_TRUE(again.steps[0].collected);
  // The daily was already full before the relaunch, so one more report must not count as filling
  // it again.
  manager->AddAchievementProgress("DAYLIES_COMPLETE_DAILY", 1);
  EXPECT_EQ(manager->Find("DAILY_ACHIEVEMENTS_COMPLETED")->currentProgress, 1)
      << "a relaunch the same day does not complete the day a second time";
}

TEST_F(AchievementsManagerTest, BannersShowOneAtATimeForFourSeconds) {
  AchievementsManager* manager = Wake();
  engine::Object* bannerObject = engine::Object::Create("Banner", &manager->object());
  auto* rect = bannerObject->AddComponent<engine::RectTransform>();
  // The height sets the positions below: the banner waits at y 200, its full height above the
  // edge, and rests at -100, half its height below.
  rect->sizeDelta = {900, 200};
  auto* banner = bannerObject->AddComponent<game::AchievementNotification>();
  manager->achievementUnlockedNotification = banner;
  EXPECT_FALSE(bannerObject->activeSelf());

  manager->AddAchievementProgress("KILLS", 4);
  EXPECT_FALSE(bannerObject->activeSelf()) << "below the goal";
  // 4 + 1 lands exactly on the first goal of 5, which is what brings the banner up.
  manager->AddAchievementProgress("KILLS", 1);
  manager->AddAchievementProgress("ROOMS", 3);
  manager->AddAchievementProgress("EVENT_RUNS", 2);  // past its goal in one report: claimable, no banner
  EXPECT_EQ(manager->GetClaimableCount(), 3);
  EXPECT_TRUE(bannerObject->activeSelf());
  EXPECT_EQ(banner->achievement->ID, "KILLS");
  // KILLS is on show and no longer queued; ROOMS alone is waiting.
  EXPECT_EQ(banner->achievementQueue.size(), 1u);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 200.0f) << "it starts above the top edge";

  // Adding a half rounds to the nearest frame, because the cast alone would cut a product just
  // under a whole number. 3.8 s becomes 228 frames.
  auto secondsLater = [&](double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); };
  secondsLater(0.5);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -100.0f);
  secondsLater(3.8);  // 4.3 s in: still shown
  EXPECT_EQ(banner->achievement->ID, "KILLS");
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -100.0f);
  secondsLater(0.4);  // 4.7 s in: the second one has taken its place
  EXPECT_EQ(banner->achievement->ID, "ROOMS");
  EXPECT_TRUE(banner->achievementQueue.empty());
  EXPECT_TRUE(bannerObject->activeSelf());
  // Enough for the second banner's whole stay and its way out, after which the empty queue leaves
  // the object inactive.
  secondsLater(4.7);
  EXPECT_FALSE(bannerObject->activeSelf());
}

TEST_F(AchievementsManagerTest, TheWalletReportsWhatItGrantsAndSpends) {
  std::vector<Achievement> list;
  for (const char* id : {"GOLD_COLLECTED", "GOLD_COLLECTED_ALLTIME", "GOLD_COLLECTED_GOLDROOM",
                         "GEMS_COLLECTED_GOLDROOM", "GOLD_SPENT_ALLTIME", "GOLD_SPENT_INGAME_DAILY",
                         "GEMS_SPENT_ALLTIME", "GOLD_MULTIPLIER_USED_ALLTIME"})
    list.push_back(Make(id, Category::AllTime, {Step(100000)}));
  game::CurrencyManager* wallet = Wallet();
  AchievementsManager* manager = Wake(list);
  auto progress = [&](const char* id) { return manager->Find(id)->currentProgress; };

  // The last argument says whether the amount is reported: these 300 count, the 40 below reach the
  // wallet but no achievement.
  wallet->AddCurrency(300, 0, game::CurrencyType::Soft, false, nullptr, true);
  wallet->AddCurrency(40, 0, game::CurrencyType::Soft, false, nullptr, false);
  wallet->AddCurrency(7, 0, game::CurrencyType::Hard, false, nullptr, true);
  EXPECT_EQ(progress("GOLD_COLLECTED"), 300);
  EXPECT_EQ(progress("GOLD_COLLECTED_ALLTIME"), 300);
  EXPECT_EQ(progress("GOLD_COLLECTED_GOLDROOM"), 0);
  EXPECT_EQ(progress("GEMS_COLLECTED_GOLDROOM"), 0);
  // From here on the mode decides: both grants pass false as their last argument and still count.
  game::GameManager::gameMode = game::GameMode::GoldRoom;
  wallet->AddCurrency(50, 0, game::CurrencyType::Soft, false, nullptr, false);
  wallet->AddCurrency(3, 0, game::CurrencyType::Hard, false, nullptr, false);
  game::GameManager::gameMode = game::GameMode::Normal;
  EXPECT_EQ(progress("GOLD_COLLECTED_GOLDROOM"), 50) << "the gold room counts whatever the caller says";
  EXPECT_EQ(progress("GEMS_COLLECTED_GOLDROOM"), 3);

  // Here the last argument is false, so the spend counts as a use but its 100 gold stay out of the
  // amounts spent.
  EXPECT_TRUE(wallet->RemoveCurrency(100, game::CurrencyType::Soft, false));
  EXPECT_EQ(progress("GOLD_MULTIPLIER_USED_ALLTIME"), 1) << "every gold spend counts once";
  EXPECT_EQ(progress("GOLD_SPENT_ALLTIME"), 0);
  EXPECT_TRUE(wallet->RemoveCurrency(90, game::CurrencyType::Soft, true));
  // Far more than the few hundred gold granted above, so the wallet refuses it and no counter may
  // move.
  EXPECT_FALSE(wallet->RemoveCurrency(100000, game::CurrencyType::Soft, true));
  EXPECT_TRUE(wallet->RemoveCurrency(6, game::CurrencyType::Hard, true));
  EXPECT_EQ(progress("GOLD_MULTIPLIER_USED_ALLTIME"), 2) << "a refused spend counts nothing";
  // Only the 90 spent with the last argument true; the earlier 100 and the refused 100000 are not
  // in it.
  EXPECT_EQ(progress("GOLD_SPENT_ALLTIME"), 90);
  EXPECT_EQ(progress("GOLD_SPENT_INGAME_DAILY"), 90);
  EXPECT_EQ(progress("GEMS_SPENT_ALLTIME"), 6);
}

}  // namespace
