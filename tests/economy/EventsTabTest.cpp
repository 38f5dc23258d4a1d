// The events tab of the shipped menu counts the event modes that can be launched now: a timed one whose
// cooldown is not running, the gold room's with exactly three keys; its dot hides on the selected tab.
#include <gtest/gtest.h>

#include "core/ZqPlayerPrefs.h"
#include "economy/EventWidgetController.h"
#include "economy/GoldRoomKeys.h"
#include "economy/MenuScene.h"
#include "engine/kernel/Find.h"
#include "engine/ui/UiTestDriver.h"
#include "flow/FlowFixture.h"
#include "flow/GameManager.h"
#include "ui/TabController.h"
#include "ui/TabsManager.h"

namespace {

class EventsTabTest : public flowtest::FlowTest {
 protected:
  game::TabController& Tab() {
    engine::Object* tab = engine::UiTestDriver::Find("MenuUI/Tabs/Events");
    EXPECT_NE(tab, nullptr);
    return *tab->GetComponent<game::TabController>();
  }
  static game::EventWidgetController& Widget(const char* name) {
    for (game::EventWidgetController* widget : engine::FindObjectsOfType<game::EventWidgetController>(true))
      if (widget->object().name() == name) return *widget;
    ADD_FAILURE() << name;
    return *engine::FindObjectOfType<game::EventWidgetController>(true);
  }
  std::string Dot() {
    game::TabController& tab = Tab();
    return tab.notificationDot->activeSelf() ? tab.notificationsCounter->text : std::string();
  }
};

TEST_F(EventsTabTest, TheDotCountsTheEventsReadyToLaunchAndClearsAsTheyCoolDown) {
  economytest::PastTheTutorial(1);
  world().LoadSceneNow(1);
  Frames(30);
  EXPECT_EQ(Dot(), "3") << "solo run, endless and the seasonal endless (hidden widgets count too)";

  Widget("Solo run").Launch();
  Widget("Endless").Launch();
  game::TabsManager& tabs = *Tab().tabsManager;
  tabs.UpdateAll();
  EXPECT_EQ(Dot(), "1");

  // The gold room's bonus level counts at exactly three keys.
  engine::Object* gold = engine::Object::Create("Gold room");
  gold->AddComponent<game::EventWidgetController>()->eventType = game::GameMode::GoldRoom;
  for (auto [keys, dot] : {std::pair{2, "1"}, {3, "2"}}) {
    game::ZqPlayerPrefs::SetInt(game::GoldRoomKeys::kKey, keys);
    tabs.UpdateAll();
    EXPECT_EQ(Dot(), dot) << keys << " keys";
  }

  const engine::PressResult select = engine::UiTestDriver::Press("MenuUI/Tabs/Events");
  ASSERT_TRUE(select) << select.reason;
  EXPECT_EQ(Dot(), "") << "no dot on the selected tab";

  clock().Advance(engine::TimeSpan::FromSeconds(Widget("Solo run").refreshDuration + 1));
  Frames(5);
  const engine::PressResult home = engine::UiTestDriver::Press("MenuUI/Tabs/Home");
  ASSERT_TRUE(home) << home.reason;
  EXPECT_EQ(Dot(), "4") << "the cooldowns are over";
}

}  // namespace
