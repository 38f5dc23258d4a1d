// The heads-up display and the menu refresh: clock texts, the endless counter, the got-key animation, the
// island of the world, the flash, the banner offset.
#include <string>
#include <vector>

#include "engine/kernel/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "flow/FlowFixture.h"

using namespace game;

namespace {

// Runs a bare UIController with just the fields a test needs. MakeFrame returns it on an inactive
// object; the test then attaches texts, islands or images, activates it, and either lets frames
// pass or calls the controller directly. Most inputs are saved integers and the run's clock, and
// results are read from texts, active flags and running tweens. Fields a test doesn't set stay
// empty, which the flash test uses to check the error logs.
class HeadsUpTest : public flowtest::FlowTest {
 protected:
  // Every call points the frame member at a new object and leaves the old one alive, so a test
  // that makes several destroys the earlier ones itself.
  UIController* MakeFrame(UIController::UIType type, const std::vector<UIPanelName>& names = {}) {
    engine::Object* root = engine::Object::Create("Canvas");
    root->SetActive(false);
    frame = root->AddComponent<UIController>();
    frame->type = type;
    for (UIPanelName name : names) {
      engine::Object* o = engine::Object::Create(UIPanelNameText(name), root);
      o->SetActive(false);
      auto* panel = o->AddComponent<UIPanel>();
      panel->PanelName = name;
      frame->UIPanels.emplace_back(panel);
    }
    frame->gotKeyAnimation = engine::Object::Create("GotKey", root);
    frame->gotKeyAnimation->SetActive(false);
    return frame;
  }
  // Parents the text to the current frame, so MakeFrame has to come first.
  engine::Text* Text(const char* name) {
    return engine::Object::Create(name, &frame->object())->AddComponent<engine::Text>();
  }

