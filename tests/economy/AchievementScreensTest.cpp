// The achievement screens of the menu scene: the rows' texts, marks, progress and claim control, the panel's
// tabs, the menu badge, and the banner's way to the achievement's row.
#include <gtest/gtest.h>

#include <string>

#include "MenuScene.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/AchievementDisplay.h"
#include "economy/AchievementNotification.h"
#include "economy/AchievementStepIndicator.h"
#include "economy/AchievementTab.h"
#include "economy/AchievementsManager.h"
#include "economy/AchievementsOpenTabButton.h"
#include "economy/AchievementsPanel.h"
#include "economy/CurrencyManager.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextBase.h"
#include "engine/ui/UiTestDriver.h"
#include "flow/MainMenuManager.h"
#include "support/TestWorld.h"
#include "ui/ToggleSoundFX.h"

namespace {

using game::AchievementData;
using game::AchievementDisplay;
using game::AchievementsManager;
using Achievement = AchievementData::Achievement;

// Checks what the player sees of the achievements by running the real widgets and reading their
// texts, fills and active flags. One test fills a single row from a template; the others load the
// shipped menu scene, report progress to the manager and press controls through the UI driver.
// Loading comes first, because the manager, panel and badge are taken from the started scene.
// Frames have to run wherever an animation, a scroll or flying icons stand between a press and its
// result.
constexpr int kMenuScene = 1;

class AchievementScreensTest : public testing_support::WorldTest {
 protected:
  // The caches are static and outlive a test, so they are emptied on both sides: no value leaks in
  // from an earlier test or out to a later one.
  AchievementScreensTest() { game::ZqPlayerPrefs::ClearCaches(); }
  ~AchievementScreensTest() override { game::ZqPlayerPrefs::ClearCaches(); }

