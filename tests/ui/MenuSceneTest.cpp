// The shipped menu scene: the tutorial a player meets at room 10 of the first world, once, the settings
// screen with its sound switch and language choice, and the hero standing on the title screen's island.
// Presses go through the canvas as a touch would.
#include <gtest/gtest.h>

#include "shop/CallToActionManager.h"

#include <string>

#include "core/UserConfig.h"
#include "core/ZqPlayerPrefs.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/Resources.h"
#include "engine/kernel/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestDriver.h"
#include "flow/FlowFixture.h"
#include "flow/GameManager.h"
#include "squad/HeroManager.h"
#include "squad/SkinScript_Hero.h"
#include "squad/UnitController.h"
#include "squad/UnitsManager.h"
#include "ui/FirstTimeUserExperienceManager.h"
#include "ui/FirstTimeUserExperienceUIElement.h"
#include "ui/MenuProgressWidgetManager.h"
#include "ui/RoomTickManager.h"
#include "ui/TranslationManager.h"

namespace {

using game::ZqPlayerPrefs;
// Loads the game's real scenes and plays them by pressing controls at their canvas paths. What a
// scene shows is decided by saved values, so these are written before the load: Menu does it for
// the menu scene, while the endless test sets its game mode and loads scene 2 itself. The managers
// are reached through their static instances, which the tests use only after a load. The frame
// counts between presses leave time for popups, animations and lesson steps, and a press made too
// early can be refused.
constexpr int kMenuScene = 1;

class MenuSceneTest : public flowtest::FlowTest {
 protected:
  // The settings test turns the sound off in static state, which would otherwise reach the next
  // test.
  ~MenuSceneTest() override { game::UserConfig::ResetStatics(); }

