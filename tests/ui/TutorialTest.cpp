// The first-time tutorial: which sequence the menu's check starts and only once per installation, the
// masked steps and their input freeze, the loot-box sequence's gems, and the padlocks.
#include "ui/FirstTimeUserExperienceManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiCanvas.h"
#include "economy/CurrencyManager.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestDriver.h"
#include "flow/FlowFixture.h"
#include "flow/MainMenuManager.h"
#include "squad/HeroManager.h"
#include "ui/FirstTimeUserExperienceUIElement.h"

namespace {

using game::FirstTimeUserExperienceManager;
using game::ZqPlayerPrefs;
using Step = game::FirstTimeUserExperienceManager::TutoStep;

// The fixture builds a complete small menu: a title screen with eight buttons, the masked overlay
// above it and a menu manager whose check the cases call themselves. The buttons advance the
// tutorial, and Press sends a touch through the screen, so the mask can stop it as it would a
// player's. The pointers belong to the current world. After a relaunch BuildMenu() has to run
// again, followed by At(), before anything is checked.
class TutorialTest : public flowtest::FlowTest {
 protected:
  TutorialTest() { BuildMenu(); }

  // The title screen with a row of controls, the tutorial's overlay, and a menu manager whose check the
  // tests call (its own start, which would leave for the game, is kept from running).
  void BuildMenu() {
    controls.clear();  // a relaunch took the earlier ones
    ZqPlayerPrefs::SetInt("PlayedV10.0", 1);
    canvas = uitest::MakeCanvas();
    auto* rect = canvas->GetComponent<engine::RectTransform>();
    rect->sizeDelta = {1080, 1920};
    auto* frame = canvas->AddComponent<game::UIController>();
    engine::Object* title = &uitest::Element("TITLE_SCREEN", canvas, {0, 0}, {1080, 1920})->object();
    title->AddComponent<engine::CanvasGroup>();
    auto* panel = title->AddComponent<game::UIPanel>();
    panel->PanelName = game::UIPanelName::TITLE_SCREEN;
    frame->UIPanels = {panel};
    // The frame was added before its panel list was filled. Switching the canvas off and on runs
    // its enable step again with the list in place.
    canvas->SetActive(false);
    canvas->SetActive(true);
    // The check starts nothing unless the title screen is showing.
    frame->ShowPanelInstantly(game::UIPanelName::TITLE_SCREEN);

    engine::Object* overlay = &uitest::Element("Tutorial", canvas, {0, 0}, {1080, 1920})->object();
    // Kept inactive until its references and step lists are filled in further down, so its own
    // steps do not run on a half-built overlay.
    overlay->SetActive(false);
    ftue = overlay->AddComponent<FirstTimeUserExperienceManager>();
    ftue->canvas = rect;
    ftue->mask = &uitest::Element("Mask", overlay, {0, 0}, {1080, 1920})->object();
    auto part = [&](const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size) {
      auto* p = uitest::Element(name, &*ftue->mask, {0, 0}, size);
      p->anchorMin = anchorMin;
      p->anchorMax = anchorMax;
      p->object().AddComponent<engine::Image>();
      return p;
    };
    // The top and bottom parts stretch over the full width and are sized by their height. The side
    // parts stretch over the full height, stay 1000 wide and are moved sideways. The four together
    // leave a rectangular opening.
    ftue->maskTopPart = part("Top", {0, 1}, {1, 1}, {0, 0});
    ftue->maskBottomPart = part("Bottom", {0, 0}, {1, 0}, {0, 0});
    ftue->maskLeftPart = part("Left", {0.5f, 0}, {0.5f, 1}, {1000, 0});
    ftue->maskRightPart = part("Right", {0.5f, 0}, {0.5f, 1}, {1000, 0});
    // With the pivot on the outer screen edge, a change in height moves only the inner edge, the
    // one that borders the opening.
    ftue->maskTopPart->pivot = {0.5f, 1};
    ftue->maskBottomPart->pivot = {0.5f, 0};
    engine::RectTransform* security = uitest::Element("Security", overlay, {0, 0}, {1080, 1920});
    security->object().AddComponent<engine::Image>();
    ftue->security = &security->object();
    ftue->banner = engine::Object::Create("Banner", overlay);
    ftue->tip = engine::Object::Create("Tip", &*ftue->banner)->AddComponent<engine::Text>();
    ftue->pointer = engine::Object::Create("Pointer", overlay);
    ftue->pointerOffset = {0, -60};
    controls.clear();  // a relaunch built a new world
    // The centres run from -420 to 420 in steps of 120 and each control is 100 wide, so there is a
    // gap of 20 between neighbours and an opening over one does not reach the next. Eight controls
    // give each loot-box step its own.
    for (int i = 0; i < 8; ++i) {
      engine::RectTransform* control =
          uitest::Element("Control" + std::to_string(i), title, {-420.0f + 120 * i, -500}, {100, 80});
      control->object().AddComponent<engine::Image>();
      control->object().AddComponent<engine::Button>()->onClick.Add([this] { ftue->NextStep(); });
      controls.push_back(control);
    }
    // Makes n steps over consecutive controls: steps(2, 1) targets controls 1 and 2 with the texts
    // "Tip 1" and "Tip 2". The remainder keeps the control index within the eight.
    auto steps = [&](int n, int first) {
      std::vector<Step> list(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) {
        list[static_cast<size_t>(i)].targetRectTransform = controls[static_cast<size_t>((first + i) % 8)];
        list[static_cast<size_t>(i)].tip = "Tip " + std::to_string(first + i);
      }
      return list;
    };
    ftue->lootboxTutoSteps = steps(8, 0);
    ftue->heroPerksTutoSteps = steps(2, 1);
    ftue->shopTutoSteps = steps(2, 2);
    ftue->seasonPassTutoSteps = steps(4, 3);
    ftue->eventsTutoSteps = steps(1, 4);
    ftue->achievementsTutoSteps = steps(3, 5);
    overlay->SetActive(true);

    auto* menuObject = engine::Object::Create("Menu");
    menu = menuObject->AddComponent<game::MainMenuManager>();
    menu->SetEnabled(false);
    wallet = engine::Object::Create("Wallet")->AddComponent<game::CurrencyManager>();
    Frames(1);
  }