  // The menu scene as shipped, started.
  AchievementsManager& Menu() {
    // Comes before the load, so the scene already starts with this progress.
    economytest::PastTheTutorial(1);
    world().LoadSceneNow(kMenuScene);
    Frames(1);
    // EXPECT, because the ASSERT macros return nothing and cannot stand in a function that returns
    // a value.
    EXPECT_TRUE(AchievementsManager::Instance);
    return *AchievementsManager::Instance;
  }
  // A missing text reads as "(none)", so a comparison fails with a readable value instead of
  // following a null reference.
  static std::string Text(const engine::Ref<engine::TextBase>& text) { return text ? text->text : "(none)"; }
  static bool Shown(const engine::Ref<engine::Button>& control) {
    return control && control->object().activeSelf();
  }
  game::AchievementsPanel& Panel() { return *engine::FindObjectOfType<game::AchievementsPanel>(true); }
  game::AchievementTab& Tab(const engine::Ref<game::AchievementTab>& tab) { return *tab; }
  static bool PageShown(const game::AchievementTab& tab) { return tab.content->activeSelf(); }
};

// One row is set up again for every case, so whatever a case leaves behind, such as a claim
// control or a lit mark, must be overwritten by the next.
TEST_F(AchievementScreensTest, ARowShowsItsCurrentStep) {
  engine::Object* row = engine::Instantiate(*engine::Resources::LoadTemplate("ACHIEVEMENT_ROW"));
  auto& display = *row->GetComponent<AchievementDisplay>();
  Achievement a;
  a.title = "Wave breaker";
  // The asterisk takes the current step's goal and the underscore becomes a plural S above one:
  // goal 1 gives "CLEAR 1 WAVE ROOM", goal 5 gives "CLEAR 5 WAVE ROOMS".
  a.description = "Clear * wave room_";
  a.steps.clear();
  for (int goal : {1, 5, 20}) {
    Achievement::Step step;
    step.goal = goal;
    // A reward of 1 is expected to show no amount at all, while 30 shows "30".
    step.reward.amount = goal == 1 ? 1 : 30;
    a.steps.push_back(step);
  }
  a.goalProgress = 20;
  // Gives the marks as lit/shown: "1/3" is three visible marks with one lit. A hidden mark counts
  // in neither number.
  auto lit = [&] {
    int shown = 0, on = 0;
    for (const auto& indicator : display.stepsIndicators) {
      shown += indicator->object().activeSelf();
      on += indicator->object().activeSelf() && indicator->onSprite->activeSelf();
    }
    return std::to_string(on) + "/" + std::to_string(shown);
  };
  struct Case {
    int progress;
    int collected;
    const char* description;
    const char* amount;
    const char* progressText;
    // Progress over the current step's goal: 2 of 5 fills 0.4.
    float fill;
    bool claim;
    // A reached step stays dark until it is collected, so progress 1 with nothing claimed is
    // "0/3". Once the whole goal is reached all marks light, so 20 with two steps claimed is
    // already "3/3".
    const char* marks;
  } cases[] = {
      {0, 0, "CLEAR 1 WAVE ROOM", "", "0/1", 0.0f, false, "0/3"},
      {1, 0, "CLEAR 1 WAVE ROOM", "", "1/1", 1.0f, true, "0/3"},
      {2, 1, "CLEAR 5 WAVE ROOMS", "30", "2/5", 0.4f, false, "1/3"},
      {20, 2, "CLEAR 20 WAVE ROOMS", "30", "20/20", 1.0f, true, "3/3"},
      {20, 3, "CLEAR 20 WAVE ROOMS", "30", "COMPLETE", 1.0f, false, "3/3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progressText);
    a.currentProgress = c.progress;
    // Measured against the last goal, 20, and not the current step's, so only the last two cases
    // are unlocked.
    a.unlocked = c.progress >= a.goalProgress;
    for (int i = 0; i < 3; ++i) a.steps[static_cast<size_t>(i)].collected = i < c.collected;
    display.Setup(a);
    EXPECT_EQ(Text(display.title), "WAVE BREAKER");
    EXPECT_EQ(Text(display.description), c.description);
    EXPECT_EQ(Text(display.rewardAmount), c.amount);
    EXPECT_EQ(Text(display.progressText), c.progressText);
    EXPECT_FLOAT_EQ(display.progressSlider->fillAmount(), c.fill);
    EXPECT_EQ(Shown(display.complete), c.claim);
    EXPECT_EQ(lit(), c.marks);
  }

  // A single step counts towards the achievement's whole goal.
  a.steps.resize(1);
  a.steps[0].collected = false;
  // The step's goal and the whole goal differ on purpose: 1/8 and 0.125 can only come from the
  // whole one, as the step's would give 1/2.
  a.steps[0].goal = 2;
  a.goalProgress = 8;
  a.currentProgress = 1;
  a.unlocked = false;
  display.Setup(a);
  EXPECT_EQ(Text(display.progressText), "1/8");
  EXPECT_FLOAT_EQ(display.progressSlider->fillAmount(), 0.125f);
  // The two marks that the three-step cases used are hidden again.
  EXPECT_EQ(lit(), "0/1");
}

TEST_F(AchievementScreensTest, TheBadgeCountsClaimsAndAClaimOnTheRowGrantsOnce) {
  AchievementsManager& manager = Menu();
  auto* button = engine::FindObjectOfType<game::AchievementsOpenTabButton>(true);
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->notification->activeSelf());
  game::AchievementsPanel& panel = Panel();
  EXPECT_EQ(panel.allTime_Tab->displays.size(), manager.allTimeAchievements.size())
      << "rows made when the menu starts";
  // Three drawn dailies and the one for completing them all.
  EXPECT_EQ(panel.daily_Tab->displays.size(), 4u);

  // Both reports reach a first step, which makes two claims for the badge to count.
  manager.AddAchievementProgress("WAVE_ROOM_COMPLETED", 1);
  manager.AddAchievementProgress("PRESTIGE_REACHED_ALLTIME", 1);
  EXPECT_TRUE(button->notification->activeSelf());
  EXPECT_EQ(Text(button->notificationCount), "2");

  ASSERT_TRUE(engine::UiTestDriver::Press("AchievementsMenu/AchievementsButton"));
  EXPECT_TRUE(panel.IsOpen());
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt(game::AchievementsPanel::kOpenedKey, 0), 1);
  EXPECT_TRUE(PageShown(*panel.allTime_Tab));
  EXPECT_FALSE(PageShown(*panel.daily_Tab));
  AchievementDisplay& row = *panel.allTime_Tab->displays.front();
  // The claim and the 5 gems below belong to this achievement, so its place at the top is checked
  // first.
  ASSERT_EQ(row.achievement->ID, "WAVE_ROOM_COMPLETED");
  ASSERT_TRUE(Shown(row.complete));
  Frames(30);  // the window has scaled in

