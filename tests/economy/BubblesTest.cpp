// The menu's reward bubbles, in the shipped menu scene: when a spawn attempt makes one, one at a time, the
// video a bubble plays and the popup that grants what it holds.
#include <gtest/gtest.h>

#include <string>

#include "MenuScene.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/AchievementsManager.h"
#include "economy/BubbleManager.h"
#include "economy/BubbleRewardPopup.h"
#include "economy/BubbleScript.h"
#include "economy/CurrencyManager.h"
#include "economy/GoldRoomKeys.h"
#include "economy/RecapElementLootBox.h"
#include "engine/device/PublisherSdk.h"
#include "engine/kernel/Find.h"
#include "engine/math/Random.h"
#include "engine/ui/TextBase.h"
#include "flow/FlowFixture.h"
#include "squad/SquaddieCard.h"
#include "ui/FirstTimeUserExperienceManager.h"

namespace {

using game::BubbleManager;
using game::BubbleScript;
using game::ZqPlayerPrefs;
using Type = BubbleScript::BubbleType;

// The ad configuration belongs to the SDK and not to the fixture, so the destructor restores the
// defaults before the next test.
class BubblesTest : public flowtest::FlowTest {
 protected:
  BubblesTest() { Ads("completed"); }
  ~BubblesTest() override { engine::PublisherSdk::UseDefaults(); }

  // Sets how every ad ends from now on, with no delay for filling or for the result, so a few
  // frames are enough to see it. The outcome is pasted into the JSON as it is and must need no
  // escaping.
  static void Ads(const std::string& outcome) {
    EXPECT_TRUE(engine::PublisherSdk::ConfigureFromText(
        R"({"ads": {"fillDelaySeconds": 0, "resultDelaySeconds": 0, "outcome": ")" + outcome + R"("}})"));
  }

  // The menu of a player in world 1, its spawner set to try at once and always spawn `kind`, the bubble
  // video loaded.
  BubbleManager& Menu(Type kind) {
    economytest::PastTheTutorial(1);
    world().LoadSceneNow(1);
    Frames(2);
    // A bubble needs a loaded video, so one is requested and given a frame to arrive before the
    // spawner starts.
    engine::PublisherSdk::RequestAd("fast_mfzs");
    Frames(1);
    // The spawner is looked up after the scene load because each load brings its own. Callers that
    // use Menu in a loop must likewise take the new one.
    BubbleManager& spawner = *BubbleManager::instance;
    // Only the template of the wanted kind is left, so the spawner's choice has a single possible
    // result.
    std::erase_if(spawner.bubble, [kind](const engine::Ref<engine::Object>& t) {
      return t->GetComponent<BubbleScript>()->bubbleType != kind;
    });
    EXPECT_EQ(spawner.bubble.size(), 1u);
    // Draws run from 0 to 99, so a chance of 100 lets every attempt through. Equal bounds for the
    // time fix the wait at 0.1 seconds.
    spawner.chanceSpawn = 100.0f;
    spawner.timeSpawn = {0.1f, 0.1f};
    spawner.StartSpawn();
    return spawner;
  }
  static std::vector<BubbleScript*> Bubbles() { return engine::FindObjectsOfType<BubbleScript>(); }
  BubbleScript& WaitForBubble() {
    // Stops at the first bubble, or after 30 frames if none has come.
    for (int i = 0; i < 30 && Bubbles().empty(); ++i) Frames(1);
    Frames(1);  // it starts
    EXPECT_EQ(Bubbles().size(), 1u);
    return *Bubbles().front();
  }
  // The search includes inactive objects, because the popup is hidden until a video has been
  // watched.
  static game::BubbleRewardPopup& Popup() { return *engine::FindObjectOfType<game::BubbleRewardPopup>(true); }
  // Read from the saved preferences rather than from the wallet object, so a grant counts only
  // once it is stored.
  static int Gold() { return ZqPlayerPrefs::GetInt(game::CurrencyManager::kGoldKey, 0); }
  static int Popped() { return game::AchievementsManager::Instance->Find("POPPED_BUBBLES")->currentProgress; }
};

TEST_F(BubblesTest, ASpawnAttemptSpawnsWhenItsDrawIsAtMostTheChance) {
  BubbleManager& spawner = Menu(Type::Gold);
  // The timed attempts are stopped so that only the direct calls below can make a bubble.
  spawner.StopSpawn();
  const struct {
    float chance;
    int draw;
  } cases[] = {{0.0f, 0}, {0.0f, 1}, {40.0f, 40}, {40.0f, 41}, {99.0f, 99}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.chance) + " / " + std::to_string(c.draw));
    // A seed whose first draw in 0..99 is the one wanted.
    uint64_t seed = 1;
    for (;; ++seed) {
      engine::Random::InitState(seed);
      if (engine::Random::Range(0, 100) == c.draw) break;
    }
    // The search has used up the wanted draw, so the seed is set again. This holds only while the
    // chance is the first number SpawnBubble draws; an earlier draw there would shift every case.
    engine::Random::InitState(seed);
    spawner.chanceSpawn = c.chance;
    spawner.SpawnBubble();
    EXPECT_EQ(Bubbles().size(), c.draw <= c.chance ? 1u : 0u);
    // Only one bubble may exist at a time, so it is destroyed and a frame is run to let it go
    // before the next case.
    for (BubbleScript* b : Bubbles()) engine::Destroy(&b->object());
    Frames(1);
  }
}