  // Sets the two stored numbers that the menu's check and the padlocks read, so it has to come
  // before either of them.
  void At(int level, int room) {
    ZqPlayerPrefs::SetInt("LM_CumulativeLevel", level);
    ZqPlayerPrefs::SetInt("CurrentRoomIndex", room);
  }
  engine::PressResult Press(int control) {
    return engine::UiTestDriver::Press("Canvas/TITLE_SCREEN/Control" + std::to_string(control));
  }

  engine::Object* canvas = nullptr;
  FirstTimeUserExperienceManager* ftue = nullptr;
  game::MainMenuManager* menu = nullptr;
  game::CurrencyManager* wallet = nullptr;
  std::vector<engine::RectTransform*> controls;
};

TEST_F(TutorialTest, EachSequenceStartsOnceAtItsLevelAndRoomAndNeverAfterARestart) {
  struct Case {
    int level, room;
    const char* key;   // the sequence that starts, "" for none
    size_t steps;      // of the sequence as started
    const char* name;  // currentTutoName
  };
  // The world left by one case's relaunch serves the next one. The seen marks stay stored, which
  // does no harm because each sequence is expected to start in one case only.
  for (const Case& c : {Case{1, 0, "HasSeenLootboxTuto", 8, "Lootbox"},
                        Case{1, 10, "HasSeenPerksTuto", 2, "Hero_Perks"}, Case{1, 15, "", 0, ""},
                        Case{2, 0, "HasSeenSeasonPassTuto", 2, ""}, Case{2, 10, "HasSeenEventsTuto", 1, ""},
                        Case{3, 0, "HasSeenAchievementsTuto", 3, ""}, Case{1, 5, "", 0, ""}}) {
    SCOPED_TRACE(std::to_string(c.level) + "," + std::to_string(c.room));
    // The loot-box sequence needs an unlockable first-run box in one of the slots; the next test
    // shows that a locked one does not do.
    engine::SettingsStore::Current().SetString("Slot_2_ID", "FTUE_Unlockable_0001");
    At(c.level, c.room);
    menu->CheckForTuto();
    EXPECT_EQ(ftue->isSequenceOccuring, *c.key != '\0');
    if (*c.key) {
      // The mark is stored at the start, before a single step is done, so leaving the game in the
      // middle of a sequence does not bring it back.
      EXPECT_EQ(ZqPlayerPrefs::GetInt(c.key, 0), 1);
      EXPECT_EQ(ftue->currentTutoSteps.size(), c.steps);  // the season pass drops its last two steps
      if (*c.name) {
        EXPECT_EQ(ftue->currentTutoName, c.name);
      }
    }
    // Relaunched, at the same place: nothing starts again.
    Relaunch();
    // The process goes on through a relaunch, so static state that a real restart would clear has
    // to be reset by hand.
    flowtest::ResetFlowStatics();
    BuildMenu();
    At(c.level, c.room);
    menu->CheckForTuto();
    EXPECT_FALSE(ftue->isSequenceOccuring);
  }
}

TEST_F(TutorialTest, TheConditionsBesidesTheMomentAreHeld) {
  At(1, 0);  // no box of the first run waiting in a slot
  engine::SettingsStore::Current().SetString("Slot_0_ID", "FTUE_Locked_0001");
  menu->CheckForTuto();
  EXPECT_FALSE(ftue->isSequenceOccuring);

  auto* hero = engine::Object::Create("Hero")->AddComponent<game::HeroManager>();
  game::PerksStats perk;  // the perk asset the manager lists
  perk.lvlPerks = 1;
  // The list holds a pointer to the local perk, which therefore has to live through the check
  // below.
  hero->listPerks.emplace_back(&perk);
  At(1, 10);  // a hero with any perk level needs no perks lesson
  menu->CheckForTuto();
  EXPECT_FALSE(ftue->isSequenceOccuring);

  ZqPlayerPrefs::SetInt("HasOpenedAchievementsPanel", 1);
  At(3, 0);
  menu->CheckForTuto();
  EXPECT_FALSE(ftue->isSequenceOccuring);

  // The seen mark is cleared and the box is unlockable now, so the loot-box sequence has what it
  // needs except a visible title screen.
  ZqPlayerPrefs::SetInt("HasSeenLootboxTuto", 0);
  engine::SettingsStore::Current().SetString("Slot_0_ID", "FTUE_Unlockable_0001");
  At(1, 0);
  game::UIController::Instance->HidePanelInstantly(
      game::UIPanelName::TITLE_SCREEN);  // not on the title screen
  menu->CheckForTuto();
  EXPECT_FALSE(ftue->isSequenceOccuring);
}

TEST_F(TutorialTest, TheLootboxSequenceGrantsItsGemsAQuarterOfASecondAfterItStarts) {
  ftue->StartTutoSequence(ftue->lootboxTutoSteps);
  // Fourteen frames are about 0.23 s, and the two that follow pass the quarter second at about
  // 0.27 s.
  Frames(14);
  EXPECT_EQ(wallet->totalHardCurrency, 0);
  EXPECT_FALSE(ftue->hasStarted);
  Frames(2);
  EXPECT_EQ(wallet->totalHardCurrency, FirstTimeUserExperienceManager::kLootboxGems);
  EXPECT_TRUE(ftue->hasStarted);
  ftue->StartTutoSequence(ftue->heroPerksTutoSteps);
  // Well past the same delay, the gems have not changed: they belong to the loot-box sequence and
  // not to the start of any sequence.
  Frames(20);
  EXPECT_EQ(wallet->totalHardCurrency, FirstTimeUserExperienceManager::kLootboxGems);
}

TEST_F(TutorialTest, TheOpeningSitsOverTheTargetAndOnlyItTakesTouches) {
  ftue->StartTutoSequence(ftue->heroPerksTutoSteps);  // step 0 over control 1 at (-300, -500), 100 x 80
  ftue->heroPerksTutoSteps[0].bottomMargin = 10;
  // The opening is laid out from the running list when the step is shown, so margins set there
  // after the start still count.
  ftue->currentTutoSteps[0].bottomMargin = 10;
  ftue->currentTutoSteps[0].leftMargin = 5;
  Frames(17);
  // The canvas reaches 960 down from its centre and the target's lower edge is at -540, which
  // gives a height of 420; the bottom margin adds 10, making 430.
  EXPECT_FLOAT_EQ(ftue->maskBottomPart->sizeDelta.y, -500 + 960 - 40 + 10.0f);
  EXPECT_FLOAT_EQ(ftue->maskTopPart->sizeDelta.y, 960 + 500 - 40.0f);
  // The part's centre is half its width of 1000 away from its inner edge. That edge lies at -355:
  // the target's left edge at -350, less the margin of 5.
  EXPECT_FLOAT_EQ(ftue->maskLeftPart->anchoredPosition.x, -300 - 50 - 500 - 5.0f);
  EXPECT_FLOAT_EQ(ftue->maskRightPart->anchoredPosition.x, -300 + 50 + 500.0f);
  EXPECT_FALSE(ftue->security->activeSelf());
  EXPECT_TRUE(ftue->pointer->activeSelf());
  // The target's centre at (-300, -500) plus the pointer offset of (0, -60).
  EXPECT_EQ(ftue->pointer->transform().localPosition(), glm::vec3(-300, -560, 0));
  EXPECT_TRUE(ftue->banner->activeSelf());
  EXPECT_EQ(ftue->tip->text, "Tip 1");

  EXPECT_FALSE(Press(3)) << "a control outside the opening";
  EXPECT_TRUE(Press(1));
  EXPECT_EQ(ftue->step, 1);
}

TEST_F(TutorialTest, EachStepFreezesInputForItsTimeAndASecondPressInTheFreezeIsDropped) {
  ftue->StartTutoSequence(ftue->lootboxTutoSteps);  // controls 0..7 in turn
  Frames(17);
  // The freezes after leaving steps 0..6 (the last step leaves without one).
  const std::vector<float> freeze{1, 1, 1, 0, 1, 0.5f, 0.5f};
  for (int s = 0; s < 8; ++s) {
    SCOPED_TRACE("step " + std::to_string(s));
    ASSERT_TRUE(Press(s));
    // Leaving the last step ends the sequence, so there is no freeze or next step to look at.
    if (s == 7) break;
    EXPECT_FALSE(Press(s)) << "the touch input is off during the freeze";
    // A call from code during the freeze is dropped too, unless it leaves the last step.
    if (s + 1 < 7) ftue->NextStep();
    EXPECT_EQ(ftue->step, s + 1);
    EXPECT_EQ(ftue->IsStarted, true);
    // One frame more than the freeze: 61 frames for a second, 31 for half a second, and a single
    // one where there is no freeze.
    Frames(static_cast<int>(freeze[static_cast<size_t>(s)] * 60) + 1);
    EXPECT_FALSE(ftue->IsStarted);
    // Fills the wait up to 69, 35 or 18 frames in all, so at least 17 have passed since the press
    // and the next control can be reached.
    Frames(17 - static_cast<int>(freeze[static_cast<size_t>(s)] * 60) % 17);  // the next step is shown
  }
  Frames(1);
  EXPECT_FALSE(ftue->isSequenceOccuring);
  EXPECT_FALSE(ftue->mask->activeSelf());
  EXPECT_FALSE(ftue->pointer->activeSelf());
  EXPECT_FLOAT_EQ(ftue->maskRightPart->anchoredPosition.x,
                  0.0f + FirstTimeUserExperienceManager::kCollapsedX);
}

TEST_F(TutorialTest, APadlockSaysWhereItsControlUnlocks) {
  struct Case {
    int level, room;
    bool unlocked;
    const char* text;
  };
  // The level is compared first. Below level 2 the text names the world, counted from one, hence
  // WORLD 3; from level 2 on it names the room. Level 3 is past the requirement, so its room 0 is
  // unlocked as well.
  for (const Case& c : {Case{2, 4, false, "REACH ROOM 5"}, Case{2, 5, true, "REACH ROOM 5"},
                        Case{1, 30, false, "REACH WORLD 3"}, Case{3, 0, true, "REACH ROOM 5"}}) {
    At(c.level, c.room);
    engine::Object* o = engine::Object::Create("Shop");
    o->SetActive(false);
    auto* element = o->AddComponent<game::FirstTimeUserExperienceUIElement>();
    element->worldRoomUnlocked = {2, 5};
    element->locker = engine::Object::Create("Padlock", o);
    element->worldText = engine::Object::Create("Text", &*element->locker)->AddComponent<engine::Text>();
    o->SetActive(true);
    element->Initialize();
    EXPECT_EQ(element->IsUnlocked(), c.unlocked) << c.level << "," << c.room;
    EXPECT_EQ(element->locker->activeSelf(), !c.unlocked);
    // The text is filled in even when the padlock is hidden.
    EXPECT_EQ(element->worldText->text, c.text);
  }
}

TEST_F(TutorialTest, ASeasonPassListLeftEmptyByItsShorteningEndsInsteadOfHoldingTheMenu) {
  // The season pass drops its last two steps at the start, so a list of two becomes empty.
  ftue->seasonPassTutoSteps.resize(2);
  At(2, 0);
  menu->CheckForTuto();
  ASSERT_TRUE(ftue->isSequenceOccuring);
  // Just past the quarter-second delay, a sequence without steps has to end by itself, as there is
  // no control whose press could end it.
  Frames(16);
  EXPECT_FALSE(ftue->isSequenceOccuring);
  EXPECT_FALSE(ftue->mask->activeSelf());
}

}  // namespace
