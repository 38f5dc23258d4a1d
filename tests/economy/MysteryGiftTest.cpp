// The mystery gift in the shipped game scene: the gauge by the level played, the unlock of the mystery hat
// by its video control once the gauge is full, and the panel's refusal when no mystery item is left.
#include <gtest/gtest.h>

#include <string>

#include "core/RUZURE/DevicePerformanceDetecter.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/MysteryItemPannel.h"
#include "economy/MysteryManager.h"
#include "engine/device/PublisherSdk.h"
#include "engine/kernel/Find.h"
#include "engine/ui/UiTestDriver.h"
#include "engine/ui/TextBase.h"
#include "flow/FlowFixture.h"
#include "flow/LevelManager.h"
#include "shop/ShopItem_Spawnable.h"
#include "shop/ShopManager.h"

namespace {

using game::MysteryManager;
using game::ZqPlayerPrefs;

// Loads the game scene, sets the level index by hand and opens the mystery panel through its
// manager. The panel is then judged by its percentage text, fill amount and button scales, where 0
// means hidden and 1 shown. The unlock is checked in the shop item and in the stored gift index,
// first by a direct call and then through the video button. Frames are run between steps because
// the gauge, the buttons and the reveal are animated.
class MysteryGiftTest : public flowtest::FlowTest {
 protected:
  // The returned reference belongs to the scene loaded here and must not be used once that scene
  // is loaded again.
  MysteryManager& Game() {
    game::RUZURE::DevicePerformanceDetecter::IsDetected = true;
    world().LoadSceneNow(2);
    Frames(2);
    EXPECT_TRUE(game::LevelManager::Instance);
    EXPECT_FALSE(Panel().object().activeSelf()) << "nothing opens the panel on its own";
    return *MysteryManager::Instance();
  }
  static game::MysteryItemPannel& Panel() { return *MysteryManager::Instance()->MysteryItemPannel; }
  static std::string Shown() { return Panel().MysteryItemPercentage()->text; }
  static float Scale(engine::Button* control) { return control->transform().localScale().x; }
  // Counts every ad opened since the records began, so callers compare a value from before the
  // press with one from after it.
  static int Videos() {
    int n = 0;
    for (const auto& call : engine::PublisherSdk::Calls()) n += call.operation == "OpenAd" ? 1 : 0;
    return n;
  }
  // Searches inactive objects too and returns the first mystery item, or null when there is none.
  static game::ShopItem_Spawnable* MysteryHat() {
    for (game::ShopItem_Spawnable* item : engine::FindObjectsOfType<game::ShopItem_Spawnable>(true))
      if (item->_isMystery) return item;
    return nullptr;
  }
};

TEST_F(MysteryGiftTest, TheGaugeRisesOneStepToTheLevelsShareOfTheGift) {
  // Five levels fill one gift at 20% each. Index 4 goes from 80% to 100% and is full; index 5
  // starts the next gift at 0%.
  const struct {
    int levelIndex;
    const char* from;
    const char* to;
    bool full;
  } cases[] = {{0, "0%", "20%", false},
               {1, "20%", "40%", false},
               {3, "60%", "80%", false},
               {4, "80%", "100%", true},
               {5, "0%", "20%", false}};
  MysteryManager& gift = Game();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.levelIndex);
    game::LevelManager::Instance->CurrentLevelIndex = c.levelIndex;
    // The same panel is opened again for each case without a reload, so each opening has to put
    // the text and buttons back to their starting state.
    gift.DisplayMysteryPanel();
    EXPECT_TRUE(Panel().object().activeInHierarchy());
    EXPECT_EQ(Shown(), c.from);
    EXPECT_EQ(Scale(Panel().ContinueButton()), 0.0f);
    Frames(90);
    EXPECT_EQ(Shown(), c.to);
    // stof stops at the percent sign: "20%" gives 20, hence a fill of 0.2.
    EXPECT_FLOAT_EQ(Panel().MysteryFillingImage()->fillAmount(), std::stof(c.to) / 100.0f);
    // A full gauge swaps Continue for the unlock button; the refusal button shows either way.
    EXPECT_NEAR(Scale(Panel().UnlockMysteryUnlockableButton()), c.full ? 1.0f : 0.0f, 1e-3f);
    EXPECT_NEAR(Scale(Panel().ContinueButton()), c.full ? 0.0f : 1.0f, 1e-3f);
    EXPECT_NEAR(Scale(Panel().NoThanksButton()), 1.0f, 1e-3f);
  }
}