  game::CurrencyManager& wallet = *game::CurrencyManager::Instance;
  const int gems = wallet.totalHardCurrency;
  ASSERT_TRUE(engine::UiTestDriver::Press(row.complete->object()));
  // The second press finds nothing to press; together with the balance below it shows that the
  // step pays once.
  EXPECT_FALSE(engine::UiTestDriver::Press(row.complete->object())) << "the claim control is gone";
  Frames(120);  // the icons land
  EXPECT_EQ(wallet.totalHardCurrency, gems + 5);
  EXPECT_EQ(Text(row.progressText), "1/5") << "the row moved on to the next step";
  EXPECT_EQ(Text(button->notificationCount), "1");

  ASSERT_TRUE(engine::UiTestDriver::Press(panel.daily_Tab->object()));
  EXPECT_TRUE(PageShown(*panel.daily_Tab));
  EXPECT_FALSE(PageShown(*panel.allTime_Tab));
  ASSERT_TRUE(engine::UiTestDriver::Press("AchievementsMenu/AchievementsPanel/Window/Close"));
  Frames(30);
  EXPECT_FALSE(panel.IsOpen());
}

TEST_F(AchievementScreensTest, TheBannerLeadsToTheAchievementsRowOnItsTab) {
  AchievementsManager& manager = Menu();
  const Achievement* daily = manager.dailyAchievements[2];
  // Reports exactly the step's goal, since a report that overshoots it raises no banner.
  manager.AddAchievementProgress(daily->ID, daily->steps[0].goal);
  game::AchievementNotification& banner = *manager.achievementUnlockedNotification;
  ASSERT_EQ(banner.achievement, daily);
  // A third of a second, for the banner to slide in from above the top edge before it is pressed.
  Frames(20);
  ASSERT_TRUE(engine::UiTestDriver::Press(banner.object()));
  game::AchievementsPanel& panel = Panel();
  EXPECT_TRUE(panel.IsOpen());
  EXPECT_TRUE(PageShown(*panel.daily_Tab));
  EXPECT_FALSE(PageShown(*panel.allTime_Tab));
  engine::RectTransform& rows = *panel.daily_Tab->scrollRect->content;
  // 15 frames are the quarter second of waiting; 150 are 2.5 s, which leaves half a second to
  // spare after the scroll.
  Frames(15 + 150);  // the snap waits a quarter of a second, then scrolls for 2 s
  const float rowHeight = 240.0f, spacing = 20.0f;
  // The daily has index 2, so two rows with their spacing lie above it: 2 * (240 + 20) = 520.
  EXPECT_NEAR(rows.anchoredPosition.y, 2 * (rowHeight + spacing), 1.0f) << "the third row at the top";
}

TEST_F(AchievementScreensTest, TheMenuReportsANewWorldEveryEventLaunchAndEachSoundSwitch) {
  economytest::PastTheTutorial(2);
  // Marks the second world's screen as not yet seen, so the first load reports the world and the
  // second load does not.
  game::ZqPlayerPrefs::SetInt("HasSeenNewWorldScreen_2", 0);
  world().LoadSceneNow(kMenuScene);
  Frames(1);
  AchievementsManager& manager = *AchievementsManager::Instance;
  EXPECT_EQ(manager.Find("WORLDS_COMPLETED_ALLTIME")->currentProgress, 1);
  // The reference taken above stays good over this load, because the first manager outlives its
  // scene.
  world().LoadSceneNow(kMenuScene);
  Frames(1);
  EXPECT_EQ(manager.Find("WORLDS_COMPLETED_ALLTIME")->currentProgress, 1) << "once per world";

  auto* menu = engine::FindObjectOfType<game::MainMenuManager>();
  ASSERT_NE(menu, nullptr);
  auto* sound = engine::FindObjectOfType<game::ToggleSoundFX>(true);
  ASSERT_NE(sound, nullptr);
  sound->Toggle();
  EXPECT_TRUE(manager.Find("SOUND_TURNED_OFF_ON_ALLTIME")->unlocked) << "its one step is reached";
  // Switches the sound back, so the test leaves the setting as it found it.
  sound->Toggle();

  // The launch is counted within the call itself; no frame runs before the check.
  menu->PlaySoloRunLevel();
  EXPECT_EQ(manager.Find("EVENTS_PLAYED")->currentProgress, 1);
}

}  // namespace
