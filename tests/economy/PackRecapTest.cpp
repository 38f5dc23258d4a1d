// The list of what an opened pack gave, in the shipped menu: from the second world on a video doubles one
// entry (its count climbs to twice its value and the extra is granted once); a video not watched, or the
// first world, gives nothing more and lets the popup close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ZqPlayerPrefs.h"
#include "economy/CurrencyManager.h"
#include "economy/LootBoxOpenPopUpManager.h"
#include "economy/LootBoxRecapPopUpManager.h"
#include "economy/LootBoxesManager.h"
#include "economy/MenuScene.h"
#include "economy/OpenLootBox.h"
#include "engine/device/PublisherSdk.h"
#include "flow/FlowFixture.h"
#include "publisher/RewardedButtonDoubleLootboxReward.h"
#include "squad/SquaddieCard.h"

namespace {

using game::LootBoxesManager;
using game::LootBoxRecapPopUpManager;
using game::RecapElementLootBox;
using game::ZqPlayerPrefs;

// Plays a whole pack opening in the menu up to its recap, then answers the doubling offer with a
// video, a failed video or a refusal. Ads fixes the video's outcome before the scene loads,
// OpenGoldBriefcase taps through the show, and Held reads what the player owns behind each recap
// entry. Comparing Held before and after the answer isolates the extra grant, since the show has
// already paid the normal content by then. Each case ends with a relaunch so that the next starts
// from a fresh menu.
class PackRecapTest : public flowtest::FlowTest {
 protected:
  // Done in the destructor so that the static ad settings are restored even when an ASSERT ends
  // the test early.
  ~PackRecapTest() override { engine::PublisherSdk::UseDefaults(); }

  static void Ads(const std::string& outcome) {
    EXPECT_TRUE(engine::PublisherSdk::ConfigureFromText(
        R"({"ads": {"fillDelaySeconds": 0, "resultDelaySeconds": 0, "outcome": ")" + outcome + R"("}})"));
  }