TEST_F(MysteryGiftTest, AFullGaugeUnlocksTheNextMysteryItemAndTheNextOpeningFindsNoneLeft) {
  MysteryManager& gift = Game();
  ASSERT_NE(MysteryHat(), nullptr);
  ASSERT_FALSE(MysteryHat()->IsUnlocked());
  game::LevelManager::Instance->CurrentLevelIndex = 4;
  gift.DisplayMysteryPanel();
  Frames(90);
  gift.UnlockMysteryGift();
  EXPECT_FALSE(MysteryHat()->IsUnlocked()) << "revealed at the end of the shaking";
  Frames(60);
  EXPECT_TRUE(MysteryHat()->IsUnlocked());
  // The default of -1 tells "no gift won yet" apart from index 0, the first gift.
  EXPECT_EQ(ZqPlayerPrefs::GetInt(MysteryManager::LAST_GIFT_INDEX_COUNT, -1), 0);
  EXPECT_EQ(game::ShopManager::Instance()->GetCurrentlySelectedItem(game::ShopCategoryItem::HAT),
            MysteryHat());
  EXPECT_EQ(gift._mysteryGiftHolder->children().size(), 1u) << "the won hat stands on the stand";
  EXPECT_TRUE(Panel().PreviewImage()->object().activeSelf());

  // The stored index is 0, so this opening looks for gift 1, finds none and reloads the scene
  // instead of showing a gauge.
  gift.DisplayMysteryPanel();
  EXPECT_EQ(log().Count("No more Mystery Gift to unlock -> current mystery gift index = 1"), 1);
  Frames(2);
  EXPECT_NE(MysteryManager::Instance(), &gift) << "the scene was loaded again";
}

TEST_F(MysteryGiftTest, TheUnlockControlUnlocksTheGiftOnlyOnceItsVideoWasWatched) {
  MysteryManager& gift = Game();
  game::LevelManager::Instance->CurrentLevelIndex = 4;
  // The failed video comes first, because an unlock is stored and would spoil the case that
  // expects the hat still locked.
  for (bool watched : {false, true}) {
    SCOPED_TRACE(watched);
    // With no fill or result delay, the 120 frames after the press are enough for the whole ad to
    // play out.
    EXPECT_TRUE(engine::PublisherSdk::ConfigureFromText(
        watched ? R"({"ads": {"fillDelaySeconds": 0, "resultDelaySeconds": 0}})"
                : R"({"ads": {"fillDelaySeconds": 0, "resultDelaySeconds": 0, "outcome": "failed"}})"));
    engine::PublisherSdk::RequestAd("NONE");  // the position of a placement the publisher does not name
    gift.DisplayMysteryPanel();
    Frames(90);
    const int videos = Videos();
    ASSERT_TRUE(engine::UiTestDriver::Press(Panel().UnlockMysteryUnlockableButton()->object()));
    Frames(120);
    EXPECT_GT(Videos(), videos) << "the press opens a video";
    EXPECT_EQ(MysteryHat()->IsUnlocked(), watched);
    EXPECT_EQ(ZqPlayerPrefs::GetInt(MysteryManager::LAST_GIFT_INDEX_COUNT, -1), watched ? 0 : -1);
  }
  // The ad configuration is static and would otherwise carry over into later tests.
  engine::PublisherSdk::UseDefaults();
}

}  // namespace
