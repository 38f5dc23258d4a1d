// The menu's bottom bar and what sits above the play control: tab selection and its opening counters,
// the waiting-things dots, the strip of room ticks and the gold-room keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiCanvas.h"
#include "economy/CurrencyManager.h"
#include "economy/LotteryReward.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestDriver.h"
#include "flow/FlowFixture.h"
#include "flow/LevelController.h"
#include "flow/LevelsData.h"
#include "publisher/RUZURE/DurodHTPanel.h"
#include "squad/HeroManager.h"
#include "squad/UIPanel_Hero.h"
#include "ui/BonusLevelButton.h"
#include "ui/FirstTimeUserExperienceUIElement.h"
#include "ui/MenuPanel.h"
#include "ui/MenuProgressWidgetManager.h"
#include "ui/RoomTickController.h"
#include "ui/RoomTickManager.h"
#include "ui/TabController.h"
#include "ui/TabsManager.h"

namespace {

using game::UIPanelName;
using game::ZqPlayerPrefs;

// Two fixtures build parts of the menu in code. MenuTabsTest wires four screens, three tabs, a
// wallet and a hero with one perk under an inactive canvas and activates it last, so everything is
// in place when the components wake; its tests press tabs or set the gold and the perk, then read
// screens, saved counters and dots. RoomStripTest saves a position in a small level and lets the
// strip work out from it which tick each room shows. The video slot and gold-room tests use little
// of their fixture and build their own objects.
class MenuTabsTest : public flowtest::FlowTest {
 protected:
  // A frame with the home, shop, hero and settings screens and a bar of three tabs pressed as a touch would.
  MenuTabsTest() {
    canvas = uitest::MakeCanvas();
    canvas->GetComponent<engine::RectTransform>()->sizeDelta = {1080, 1920};
    canvas->SetActive(false);  // the frame lists its screens when it wakes
    frame = canvas->AddComponent<game::UIController>();
    for (UIPanelName name :
         {UIPanelName::TITLE_SCREEN, UIPanelName::SHOP, UIPanelName::HERO, UIPanelName::SETTINGS}) {
      engine::Object* o =
          &uitest::Element(game::UIPanelNameText(name), canvas, {0, 200}, {1080, 1500})->object();
      o->AddComponent<engine::CanvasGroup>();
      game::UIPanel* panel = name == UIPanelName::HERO ? o->AddComponent<game::UIPanel_Hero>()
                                                       : o->AddComponent<game::UIPanel>();
      panel->PanelName = name;
      // Both lists are filled in the same order, home, shop, hero, settings. The cast below and
      // Shown find a screen by its position here, so a new screen belongs at the end.
      frame->UIPanels.push_back(panel);
      panels.push_back(o);
    }
    // Entry 2 was created as a UIPanel_Hero, which makes the cast valid. Its single price of 1000
    // is the amount of gold the dot test works around.
    static_cast<game::UIPanel_Hero*>(&*frame->UIPanels[2])->priceLVLUp = {1000};
    engine::Object* bar = &uitest::Element("Tabs", canvas, {0, -890}, {1080, 140})->object();
    tabs = bar->AddComponent<game::TabsManager>();
    int i = 0;
    for (UIPanelName name : {UIPanelName::TITLE_SCREEN, UIPanelName::SHOP, UIPanelName::HERO}) {
      // Tabs 300 wide at -360, 0 and 360 leave gaps of 60, so a press reaches one tab only.
      engine::Object* o =
          &uitest::Element(game::UIPanelNameText(name), bar, {-360.0f + 360 * i++, 0}, {300, 130})->object();
      o->AddComponent<engine::Image>();
      auto* tab = o->AddComponent<game::TabController>();
      // The button and the tab sit on the same object, so the captured pointer lives as long as
      // the button that uses it.
      o->AddComponent<engine::Button>()->onClick.Add([tab] { tab->Select(); });
      tab->panelToShow = name;
      tab->isSelected = name == UIPanelName::TITLE_SCREEN;
      tab->tabsManager = tabs;
      tab->selectedLayout = engine::Object::Create("Selected", o);
      tab->selectedLayout->SetActive(false);
      // The dot is created active, unlike the selected layout, so a hidden dot was hidden by the
      // tab's own code.
      tab->notificationDot = engine::Object::Create("Dot", o);
      tab->notificationsCounter =
          engine::Object::Create("Count", &*tab->notificationDot)->AddComponent<engine::Text>();
      tabs->tabs.emplace_back(tab);
    }
    wallet = engine::Object::Create("Wallet")->AddComponent<game::CurrencyManager>();
    hero = engine::Object::Create("Hero")->AddComponent<game::HeroManager>();
    perk.lvlPerksMax = 5;
    // The list refers to the fixture's own perk, so a level set through the manager is the one the
    // tab checks against the maximum of 5.
    hero->listPerks.emplace_back(&perk);
    canvas->SetActive(true);
    Frames(1);
  }