TEST_F(BubblesTest, OneBubbleAtATimeAndNoneWithoutAVideo) {
  BubbleManager& spawner = Menu(Type::Gold);
  BubbleScript& bubble = WaitForBubble();
  EXPECT_FALSE(spawner.IsInvoking(BubbleManager::kSpawnBubble)) << "the spawner waits while a bubble crosses";
  EXPECT_GE(bubble.rewardAmount, 200);
  EXPECT_LE(bubble.rewardAmount, 500);
  // Runs up to 780 frames and leaves early once the bubble has gone, checking on each one that no
  // second bubble has joined it.
  for (int i = 0; i < 13 * 60 && !Bubbles().empty(); ++i) {
    Frames(1);
    ASSERT_LE(Bubbles().size(), 1u);
  }
  EXPECT_TRUE(Bubbles().empty()) << "the bubble goes when it arrives";
  EXPECT_TRUE(spawner.IsInvoking(BubbleManager::kSpawnBubble));

  // From here the attempts are made by hand, so an empty scene is the result of the call and not
  // of the timer.
  spawner.StopSpawn();
  ASSERT_TRUE(game::FirstTimeUserExperienceManager::Instance);
  game::FirstTimeUserExperienceManager::Instance->isSequenceOccuring = true;
  spawner.SpawnBubble();
  EXPECT_TRUE(Bubbles().empty()) << "none while a tutorial sequence runs";
  // The sequence flag is lowered again, otherwise it and not the missing video could be what stops
  // the next attempt.
  game::FirstTimeUserExperienceManager::Instance->isSequenceOccuring = false;

  // A fill delay of 1000 seconds keeps a replacement video from arriving during the test.
  EXPECT_TRUE(engine::PublisherSdk::ConfigureFromText(R"({"ads": {"fillDelaySeconds": 1000}})"));
  game::RUZURE::AdManager::Instance().adReady.clear();
  engine::PublisherSdk::OpenAd("fast_mfzs");  // the loaded video is used up, and no other comes
  Frames(2);
  spawner.SpawnBubble();
  EXPECT_TRUE(Bubbles().empty());
  EXPECT_EQ(log().Count("视频准备失败：fast_mfzs"), 1);
}

