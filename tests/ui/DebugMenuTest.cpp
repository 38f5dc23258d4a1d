// The developers' menu and its tools.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/device/PublisherSdk.h"
#include "support/TestWorld.h"
#include "ui/DEBUG_ScreenshotMaker.h"
#include "ui/DebugMenu.h"
#include "ui/HideDebugMenu.h"

namespace {

class DebugMenuTest : public testing_support::WorldTest {
 protected:
  // The publisher's configuration is global and would carry over into the next test. This runs
  // before the base destructor, so the world still exists at that point.
  ~DebugMenuTest() override { engine::PublisherSdk::UseDefaults(); }

  // A hidden menu and the button that opens it.
  game::HideDebugMenu* MakeMenu() {
    auto* menu = engine::Object::Create("DebugMenu")->AddComponent<game::DebugMenu>();
    menu->object().SetActive(false);
    auto* hider = engine::Object::Create("DebugTools")->AddComponent<game::HideDebugMenu>();
    hider->debugMenu = menu;
    hider->buttonDebugMenu = engine::Object::Create("DebugButton");
    return hider;
  }
};

TEST_F(DebugMenuTest, TheMenuButtonShowsOnlyBehindThePublishersSwitch) {
  for (bool on : {false, true}) {
    // For true the text reads {"switches": {"ISDEBGMENU": true}}. It is loaded before the menu is
    // made, so the first frame already sees the switch.
    ASSERT_TRUE(engine::PublisherSdk::ConfigureFromText(std::string(R"({"switches": {"ISDEBGMENU": )") +
                                                        (on ? "true" : "false") + "}}"));
    game::HideDebugMenu* hider = MakeMenu();
    Frames(1);
    EXPECT_EQ(hider->buttonDebugMenu->activeSelf(), on);
  }
}

TEST_F(DebugMenuTest, AccessIsGrantedOnlyToAListedDeviceAndKeptInStepEveryFiveSeconds) {
  game::HideDebugMenu* hider = MakeMenu();
  Frames(1);
  game::DebugMenu* menu = hider->debugMenu.get();
  hider->AccessDebugMenu();
  EXPECT_FALSE(hider->buttonDebugMenu->activeSelf());  // no advertising ID known

  menu->allowedGoogleAdId = {"ad-1234"};
  menu->m_advertisingId = "ad-9999";
  // 5 * 60 frames are five seconds, and two more make sure the repeated check has come round. The
  // unlisted ID must leave the button hidden; the listed one shows it without another call to
  // AccessDebugMenu.
  Frames(5 * 60 + 2);
  EXPECT_FALSE(hider->buttonDebugMenu->activeSelf());
  menu->m_advertisingId = "ad-1234";
  Frames(5 * 60 + 2);
  EXPECT_TRUE(hider->buttonDebugMenu->activeSelf());
  menu->ActivateMenu();
  EXPECT_TRUE(menu->object().activeSelf());
}

TEST_F(DebugMenuTest, ScreenshotsAreNumberedStampedAndWritten) {
  // A fixed clock makes the file name predictable: 1125 fits screenshot 1, minute 12 and second 5,
  // without zero padding.
  clock().SetLocal(engine::DateTime(2024, 6, 1, 10, 12, 5, 0, engine::DateTimeKind::Local));
  auto* maker = engine::Object::Create("Shots")->AddComponent<game::DEBUG_ScreenshotMaker>();
  maker->screenshotName = "store";
  maker->currentScreenshot = 1;
  maker->superSizeScreenshot = 2;
  // Asked before the shot, because taking it raises the number to 2 while the file keeps the name
  // with 1.
  EXPECT_EQ(maker->NextFileName(), "Screenshot_store_1125.png");
  maker->TakeScreenshot();
  EXPECT_EQ(maker->currentScreenshot, 2);
  EXPECT_TRUE(std::filesystem::exists(dataDir() / "Screenshot_store_1125.png"));
  EXPECT_TRUE(log().Contains("Screenshot captured"));
}

}  // namespace