  // Tabs count from the left: 0 home, 1 shop, 2 hero.
  game::TabController* Tab(int i) { return tabs->tabs[static_cast<size_t>(i)].get(); }
  engine::PressResult Press(const char* tab) {
    return engine::UiTestDriver::Press(std::string("Canvas/Tabs/") + tab);
  }
  // Turns the name into its position in panels; any name other than the three tested falls back to
  // the title screen at 0.
  bool Shown(UIPanelName name) {
    return panels[static_cast<size_t>(name == UIPanelName::SHOP       ? 1
                                      : name == UIPanelName::HERO     ? 2
                                      : name == UIPanelName::SETTINGS ? 3
                                                                      : 0)]
        ->activeSelf();
  }

  engine::Object* canvas = nullptr;
  game::UIController* frame = nullptr;
  game::TabsManager* tabs = nullptr;
  game::CurrencyManager* wallet = nullptr;
  game::HeroManager* hero = nullptr;
  game::PerksStats perk;  // the perk asset the manager lists
  std::vector<engine::Object*> panels;
};

TEST_F(MenuTabsTest, ATabOpensItsScreenOnceAndCountsOneOpeningUntilAnotherScreenStandsInFront) {
  ASSERT_TRUE(Shown(UIPanelName::TITLE_SCREEN)) << "the home tab starts selected";
  ASSERT_TRUE(Press("SHOP"));
  EXPECT_TRUE(Shown(UIPanelName::SHOP));
  EXPECT_FALSE(Shown(UIPanelName::TITLE_SCREEN));
  EXPECT_TRUE(Tab(1)->selectedLayout->activeSelf());
  EXPECT_FALSE(Tab(0)->selectedLayout->activeSelf()) << "selecting a tab unselects the others";
  // The shop is already selected and in front, so this press adds nothing to the saved count.
  ASSERT_TRUE(Press("SHOP"));
  EXPECT_EQ(ZqPlayerPrefs::GetInt("SHOPOpenings", 0), 1);

  // The settings in front: the tab already selected brings its screen back.
  frame->ShowPanelInstantly(UIPanelName::SETTINGS);
  // Shows that the settings really cover the shop; without that the next press would prove
  // nothing.
  ASSERT_FALSE(Shown(UIPanelName::SHOP));
  ASSERT_TRUE(Press("SHOP"));
  EXPECT_TRUE(Shown(UIPanelName::SHOP));
  // Bringing the screen back isn't a new opening: three presses of the shop tab count as one.
  EXPECT_EQ(ZqPlayerPrefs::GetInt("SHOPOpenings", 0), 1);
}

TEST_F(MenuTabsTest, TheHeroDotShowsWhenAPerkIsAffordableAndCanStillBeRaised) {
  struct Case {
    int gold, level;  // the perk's level, of at most 5
    bool selected;
    bool dot;
  };
  // 900 gold is short of the 1000 a raise costs, and exactly 1000 is enough. At level 5 of 5 there
  // is nothing left to raise, and a tab that is selected shows no dot even when a raise is
  // affordable.
  for (const Case& c : {Case{900, 0, false, false}, Case{1000, 0, false, true}, Case{1000, 5, false, false},
                        Case{1000, 0, true, false}}) {
    wallet->totalCurrency = c.gold;
    hero->listPerks[0]->lvlPerks = c.level;
    Tab(2)->isSelected = c.selected;
    Tab(2)->UpdateNotificationDot();
    EXPECT_EQ(Tab(2)->notificationDot->activeSelf(), c.dot) << c.gold << " gold, level " << c.level;
    // The counter is emptied along with the dot, so no old number is left behind.
    EXPECT_EQ(Tab(2)->notificationsCounter->text, c.dot ? "1" : "");
  }
  // A tab behind its padlock keeps what it showed.
  engine::Object* lockedObject = engine::Object::Create("Padlocked");
  auto* padlock = lockedObject->AddComponent<game::FirstTimeUserExperienceUIElement>();
  Tab(2)->firstTimeUserExperienceUIElement = padlock;
  Tab(2)->isSelected = false;
  // The perk is still at level 0 from the last case and 5000 gold is plenty, so the padlock alone
  // keeps the dot hidden. Once it is unlocked, the same UpdateAll shows the dot.
  wallet->totalCurrency = 5000;
  tabs->UpdateAll();
  EXPECT_FALSE(Tab(2)->notificationDot->activeSelf());
  padlock->SetIsUnlocked(true);
  tabs->UpdateAll();
  EXPECT_TRUE(Tab(2)->notificationDot->activeSelf());
}

TEST_F(MenuTabsTest, TheMenuHomeReleasesTheVideoSlotASecondAfterItFirstShowsAndTakesItBackFromTheSecondHide) {
  auto* slots = engine::Object::Create("Slots")->AddComponent<game::RUZURE::DurodHTPanel>();
  slots->htNumber = 1;  // held by the screen before
  engine::Object* home = engine::Object::Create("Home");
  // Inactive while the panel is added, so the activation below counts as its first showing.
  home->SetActive(false);
  auto* panel = home->AddComponent<game::MenuPanel>();
  home->SetActive(true);
  // 50 frames are about 0.83 s, before the release; 15 more make 65, about 1.08 s, just after it.
  Frames(50);
  EXPECT_EQ(slots->htNumber, 1) << "not before a second";
  Frames(15);
  EXPECT_EQ(slots->htNumber, 0);
  EXPECT_TRUE(panel->state);
  // Over the whole test the number goes 1, then 0 after a second, stays 0 through the first hide
  // and the second showing, and returns to 1 at the second hide.
  home->SetActive(false);
  EXPECT_EQ(slots->htNumber, 0) << "the first hide only arms the release";
  home->SetActive(true);
  EXPECT_EQ(slots->htNumber, 0) << "released at once from now on";
  home->SetActive(false);
  EXPECT_EQ(slots->htNumber, 1);
}

class RoomStripTest : public flowtest::FlowTest {
 protected:
  // A strip of eight positions, each with its normal, loot and boss ticks (inactive until chosen), and a
  // one-world level set whose level has six rooms: a loot room at 1 and the boss at 5.
  RoomStripTest() {
    engine::Json slots = engine::Json::array();
    for (int i = 0; i < 6; ++i) slots.push_back({{"roomType", i == 5 ? "Boss" : "Normal"}});
    engine::Object* level = Template(
        "LEVEL_A",
        {{"name", "LEVEL_A"}, {"components", {{{"type", "LevelController"}, {"roomsSetup", slots}}}}});
    // Room 1 is Normal in the setup like its neighbours; having a reward is what makes the strip
    // treat it as a loot room.
    level->GetComponent<game::LevelController>()->roomsSetup[1].lotteryReward = &reward;
    data.themes.resize(1);
    // The theme names its level by the same string the template was registered under, which is how
    // the strip gets to the six rooms.
    data.themes[0]._vanillaLevelsStr = {"LEVEL_A"};
    // Saved themes count from 1 and levels from 0, so these values mean the only theme and its
    // first level.
    ZqPlayerPrefs::SetInt("LM_CurrentTheme", 1);
    ZqPlayerPrefs::SetInt("LM_CurrentLevel", 0);
    ZqPlayerPrefs::SetInt("LM_CumulativeLevel", 1);
    // The player stands in room 2, so rooms 0 and 1 are behind and 3 to 5 ahead.
    ZqPlayerPrefs::SetInt("CurrentRoomIndex", 2);

    strip = engine::Object::Create("Strip");
    strip->SetActive(false);
    manager = strip->AddComponent<game::MenuProgressWidgetManager>();
    // A bare pointer to a fixture member, set while the strip is inactive so that it is there when
    // the strip wakes.
    manager->levelsData = &data;
    for (int i = 0; i < 8; ++i) {
      engine::Object* position = engine::Object::Create("Room" + std::to_string(i), strip);
      position->AddComponent<engine::LayoutElement>();
      auto* ticks = position->AddComponent<game::RoomTickManager>();
      // Ticks are added in the order of the room types' values, because a type is used as the
      // index into roomTicks.
      for (int kind = 0; kind < 3; ++kind) {
        engine::Object* o = engine::Object::Create("Tick" + std::to_string(kind), position);
        o->SetActive(false);
        auto* tick = o->AddComponent<game::RoomTickController>();
        // Visuals are indexed by tick state in the same way, so their order matters too.
        for (int v = 0; v < 3; ++v)
          tick->visuals.emplace_back(engine::Object::Create("Visual" + std::to_string(v), o));
        tick->lootIcon = engine::Object::Create("Loot", o);
        ticks->roomTicks.emplace_back(tick);
      }
    }
    strip->SetActive(true);
  }