  // Opens the gold briefcase's first scripted content (two units, gems, gold) in the menu of a player in
  // world `worldIndex` and taps through the show until the recap is up.
  LootBoxRecapPopUpManager& OpenGoldBriefcase(int worldIndex) {
    economytest::PastTheTutorial(worldIndex);
    // Stored progress survives a relaunch, so without this reset the second case would open the
    // next scripted content, with other entries.
    ZqPlayerPrefs::SetInt(LootBoxesManager::ContenuIndexKey(game::LootBoxController::Size::Medium), 0);
    world().LoadSceneNow(1);
    Frames(2);
    // Asked for after the scene load, with a frame to fill, so that an ad is ready when the recap
    // appears.
    engine::PublisherSdk::RequestAd("world_mfzs");
    Frames(1);
    LootBoxesManager& boxes = *LootBoxesManager::instance;
    boxes.ShowOpenLootBoxPopup(boxes.FindLootbox(game::LootBoxController::Size::Medium), true);
    // Each tap runs one frame, so the show gets at most 600 frames, or 10 s, to finish.
    for (int i = 0; i < 600 && !boxes.hasFinished; ++i) Tap();
    EXPECT_TRUE(boxes.hasFinished);
    return *boxes.recapPopUpManager;
  }
  void Tap() {
    game::LootBoxOpenPopUpManager::Instance->OnClick();
    Frames(1);
  }
  // Every grant the entries stand for: each unit's experience, then the gems.
  static std::vector<int> Held(const std::vector<RecapElementLootBox*>& entries) {
    // An entry without a card is read as the gem total, so the result fits only lists whose other
    // entries are units. The order matches the entries, which lets two results be compared index
    // by index.
    std::vector<int> held;
    for (const RecapElementLootBox* entry : entries)
      held.push_back(entry->squaddieCard ? ZqPlayerPrefs::GetInt(entry->squaddieCard->ExperienceKey(), 0)
                                         : game::CurrencyManager::Instance->totalHardCurrency);
    return held;
  }
  static std::vector<RecapElementLootBox*> Entries(const LootBoxRecapPopUpManager& recap) {
    std::vector<RecapElementLootBox*> entries;
    for (const auto& ref : recap.recapElements) entries.push_back(ref.get());
    return entries;
  }
};

TEST_F(PackRecapTest, AWatchedVideoDoublesExactlyOneEntryAndGrantsItsCountOnceMore) {
  Ads("completed");
  // A list cut to one entry has nothing to choose between, so the doubling must start without the
  // rolling highlight.
  const struct {
    const char* what;
    size_t kept;  // entries left on the list before the video
    bool rolls;
  } cases[] = {{"two units and the gems", 3, true}, {"a single unit: doubled at once", 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LootBoxRecapPopUpManager& recap = OpenGoldBriefcase(2);
    LootBoxesManager& boxes = *LootBoxesManager::instance;
    ASSERT_TRUE(recap.rewardedButton->object().activeSelf()) << "the doubling is offered from the second world";
    EXPECT_TRUE(recap.noThanksButton->object().activeSelf());
    EXPECT_FALSE(recap.endText->activeSelf());
    // A full second, longer than the half second after which a recap without an offer becomes
    // closable.
    Frames(60);
    EXPECT_FALSE(boxes.canClose) << "the offer waits for an answer";

    ASSERT_EQ(recap.recapElements.size(), 3u) << "two units and the gems; the gold is never doubled";
    // Drops entries from the end; keeping one leaves the first unit. This comes before the
    // pointers and counts are taken, so they describe only what the video can pick.
    recap.recapElements.resize(c.kept);
    const std::vector<RecapElementLootBox*> entries = Entries(recap);
    std::vector<int> counts;
    for (const RecapElementLootBox* entry : entries) counts.push_back(entry->count);
    const std::vector<int> before = Held(entries);

    recap.rewardedButton->ShowRewardedVideo("DoubleLootboxReward");
    Frames(3);
    EXPECT_EQ(recap.doubleTween.IsActive(), c.rolls) << "the highlight rolls over the entries";
    Frames(60 * 6);  // the roll, then the count-up

    int doubled = -1;
    // The picked entry is random, so the loop finds it by its changed count and fails if a second
    // one changed.
    for (size_t i = 0; i < entries.size(); ++i) {
      if (entries[i]->count == counts[i]) continue;
      EXPECT_EQ(doubled, -1) << "a second entry changed";
      doubled = static_cast<int>(i);
      EXPECT_EQ(entries[i]->count, 2 * counts[i]);
      EXPECT_EQ(entries[i]->countText->text, "+" + std::to_string(2 * counts[i]));
    }
    ASSERT_NE(doubled, -1);
    const std::vector<int> after = Held(entries);
    // The recap shows twice the count but the player gains it only once more: 3 copies read "+6"
    // and add 3 experience, because the first 3 were granted during the show.
    for (size_t i = 0; i < entries.size(); ++i)
      EXPECT_EQ(after[i], before[i] + (static_cast<int>(i) == doubled ? counts[i] : 0)) << i;
    EXPECT_TRUE(boxes.canClose);
    EXPECT_TRUE(recap.endText->activeSelf());
    EXPECT_FALSE(recap.noThanksButton->object().activeSelf());

    // Two more seconds and the closing tap give a late or repeated grant the chance to show up.
    Frames(120);
    Tap();
    EXPECT_FALSE(boxes.openPopup->activeSelf());
    EXPECT_EQ(Held(entries), after) << "granted once";
    Relaunch();
    flowtest::ResetFlowStatics();
  }
}

TEST_F(PackRecapTest, AVideoNotWatchedOrTheFirstWorldGivesNothingMore) {
  const struct {
    const char* what;
    int world;
    const char* outcome;
  } cases[] = {{"closed early", 2, "closed"}, {"failed", 2, "failed"}, {"first world", 1, "completed"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Ads(c.outcome);
    LootBoxRecapPopUpManager& recap = OpenGoldBriefcase(c.world);
    LootBoxesManager& boxes = *LootBoxesManager::instance;
    const std::vector<RecapElementLootBox*> entries = Entries(recap);
    const std::vector<int> before = Held(entries);
    if (c.world >= 2) {
      recap.rewardedButton->ShowRewardedVideo("DoubleLootboxReward");
      // As long as the wait after a watched video, so a roll started by mistake would have time to
      // pay.
      Frames(60 * 6);
      EXPECT_FALSE(boxes.canClose) << "the player still chooses";
      recap.NoThanks();
    } else {
      EXPECT_FALSE(recap.rewardedButton->object().activeSelf());
      EXPECT_TRUE(recap.endText->activeSelf());
      // The two waits lie on either side of the half second: 20 frames are 0.33 s, 40 are 0.67 s.
      Frames(20);
      EXPECT_FALSE(boxes.canClose) << "closable half a second after the list shows";
      Frames(20);
    }
    EXPECT_TRUE(boxes.canClose);
    // Watches for a grant that arrives after the refusal or after the list became closable.
    Frames(60 * 3);
    EXPECT_EQ(Held(entries), before);
    for (const RecapElementLootBox* entry : entries) EXPECT_FALSE(entry->IsDoubling());
    Tap();
    EXPECT_FALSE(boxes.openPopup->activeSelf());
    Relaunch();
    flowtest::ResetFlowStatics();
  }
}

TEST_F(PackRecapTest, LeavingAnOpeningShownForMoreThanASecondOfRealTimeAsksForAnInterstitial) {
  const struct {
    int frames;
    int asked;
  } cases[] = {{48, 0}, {72, 1}};  // 0.8 s and 1.2 s
  engine::Object* popup = engine::Object::Create("Opening");
  // Inactive before the component is added, so each timed opening starts with the activation
  // inside the loop.
  popup->SetActive(false);
  popup->AddComponent<game::OpenLootBox>();
  for (const auto& c : cases) {
    // Cleared for each case, so the count covers this opening alone.
    engine::PublisherSdk::ClearRecords();
    popup->SetActive(true);
    Frames(c.frames);
    popup->SetActive(false);
    int asked = 0;
    // Only ads opened for the "game_out" placement count; requests and other placements are
    // ignored.
    for (const auto& call : engine::PublisherSdk::Calls())
      asked += call.operation == "OpenAd" && call.argument == "game_out";
    EXPECT_EQ(asked, c.asked) << c.frames;
  }
}

}  // namespace