  UIController* frame = nullptr;
};

TEST_F(HeadsUpTest, SecondsBecomeClockTextsInEveryNamedFormat) {
  struct Case {
    float seconds;
    const char* format;
    const char* text;
  };
  // 125.5 s is 2 minutes and 5.5 s, giving 02:05 or 2:05.5 by format. The separator in the text is
  // not always the one in the format: 00.00 gives 05:25. A format that isn't known, the empty one
  // included, gives the word error. The fractions used are exact in binary, so no digit depends on
  // rounding.
  for (const Case& c : std::vector<Case>{{125.5f, "#00:00", "02:05"},
                                         {125.5f, "0:00.0", "2:05.5"},
                                         {5.25f, "00.00", "05:25"},
                                         {65.125f, "#0:00.000", "1:05.125"},
                                         {3.5f, "#0.0", "3:5"},
                                         {754.0f, "#0:00", "12:34"},
                                         {9.75f, "0:00.00", "0:09.75"},
                                         {42.0f, "00:00", "error"},
                                         {42.0f, "", "error"}})
    EXPECT_EQ(UIController::FloatToTime(c.seconds, c.format), c.text) << c.seconds << " " << c.format;
}

TEST_F(HeadsUpTest, TheEndlessCounterShowsTheRunsKillsAndPunchesOnlyWhenTheyChange) {
  GameManager::gameMode = GameMode::Endless;
  MakeRun(GameMode::Endless);
  MakeFrame(UIController::UIType::HUD);
  frame->endlessKillCount = Text("Kills");
  frame->endlessTimer = Text("Timer");
  frame->object().SetActive(true);
  Frames(1);  // the run's start clears its kill count
  // 75 s is 1 minute and 15 s, shown as 01:15.
  GameManager::Instance->timeSinceSessionStarted = 75.0f;
  SetInt("EndlessEnemiesKilled", 4);
  Frames(1);
  EXPECT_EQ(frame->endlessKillCount->text, "4 击杀");
  EXPECT_EQ(frame->endlessTimer->text, "01:15");
  EXPECT_TRUE(engine::Tweens::IsTweening(frame->endlessKillCount->transform()));
  // Half a second with the count still at 4: the tween ends and isn't started again. Only the
  // change to 5 starts a new one.
  Frames(30);
  EXPECT_FALSE(engine::Tweens::IsTweening(frame->endlessKillCount->transform()));
  SetInt("EndlessEnemiesKilled", 5);
  Frames(1);
  EXPECT_EQ(frame->endlessKillCount->text, "5 击杀");
  EXPECT_TRUE(engine::Tweens::IsTweening(frame->endlessKillCount->transform()));
}

TEST_F(HeadsUpTest, MoreGoldRoomKeysThanLastTimePlayTheAnimationInTheMenuOnly) {
  for (auto type : {UIController::UIType::HUD, UIController::UIType::Menu}) {
    // Both values are written on each pass, because the frame raises the previous count to 2, in
    // the HUD as well as in the menu.
    SetInt(UIController::kGoldRoomKeysKey, 2);
    SetInt(UIController::kPreviousKeysKey, 1);
    MakeFrame(type)->object().SetActive(true);
    Frames(1);
    EXPECT_EQ(frame->gotKeyAnimation->activeSelf(), type == UIController::UIType::Menu);
    EXPECT_EQ(Int(UIController::kPreviousKeysKey), 2);
    // The old frame has to be gone before the next pass makes another, hence the extra frame.
    engine::Destroy(&frame->object());
    Frames(1);
  }
  // Both counts were left at 2 by the loop, so there is nothing new to play.
  MakeFrame(UIController::UIType::Menu)->object().SetActive(true);
  Frames(1);
  EXPECT_FALSE(frame->gotKeyAnimation->activeSelf());  // the same count again
}

TEST_F(HeadsUpTest, TheTitleScreenShowsTheIslandAndNameOfTheWorld) {
  MakeFrame(UIController::UIType::Menu, {UIPanelName::TITLE_SCREEN, UIPanelName::SETTINGS});
  frame->worldName = Text("WorldName");
  frame->tutoIsland = engine::Object::Create("TutoIsland", &frame->object());
  for (int i = 0; i < 11; ++i)
    frame->islands.emplace_back(engine::Object::Create("Island" + std::to_string(i), &frame->object()));
  frame->object().SetActive(true);
  struct Case {
    int completed, theme;
    int island;  // -1: the tutorial island
    const char* name;
  };
  // With no level completed the tutorial island shows. Otherwise the island is the theme less one,
  // wrapped over the eleven: theme 4 gives island 3, and theme 12 gives 11, which wraps to 0.
  for (const Case& c : std::vector<Case>{{0, 0, -1, "Military base"},
                                         {1, 1, 0, "City center"},
                                         {5, 4, 3, "Nightlife suburbs"},
                                         {20, 12, 0, "City center"}}) {
    SCOPED_TRACE(c.name);
    SetInt("LM_CumulativeLevel", c.completed);
    SetInt("LM_CurrentTheme", c.theme);
    // Showing the title screen again, even when it is already in front, reads the saved values
    // afresh.
    frame->ShowPanelInstantly(UIPanelName::TITLE_SCREEN);
    EXPECT_EQ(frame->worldName->text, c.name);
    EXPECT_EQ(frame->tutoIsland->activeSelf(), c.island == -1);
    for (int i = 0; i < 11; ++i)
      EXPECT_EQ(frame->islands[static_cast<size_t>(i)]->activeSelf(), i == c.island);
  }
  frame->ShowPanelInstantly(UIPanelName::SETTINGS);
  for (const auto& island : frame->islands) EXPECT_FALSE(island->activeSelf());
}

TEST_F(HeadsUpTest, TheFlashGoesFromOpaqueWhiteToClearAndMissingImagesOnlyLog) {
  MakeFrame(UIController::UIType::HUD);
  frame->object().SetActive(true);
  frame->Flash();
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Can't flash because FlashImage is null"));
  frame->SetScreenBottomOffset(120);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "You must fill a RectTransform as ScreenOffset"));

  engine::Object* flash = engine::Object::Create("Flash", &frame->object());
  // Starts hidden and clear black, so being visible and opaque white afterwards can only come from
  // Flash.
  flash->SetActive(false);
  frame->FlashImage = flash->AddComponent<engine::Image>();
  frame->FlashImage->color = {0, 0, 0, 0};
  frame->Flash();
  EXPECT_TRUE(flash->activeSelf());
  EXPECT_EQ(frame->FlashImage->color, glm::vec4(1, 1, 1, 1));
  // Twelve frames are 0.2 s, by which time the fade has ended.
  Frames(12);
  EXPECT_FLOAT_EQ(frame->FlashImage->color.a, 0.0f);
}

TEST_F(HeadsUpTest, TheBannerHeightIsKeptInPixelsAndInTheCanvasReferenceUnits) {
  engine::Screen::SetResolution(1080, 1920);
  MakeFrame(UIController::UIType::HUD);
  frame->object().AddComponent<engine::Canvas>();
  frame->object().AddComponent<engine::CanvasScaler>()->referenceResolution = {540, 960};
  engine::Object* offset = engine::Object::Create("Offset", &frame->object());
  frame->ScreenOffset = offset->AddComponent<engine::RectTransform>();
  frame->object().SetActive(true);
  // The screen is 1080 wide and the reference 540, a factor of 2 in both directions, so 192 pixels
  // are 96 canvas units.
  frame->SetScreenBottomOffset(192);
  EXPECT_TRUE(frame->scheduleUpdateOffset);
  EXPECT_FLOAT_EQ(UIController::lastBottomOffsetPIXELS, 192.0f);
  EXPECT_FLOAT_EQ(UIController::lastBottomOffset, 96.0f);
  // These are static and would carry the banner height into later tests.
  UIController::lastBottomOffsetPIXELS = UIController::lastBottomOffset = 0;
}

}  // namespace