  // Gives the first active tick at a position, or null when none is active; the test compares it
  // with the tick its room type calls for.
  game::RoomTickController* ShownTick(int position) {
    for (const auto& tick : manager->roomTickManagers[static_cast<size_t>(position)]->roomTicks)
      if (tick->object().activeSelf()) return tick.get();
    return nullptr;
  }
  // Gives the index of the first active visual, or -1 when none is.
  int ShownVisual(game::RoomTickController* tick) {
    for (size_t v = 0; v < tick->visuals.size(); ++v)
      if (tick->visuals[v]->activeSelf()) return static_cast<int>(v);
    return -1;
  }

  // The strip and the level hold pointers to these two, so they are members and not locals of the
  // constructor.
  game::LevelsData data;
  game::LotteryReward reward;
  engine::Object* strip = nullptr;
  game::MenuProgressWidgetManager* manager = nullptr;
};

TEST_F(RoomStripTest, ShowsTheRoomsBehindAtAndAheadOfThePlayerWithTheirKinds) {
  manager->Initialize();
  // Initialize cuts the list from eight positions to the level's six rooms; the last two stay in
  // the strip as children but are switched off.
  ASSERT_EQ(manager->roomTickManagers.size(), 6u) << "one position per room, the rest hidden";
  EXPECT_FALSE(strip->children()[6]->activeSelf());
  using State = game::RoomTickController::RoomTickState;
  using Type = game::RoomTickManager::RoomTickType;
  const std::vector<State> states{State::Done,    State::Done,    State::Active,
                                  State::Default, State::Default, State::Default};
  const std::vector<Type> kinds{Type::Normal, Type::Loot,   Type::Normal,
                                Type::Normal, Type::Normal, Type::Boss};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE("room " + std::to_string(i));
    game::RoomTickManager* position = manager->roomTickManagers[static_cast<size_t>(i)].get();
    EXPECT_EQ(position->Index(), i);
    EXPECT_EQ(position->CurrentRoomTickType(), kinds[static_cast<size_t>(i)]);
    game::RoomTickController* tick = ShownTick(i);
    ASSERT_EQ(tick, position->roomTicks[static_cast<size_t>(kinds[static_cast<size_t>(i)])].get());
    EXPECT_EQ(tick->CurrentRoomTickState(), states[static_cast<size_t>(i)]);
    // Which visual a room still ahead shows isn't checked, only its state.
    if (states[static_cast<size_t>(i)] != State::Default) {
      EXPECT_EQ(ShownVisual(tick), static_cast<int>(states[static_cast<size_t>(i)]));
    }
    // The icon object follows the state and not the kind: off for rooms already done and on for
    // all the others.
    EXPECT_EQ(tick->lootIcon->activeSelf(), states[static_cast<size_t>(i)] != State::Done);
  }
  const auto* boss = manager->roomTickManagers[5]->layoutElement.get();
  // The boss and loot positions are given a size of 75, while a plain room keeps a minimum width
  // of 0.
  EXPECT_EQ(boss->minWidth, 75);
  EXPECT_EQ(manager->roomTickManagers[1]->layoutElement->preferredHeight, 75);
  EXPECT_EQ(manager->roomTickManagers[0]->layoutElement->minWidth, 0);
}