  // A player past the tutorial level, at room `room` of the first world's first level.
  void Menu(int room) {
    // All progress goes in before the scene loads, since its objects read it as they start. A
    // cumulative level of 1 puts the player past the tutorial level.
    ZqPlayerPrefs::SetInt("PlayedV10.0", 1);
    ZqPlayerPrefs::SetInt("PlayedV11.0", 1);
    ZqPlayerPrefs::SetInt("LM_CumulativeLevel", 1);
    ZqPlayerPrefs::SetInt("LM_CurrentTheme", 1);
    ZqPlayerPrefs::SetInt("LM_CurrentLevel", 0);
    ZqPlayerPrefs::SetInt("HasSeenNewWorldScreen_1", 1);
    ZqPlayerPrefs::SetInt("CurrentRoomIndex", room);
    // The loader's translation service, kept across scenes.
    if (!game::TranslationManager::instance)
      engine::Instantiate(*engine::Resources::LoadTemplate("TRANSLATION_MANAGER"));
    world().LoadSceneNow(kMenuScene);
    Frames(1);
  }
  static engine::PressResult Press(const std::string& path) {
    return engine::UiTestDriver::Press("MenuUI/" + path);
  }
  // Dereferences the manager's instance, so Menu has to have run.
  static game::FirstTimeUserExperienceManager& Tutorial() {
    return *game::FirstTimeUserExperienceManager::Instance;
  }
  // A path that doesn't exist counts as not shown, and so does an active object under an inactive
  // parent.
  static bool Shown(const std::string& path) {
    engine::Object* o = engine::UiTestDriver::Find("MenuUI/" + path);
    return o && o->activeInHierarchy();
  }
};

// Room 10 of the first world also offers the three premium units; the lesson waits until that popup closes.
void CloseOfferPopup() {
  // Does nothing when there is no manager or no popup, so it can be called whether or not an offer
  // came up.
  if (game::CallToActionManager* offers = game::CallToActionManager::Instance.get())
    if (game::CallToAction* shown = offers->GetCurrentCTA()) shown->CloseButton();
}

TEST_F(MenuSceneTest, AtRoomTenThePerksLessonUnlocksTheHeroTabAndRunsOnce) {
  Menu(10);
  ASSERT_TRUE(game::FirstTimeUserExperienceManager::Instance);
  // Two frames let the offer come up so that it can be closed; the lesson then has a second to
  // begin.
  Frames(2);
  CloseOfferPopup();
  Frames(60);
  ASSERT_TRUE(Tutorial().isSequenceOccuring);
  // The lesson is marked as seen while it is still running, not when it ends.
  EXPECT_EQ(ZqPlayerPrefs::GetInt("HasSeenPerksTuto", 0), 1);
  EXPECT_TRUE(Shown("Tutorial/Mask"));
  EXPECT_TRUE(Shown("Tutorial/Pointer"));
  EXPECT_EQ(engine::UiTestDriver::Find("MenuUI/Tutorial/Banner/Tip")->GetComponent<engine::Text>()->text,
            "YOUR HERO IS READY: RAISE HIS PERKS WITH GOLD");
  EXPECT_FALSE(Press("TitleScreen/Play")) << "only the highlighted control takes touches";
  Frames(60);  // the padlock's unlock animation
  EXPECT_FALSE(Shown("Tabs/Hero/Padlock"));
  ASSERT_TRUE(Press("Tabs/Hero"));
  EXPECT_TRUE(Shown("Hero"));
  // The lesson needs this time on the hero screen before its next step lets the Home tab take a
  // press.
  Frames(90);
  ASSERT_TRUE(Press("Tabs/Home"));
  EXPECT_TRUE(Shown("TitleScreen"));
  Frames(2);
  EXPECT_FALSE(Tutorial().isSequenceOccuring);
  EXPECT_FALSE(Shown("Tutorial/Mask"));

  // Drops what is held in memory but not what is saved. Menu writes the same room 10 again and
  // leaves HasSeenPerksTuto alone, so that value is what stops a second lesson.
  Relaunch();
  flowtest::ResetFlowStatics();
  Menu(10);
  Frames(2);
  CloseOfferPopup();
  Frames(60);
  EXPECT_FALSE(Tutorial().isSequenceOccuring);
  EXPECT_TRUE(Press("TitleScreen/Play")) << "nothing masks the menu";
}

TEST_F(MenuSceneTest, BeforeRoomTenTheHeroTabIsPadlockedAndTheStripShowsTheLevel) {
  Menu(3);
  Frames(30);
  EXPECT_FALSE(Tutorial().isSequenceOccuring);
  EXPECT_TRUE(Shown("Tabs/Hero/Padlock"));
  // Translated into the default language, with the room filled in.
  const std::string padlock =
      engine::UiTestDriver::Find("MenuUI/Tabs/Hero/Padlock/Text")->GetComponent<engine::Text>()->text;
  EXPECT_EQ(padlock.find('*'), std::string::npos) << padlock;
  // Compares only the end of the text, the room number after a space, so the wording in front is
  // free to change.
  EXPECT_EQ(padlock.substr(padlock.size() - 3), " 10") << padlock;
  game::MenuProgressWidgetManager* strip = game::MenuProgressWidgetManager::Instance.get();
  ASSERT_NE(strip, nullptr);
  EXPECT_FALSE(strip->roomTickManagers.empty());
  EXPECT_EQ(strip->roomTickManagers.back()->CurrentRoomTickType(), game::RoomTickManager::RoomTickType::Boss);
}

TEST_F(MenuSceneTest, TheSettingsSwitchTheSoundAndChooseTheLanguage) {
  Menu(3);
  Frames(30);
  ASSERT_TRUE(Press("TitleScreen/Gear"));
  ASSERT_TRUE(Shown("Settings"));
  // The switch toggles, so the sound has to be on for the press to turn it off.
  ASSERT_TRUE(game::UserConfig::SoundFX());
  ASSERT_TRUE(Press("Settings/Sound/Switch"));
  EXPECT_FALSE(game::UserConfig::SoundFX());

  ASSERT_TRUE(Press("Settings/Language"));
  Frames(30);
  ASSERT_TRUE(Press("Settings/LanguagePopup/Window/Language_ENG"));
  // The default of -1 tells a language that was never stored from one whose number is 0.
  EXPECT_EQ(ZqPlayerPrefs::GetInt(game::TranslationManager::CustomLanguageIndexKey, -1),
            static_cast<int>(game::TranslationManager::Language::ENG));
  ASSERT_TRUE(Press("Settings/LanguagePopup/Window/Close"));
  Frames(30);
  EXPECT_FALSE(Shown("Settings/LanguagePopup"));
  ASSERT_TRUE(Press("Settings/Close"));
  EXPECT_TRUE(Shown("TitleScreen"));
}

TEST_F(MenuSceneTest, AnEndlessRunStartsWithTheThreeSquadmatesPickedFromTheOwnedCards) {
  ZqPlayerPrefs::SetInt("PlayedV10.0", 1);
  game::GameManager::gameMode = game::GameMode::Endless;
  world().LoadSceneNow(2);
  Frames(2);
  // This scene's canvas is UI, so the fixture's Press and Shown, which put MenuUI in front, can't
  // be used here.
  const std::string cards = "UI/ENDLESS_SELECTION/Cards/";
  ASSERT_NE(engine::UiTestDriver::Find(cards + "RIFLE"), nullptr);
  EXPECT_FALSE(engine::UiTestDriver::Find(cards + "SPY")->activeSelf()) << "a card not owned is hidden";
  EXPECT_FALSE(engine::UiTestDriver::Press("UI/ENDLESS_SELECTION/Start")) << "locked until three are picked";
  // The squad already has units when the scene starts, so only the increase of three is checked.
  const std::size_t before = game::UnitsManager::Instance->units.size();
  for (const char* card : {"RIFLE", "SHOTGUN", "GRENADE"})
    ASSERT_TRUE(engine::UiTestDriver::Press(cards + card)) << card;
  ASSERT_TRUE(engine::UiTestDriver::Press("UI/ENDLESS_SELECTION/Start"));
  Frames(2);
  EXPECT_EQ(game::UnitsManager::Instance->units.size(), before + 3);
  EXPECT_EQ(ZqPlayerPrefs::GetInt(game::UnitsManager::CountKey(game::UnitType::Grenade), 0), 0)
      << "for this run only";

  // The developers' menu stays out of reach: its button is hidden without the publisher's switch.
  EXPECT_FALSE(engine::UiTestDriver::Press("DebugTools/DebugButton"));
  // Find also returns inactive objects, which is why a hidden one can be looked up and tested.
  EXPECT_FALSE(engine::UiTestDriver::Find("DebugTools/DebugMenu")->activeSelf());
}

TEST_F(MenuSceneTest, TheHeroStandsOnTheShownIslandInItsWornSkinAndLeavesWithTheTitleScreen) {
  Menu(3);
  Frames(30);
  engine::Object* hero = engine::FindObject("MenuHero");
  ASSERT_NE(hero, nullptr) << "shown with the title screen";
  EXPECT_TRUE(Shown("TitleScreen/Island1")) << "the first world's island";
  const engine::Object* spot = engine::FindObject("MenuHeroSpot");
  ASSERT_NE(spot, nullptr);
  EXPECT_EQ(hero->transform().position(), spot->transform().position());
  const engine::Object* model = hero->FindChild("Model");
  ASSERT_NE(model, nullptr);
  // Exactly one child: the worn skin's model replaces what was there and isn't added beside it.
  // Its name is that of the skin's object with the suffix an instantiated copy gets.
  ASSERT_EQ(model->children().size(), 1u) << "the worn skin's model";
  EXPECT_EQ(model->children().front()->name(), game::HeroManager::instance->GetCurrentSkin()->object().name() + "(Clone)");

  ASSERT_TRUE(Press("Tabs/Squad"));
  Frames(30);
  // The hero is switched off, not destroyed, so the same pointer is used again after the return to
  // the title screen.
  EXPECT_FALSE(hero->activeSelf()) << "hidden away from the title screen";
  ASSERT_TRUE(Press("Tabs/Home"));
  Frames(30);
  EXPECT_TRUE(hero->activeSelf());
}

}  // namespace