TEST_F(BubblesTest, AWatchedVideoShowsThePopupWhichGrantsOnceAfterTheBubbleHasGone) {
  const struct {
    Type kind;
    int keysBefore;
  } cases[] = {{Type::Gold, 0}, {Type::Gem, 0}, {Type::Key, 1}, {Type::Key, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    ZqPlayerPrefs::SetInt(game::GoldRoomKeys::kKey, c.keysBefore);
    Menu(c.kind);
    BubbleScript& bubble = WaitForBubble();
    // The amount and the balances are copied now. The bubble is gone a few frames after its video,
    // and the balances carry over from case to case, so only differences can be checked.
    const int amount = bubble.rewardAmount;
    const int gold = Gold();
    const int gems = ZqPlayerPrefs::GetInt(game::CurrencyManager::kGemsKey, 0);
    const int popped = Popped();
    bubble.ShowRewardedVideo("BUBBLE_REWARDED:CARD");
    Frames(3);
    EXPECT_TRUE(Bubbles().empty()) << "the crossing ended at once and took the bubble";
    ASSERT_TRUE(Popup().object().activeSelf());
    EXPECT_EQ(Popup().reward().rewardAmount, amount);
    Frames(40);
    // Collecting twice in a row must still grant once, which the balances and the popped count
    // below confirm.
    Popup().Collect();
    Popup().Collect();
    Frames(60);
    EXPECT_FALSE(Popup().object().activeSelf());
    EXPECT_EQ(Gold(), gold + (c.kind == Type::Gold ? amount : 0));
    EXPECT_EQ(ZqPlayerPrefs::GetInt(game::CurrencyManager::kGemsKey, 0),
              gems + (c.kind == Type::Gem ? amount : 0));
    EXPECT_EQ(game::GoldRoomKeys::Held(), c.kind == Type::Key ? std::min(3, c.keysBefore + 1) : c.keysBefore);
    EXPECT_EQ(Popped(), popped + 1);
  }
}

TEST_F(BubblesTest, ACardBubbleGivesEveryDrawnCardTheAmountItShowsAndGoesWhenNoCardCanBeDrawn) {
  Menu(Type::Card);
  BubbleScript& bubble = WaitForBubble();
  ASSERT_EQ(bubble.cardsGiven.size(), 2u) << "two of the three starters";
  const int amount = bubble.rewardAmount;
  EXPECT_EQ(bubble.amountText->text, std::to_string(amount));
  // The keys are copied while the bubble and its card list still exist.
  std::vector<std::string> keys;
  for (const auto& card : bubble.cardsGiven) keys.push_back(card->ExperienceKey());
  bubble.ShowRewardedVideo("BUBBLE_REWARDED:CARD");
  Frames(3);
  ASSERT_TRUE(Popup().object().activeSelf());
  EXPECT_EQ(Popup().recapItemInstance->countText->text, "+" + std::to_string(amount));
  Frames(40);
  Popup().Collect();
  Frames(60);
  // Each card ends at 1 + amount: it held 1 before, and the whole amount goes to each card instead
  // of being split between them.
  for (const std::string& key : keys) EXPECT_EQ(ZqPlayerPrefs::GetInt(key, 0), 1 + amount) << key;

  // More cards asked than the worlds reached hold: nothing to give.
  BubbleManager& spawner = Menu(Type::Card);
  // The template is changed before any frame runs, so the first timed attempt, 0.1 seconds away,
  // already asks for 50 cards.
  spawner.bubble.front()->GetComponent<BubbleScript>()->numberOfDifferentCards = 50;
  for (int i = 0; i < 30; ++i) Frames(1);
  EXPECT_TRUE(Bubbles().empty());
}

TEST_F(BubblesTest, AVideoNotWatchedRemovesTheBubbleAndTheSpawnerGoesOn) {
  Ads("closed");
  BubbleManager& spawner = Menu(Type::Gold);
  BubbleScript& bubble = WaitForBubble();
  const int gold = Gold();
  bubble.ShowRewardedVideo("BUBBLE_REWARDED:CARD");
  Frames(3);
  // With this spawner a new bubble may already be crossing, so an empty scene is not required. The
  // old bubble's address is only compared, never read through.
  EXPECT_TRUE(Bubbles().empty() || Bubbles().front() != &bubble);
  EXPECT_FALSE(Popup().object().activeSelf());
  // Either the next attempt is scheduled or it has already produced a bubble; both mean the
  // spawner did not stall.
  EXPECT_TRUE(spawner.IsInvoking(BubbleManager::kSpawnBubble) || !Bubbles().empty());
  EXPECT_EQ(Gold(), gold);
}

TEST_F(BubblesTest, TheSeasonalBubbleJoinsOnceAndOnlyInNormalMode) {
  BubbleManager& spawner = Menu(Type::Gold);
  using game::SeasonalEventMode;
  using game::SeasonalEventType;
  // Limited mode adds nothing even in a season, and Normal mode adds nothing without one, so the
  // list keeps its one template.
  spawner.SetSeasonalContent(SeasonalEventType::Halloween, SeasonalEventMode::Limited);
  spawner.SetSeasonalContent(SeasonalEventType::None, SeasonalEventMode::Normal);
  EXPECT_EQ(spawner.bubble.size(), 1u);
  spawner.SetSeasonalContent(SeasonalEventType::Christmas, SeasonalEventMode::Normal);
  // The second season finds the seasonal bubble already in the list, which therefore holds two
  // entries and not three.
  spawner.SetSeasonalContent(SeasonalEventType::Halloween, SeasonalEventMode::Normal);
  ASSERT_EQ(spawner.bubble.size(), 2u);
  EXPECT_EQ(spawner.bubble.back().get(), spawner.seasonalBubble.get());
}

}  // namespace