TEST_F(RoomStripTest, TheGoldRoomControlShowsItsKeysAndPlaysOnlyWithThree) {
  engine::Object* o = engine::Object::Create("GoldRoom");
  o->SetActive(false);
  auto* button = o->AddComponent<game::BonusLevelButton>();
  for (int i = 0; i < 3; ++i) {
    button->availableKeys.emplace_back(engine::Object::Create("Key" + std::to_string(i), o));
    button->availableKeysCTA.emplace_back(engine::Object::Create("CtaKey" + std::to_string(i), o));
  }
  button->playLevel = engine::Object::Create("Play", o);
  button->playLevel_NotEnoughKey = engine::Object::Create("NotEnough", o);
  button->CTABonusLevel = engine::Object::Create("Cta", o);
  button->rewardedButton = engine::Object::Create("Video", o);
  // With two keys the first two icons light up in both rows and the not-enough control shows; the
  // third key swaps it for the play control. UpdateDisplay is called while the button is still
  // inactive, so nothing else has touched the display yet.
  for (int keys : {2, 3}) {
    ZqPlayerPrefs::SetInt("KEY_GoldRoomKeys", keys);
    button->UpdateDisplay();
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(button->availableKeys[static_cast<size_t>(i)]->activeSelf(), i < keys);
      EXPECT_EQ(button->availableKeysCTA[static_cast<size_t>(i)]->activeSelf(), i < keys);
    }
    EXPECT_EQ(button->playLevel->activeSelf(), keys == 3);
    EXPECT_EQ(button->playLevel_NotEnoughKey->activeSelf(), keys < 3);
  }
  o->SetActive(true);
  Frames(1);
  // The call to action was created active, so the button itself must have closed it on starting,
  // even with three keys saved.
  EXPECT_FALSE(button->CTABonusLevel->activeSelf());
  ZqPlayerPrefs::SetInt("Key_PreviousKeysAmount", 3);
  button->ResetKeys();
  // Reading with a default of -1 shows that the zeros were really written and that the keys were
  // not just removed. The previous count is cleared as well, so the next key won as the first
  // counts as new.
  EXPECT_EQ(ZqPlayerPrefs::GetInt("KEY_GoldRoomKeys", -1), 0);
  EXPECT_EQ(ZqPlayerPrefs::GetInt("Key_PreviousKeysAmount", -1), 0);
}

}  // namespace
