// The panel frame: panels shown and hidden by name, the screen history, fades on unscaled time and the
// per-panel hooks.
#include "ui/UIController.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/EnemiesManager.h"
#include "core/AudioManager.h"
#include "core/ZqPlayerPrefs.h"
#include "engine/device/PublisherSdk.h"
#include "engine/media/AudioSource.h"
#include "engine/kernel/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "flow/RoomController.h"
#include "squad/HeroManager.h"
#include "squad/UIPanel_Hero.h"
#include "support/TestWorld.h"
#include "ui/UIPanel.h"

namespace game {
// Counts the enable and disable steps of its panel object.
class PanelProbe : public engine::Component {
  ENGINE_TYPE(PanelProbe)
 public:
  // The two counts tell an animated show, which enables once, from an instant one, which also
  // disables and enables again.
  int enables = 0;
  int disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};
}  // namespace game

ENGINE_REGISTER(game::PanelProbe, engine::Component, "PanelProbe")

namespace {

using game::PanelProbe;
using game::UIController;
using game::UIPanel;
using game::UIPanelName;

// MakeFrame() builds a canvas with hidden panels and fills frame and probes, which the small
// helpers read; they cannot be used before it. A second call replaces both, so cases that build
// several frames destroy the old one first. The preference caches, the game mode and the time
// scale are shared by the whole process and are put back so that one case does not affect the
// next.
class UIControllerTest : public testing_support::WorldTest {
 protected:
  UIControllerTest() {
    game::ZqPlayerPrefs::ClearCaches();
    game::GameManager::gameMode = game::GameMode::Normal;
  }
  ~UIControllerTest() override {
    game::ZqPlayerPrefs::ClearCaches();
    engine::Time::SetTimeScale(1);
  }

  // A game-scene frame with one hidden panel per name, in that order.
  UIController* MakeFrame(const std::vector<UIPanelName>& names) {
    engine::Object* root = engine::Object::Create("Canvas");
    // The canvas stays inactive until the list is complete, because the frame registers its panels
    // by name when it is activated.
    root->SetActive(false);
    frame = root->AddComponent<UIController>();
    frame->type = UIController::UIType::HUD;
    for (UIPanelName name : names) {
      engine::Object* object = engine::Object::Create(game::UIPanelNameText(name), root);
      object->SetActive(false);
      object->AddComponent<engine::CanvasGroup>()->alpha = 0;
      // Added while the panel is inactive, so both counts start at zero.
      probes[name] = object->AddComponent<PanelProbe>();
      // The perk price is read from the hero panel's own type, and the price test casts to it, so
      // this name needs the derived panel.
      UIPanel* panel = name == UIPanelName::HERO ? object->AddComponent<game::UIPanel_Hero>()
                                                 : object->AddComponent<UIPanel>();
      panel->PanelName = name;
      frame->UIPanels.emplace_back(panel);
    }
    root->SetActive(true);
    return frame;
  }

  // The name has to be in the frame: GetPanelIndex gives -1 for a missing one, which is no valid
  // position in the list. For a name listed twice this is the last one.
  UIPanel* Panel(UIPanelName name) const { return frame->UIPanels[frame->GetPanelIndex(name)].get(); }
  bool Showing(UIPanelName name) const { return Panel(name)->object().activeSelf(); }
  float Alpha(UIPanelName name) const { return Panel(name)->PanelCanvasGroup()->alpha; }
  std::vector<UIPanelName> History() const {
    std::vector<UIPanelName> names;
    for (const auto& panel : frame->screenHistory) names.push_back(panel->PanelName);
    return names;
  }
  // Frames covering the frame's fade, on unscaled time.
  void FinishFades() { Frames(static_cast<int>(frame->AnimationDuration * 60) + 2); }

  UIController* frame = nullptr;
  std::map<UIPanelName, PanelProbe*> probes;
};

constexpr UIPanelName A = UIPanelName::TITLE_SCREEN;
constexpr UIPanelName B = UIPanelName::SQUAD;
constexpr UIPanelName C = UIPanelName::HERO;

TEST_F(UIControllerTest, ShowPanelHidesTheOthersAndGrowsTheHistory) {
  MakeFrame({A, B, C});
  frame->ShowPanel(A);
  FinishFades();
  frame->ShowPanel(B);
  EXPECT_TRUE(Showing(A));  // still fading out
  // Input is taken away as soon as the fade-out begins, not when the panel disappears.
  EXPECT_FALSE(Panel(A)->PanelCanvasGroup()->interactable);
  EXPECT_EQ(frame->GetCurrentPanel(), Panel(B));
  FinishFades();
  EXPECT_FALSE(Showing(A));
  EXPECT_TRUE(Showing(B));
  EXPECT_FLOAT_EQ(Alpha(B), 1.0f);

  frame->ShowPanel(B);  // already on top: not pushed again
  frame->ShowPanel(A);
  // A panel may be in the history more than once; only showing the one already on top adds
  // nothing.
  EXPECT_EQ(History(), (std::vector<UIPanelName>{A, B, A}));
}

TEST_F(UIControllerTest, AFadingPanelLaterInTheListIsStillCurrent) {
  MakeFrame({A, B});
  frame->ShowPanelInstantly(B);
  frame->ShowPanel(A);
  // The current panel is the last active one in list order. B stays active until its fade ends, so
  // it still wins over A, which was shown after it.
  EXPECT_EQ(frame->GetCurrentPanel(), Panel(B));
  FinishFades();
  EXPECT_EQ(frame->GetCurrentPanel(), Panel(A));
}

TEST_F(UIControllerTest, AMissingPanelOnlyLogs) {
  MakeFrame({A});
  frame->ShowPanelInstantly(A);
  const std::vector<void (*)(UIController&)> calls = {
      [](UIController& f) { f.ShowPanel(UIPanelName::TREASURE_ROOM); },
      [](UIController& f) { f.ShowPanelInstantly(UIPanelName::TREASURE_ROOM); },
      [](UIController& f) { f.HidePanel(UIPanelName::TREASURE_ROOM); },
      [](UIController& f) { f.HidePanelInstantly(UIPanelName::TREASURE_ROOM); },
      [](UIController& f) { f.ReOpen(UIPanelName::TREASURE_ROOM); },
  };
  for (auto call : calls) {
    // Cleared before each call, so the message of an earlier call cannot pass for this one's.
    log().Clear();
    call(*frame);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "[UIController] Panel not found : TREASURE_ROOM"));
  }
  EXPECT_TRUE(Showing(A));
  EXPECT_EQ(History(), std::vector<UIPanelName>{A});
}

TEST_F(UIControllerTest, PreviousNeedsTwoScreens) {
  MakeFrame({A, B});
  frame->ShowPanelInstantly(A);
  frame->ShowPreviousPanel();
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Not enough screens in history"));
  EXPECT_TRUE(Showing(A));
  EXPECT_EQ(History(), std::vector<UIPanelName>{A});

  frame->ShowPanelInstantly(B);
  // Going back drops B from the history and does not add A again, so repeated use does not make
  // the history grow.
  frame->ShowPreviousPanelInstantly();
  EXPECT_TRUE(Showing(A));
  EXPECT_FALSE(Showing(B));
  EXPECT_EQ(History(), std::vector<UIPanelName>{A});
}

TEST_F(UIControllerTest, FadesRunWhileTheGameIsHardPaused) {
  MakeFrame({A, B});
  engine::Time::SetTimeScale(0);
  frame->ShowPanel(A);
  // A panel that fades in takes input from the start, before it is fully visible.
  EXPECT_TRUE(Panel(A)->PanelCanvasGroup()->interactable);
  // Three frames show the fade under way, which at a time scale of zero is possible only on
  // unscaled time.
  Frames(3);
  EXPECT_GT(Alpha(A), 0.0f);
  EXPECT_LT(Alpha(A), 1.0f);
  FinishFades();
  EXPECT_FLOAT_EQ(Alpha(A), 1.0f);

  frame->HidePanel(A);
  FinishFades();
  EXPECT_FLOAT_EQ(Alpha(A), 0.0f);
  EXPECT_FALSE(Showing(A));
}

TEST_F(UIControllerTest, InstantShowRunsTheEnableStepAgain) {
  MakeFrame({A, B});
  frame->ShowPanel(A);
  EXPECT_EQ(probes[A]->enables, 1);
  EXPECT_EQ(probes[A]->disables, 0);

  frame->ShowPanelInstantly(B);  // hidden: enabled, disabled, enabled
  EXPECT_EQ(probes[B]->enables, 2);
  EXPECT_EQ(probes[B]->disables, 1);
  frame->ReOpen(B);  // showing: disabled and enabled
  EXPECT_EQ(probes[B]->enables, 3);
  EXPECT_EQ(probes[B]->disables, 2);
}

TEST_F(UIControllerTest, HidingAnInactivePanel) {
  engine::Object* sounds = engine::Object::Create("Audio");
  auto* source = engine::Object::Create("Sonor Effects", sounds)->AddComponent<engine::AudioSource>();
  // Keeps the source from playing by itself, so the play counts come from the panels.
  source->playOnAwake = false;
  auto* audio = sounds->AddComponent<game::AudioManager>();
  audio->sonorEffectsAudioSource = source;
  audio->panelClosedSound = "panel_closed";
  MakeFrame({A, B});
  frame->ShowPanelInstantly(A);
  // The instant hide leaves an inactive panel alone, while the animated hide below does not look
  // at that and plays the closing sound.
  frame->HidePanelInstantly(B);  // nothing at all
  EXPECT_EQ(probes[B]->enables, 0);
  EXPECT_EQ(source->PlayCount("panel_closed"), 0);
  frame->HidePanel(B);  // the animated hide acts on it anyway: its sound, and it ends inactive
  EXPECT_EQ(source->PlayCount("panel_closed"), 1);
  FinishFades();
  EXPECT_FALSE(Showing(B));

  frame->HidePanel(7, true);  // indexes outside the list are ignored
  frame->HidePanelInstantly(-1, true);
  FinishFades();
  EXPECT_TRUE(Showing(A));
  EXPECT_FLOAT_EQ(Alpha(A), 1.0f);
  // Still the one sound from before: the calls with invalid indexes made none.
  EXPECT_EQ(source->PlayCount("panel_closed"), 1);
}

TEST_F(UIControllerTest, LookupsScanTheWholeList) {
  MakeFrame({A, B, A});  // a name listed twice: the registry keeps the first, the index lookup the last
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Two panels are named TITLE_SCREEN"));
  EXPECT_EQ(frame->GetPanelIndex(A), 2);
  EXPECT_EQ(frame->GetPanelIndex(B), 1);
  EXPECT_EQ(frame->GetPanelIndex(UIPanelName::LOTTERY), -1);
  EXPECT_EQ(frame->dicoPanels.size(), 2u);
  EXPECT_EQ(frame->dicoPanels[A].get(), frame->UIPanels[0].get());
  // The panels are inactive after the frame is built, so there is no current one.
  EXPECT_EQ(frame->GetCurrentPanel(), nullptr);
  frame->UIPanels[0]->object().SetActive(true);
  frame->UIPanels[1]->object().SetActive(true);
  EXPECT_EQ(frame->GetCurrentPanel(), frame->UIPanels[1].get()) << "the last active one in list order";
}

TEST_F(UIControllerTest, ThePerkPriceIsTheHeroPanelsForTheSumOfPerkLevels) {
  MakeFrame({A});
  EXPECT_EQ(frame->GetPricePerks(), 999999) << "no hero panel";
  engine::DestroyImmediate(&frame->object());
  MakeFrame({A, C});
  // The sum of the perk levels is the index into this table: 0 gives 100, 1 gives 250, and 3 lies
  // past the end and gives the last entry, 400.
  static_cast<game::UIPanel_Hero*>(Panel(C))->priceLVLUp = {100, 250, 400};
  EXPECT_EQ(frame->GetPricePerks(), 100) << "no perk yet";
  auto* hero = engine::Object::Create("Hero")->AddComponent<game::HeroManager>();
  // Each perk has its own allocation, so the pointers in the hero's list stay valid while this
  // vector grows.
  std::vector<std::unique_ptr<game::PerksStats>> perks;
  for (int level : {1, 2}) {
    perks.push_back(std::make_unique<game::PerksStats>());
    perks.back()->lvlPerks = level;
    hero->listPerks.emplace_back(perks.back().get());
  }
  EXPECT_EQ(frame->GetPricePerks(), 400) << "three levels: past the table's end, its last entry";
  hero->listPerks[1]->lvlPerks = 0;
  EXPECT_EQ(frame->GetPricePerks(), 250);
}

TEST_F(UIControllerTest, SettingsToggleAndItsPauseAd) {
  MakeFrame({A, UIPanelName::SETTINGS});
  frame->ShowPanelInstantly(A);
  frame->ToggleSettingsPanel();
  EXPECT_TRUE(Showing(UIPanelName::SETTINGS));
  // The second toggle closes the settings and leaves the panel from before showing.
  frame->ToggleSettingsPanel();
  EXPECT_TRUE(Showing(A));
  EXPECT_FALSE(Showing(UIPanelName::SETTINGS));

  frame->ShowPanelInstantly(UIPanelName::SETTINGS);
  frame->HidePanel(UIPanelName::SETTINGS);
  const auto& calls = engine::PublisherSdk::Calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().operation, "CloseAd");
  EXPECT_EQ(calls.back().argument, "pause");
}

TEST_F(UIControllerTest, TheFirstRecapOfAnInstallationSendsLevelFinish) {
  MakeFrame({UIPanelName::WORLD_PROGRESS, B});
  // Counts over the whole record at each call, so the same helper serves before and after the
  // second recap.
  auto finishes = [] {
    int n = 0;
    for (const auto& e : engine::PublisherSdk::AnalyticsEvents()) n += e.type == "level_finish";
    return n;
  };
  frame->ShowPanelInstantly(UIPanelName::WORLD_PROGRESS);
  EXPECT_EQ(finishes(), 1);
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt("WORLD_PROGRESS", 0), 1);
  // Another panel comes in between, so the recap is not already on top when it is shown again. The
  // second time it takes the animated way, which has to respect the stored mark too.
  frame->ShowPanelInstantly(B);
  frame->ShowPanel(UIPanelName::WORLD_PROGRESS);
  EXPECT_EQ(finishes(), 1);
}

TEST_F(UIControllerTest, TheReviveOfferReportsTheFailedLevel) {
  MakeFrame({UIPanelName::ASK_REVIVE});
  frame->ShowPanel(UIPanelName::ASK_REVIVE);
  const auto& events = engine::PublisherSdk::AnalyticsEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front().type, "level_fail");
  // Without stored progress the failed level is reported as "1-1".
  EXPECT_EQ(events.front().name, "1-1");
}

TEST_F(UIControllerTest, TheInGameShopOpensItsAdLaterOnTheOppoChannelOnly) {
  for (const char* channel : {"vivo", "oppo"}) {
    ASSERT_TRUE(
        engine::PublisherSdk::ConfigureFromText(std::string(R"({"channel": ")") + channel + "\"}", "test"));
    // The records are kept by the SDK and not by the frame, so calls from the previous channel
    // would be counted as well.
    engine::PublisherSdk::ClearRecords();
    MakeFrame({UIPanelName::IN_GAME_SHOP});
    engine::Time::SetTimeScale(0);  // the delay runs on unscaled time
    frame->ShowPanel(UIPanelName::IN_GAME_SHOP);
    frame->HidePanelInstantly(UIPanelName::IN_GAME_SHOP);  // the delayed call does not hold the panel
    auto opened = [] {
      int n = 0;
      for (const auto& call : engine::PublisherSdk::Calls()) n += call.argument == "choose_level";
      return n;
    };
    // Fifty frames are about 0.83 s and seventy about 1.17 s; the delayed call must fall between
    // the two.
    Frames(50);
    EXPECT_EQ(opened(), 0) << channel;
    Frames(20);
    EXPECT_EQ(opened(), std::string(channel) == "oppo" ? 1 : 0) << channel;
    engine::Time::SetTimeScale(1);
    engine::DestroyImmediate(&frame->object());
  }
  // The channel setting outlives the world, so the defaults have to be restored for later tests.
  engine::PublisherSdk::UseDefaults();
}

TEST_F(UIControllerTest, TheRoomBarFollowsTheEnemiesLeft) {
  MakeFrame({A});
  engine::Object* held = engine::Object::Create("Level");
  held->SetActive(false);  // parts of a level that is not playing: no step of theirs runs
  auto* level = held->AddComponent<game::LevelController>();
  auto* room = held->AddComponent<game::RoomController>();
  auto* enemies = held->AddComponent<game::EnemiesManager>();
  level->currentRoom = room;
  room->enemiesManager = enemies;
  // The bar finds its numbers through this instance, its current room and that room's enemies. The
  // level is inactive and does not register itself, so the link is made by hand.
  game::LevelController::Instance = level;
  frame->progressBar = engine::Object::Create("Bar")->AddComponent<engine::Slider>();

  struct Case {
    game::RoomType type;
    int initial;
    int left;
    int cleared;
    float bar;
  };
  const Case cases[] = {
      {game::RoomType::Normal, 4, 1, 0, 0.75f}, {game::RoomType::Wave, 4, 4, 0, 0.0f},
      {game::RoomType::Normal, 4, 3, 1, 1.0f},  {game::RoomType::Boss, 4, 3, 0, 1.0f},
      {game::RoomType::Normal, 0, 0, 0, 1.0f},  // a room without enemies shows a full bar
  };
  // With one of four enemies left the bar shows (4 - 1) / 4 = 0.75. A cleared room and a boss room
  // show a full bar whatever is left.
  for (const Case& c : cases) {
    room->roomType = c.type;
    enemies->initialEnemiesAmount = c.initial;
    enemies->currentEnemiesAmount = c.left;
    game::ZqPlayerPrefs::SetInt("HasClearedRoom", c.cleared);
    // Half full is none of the expected values, so the bar has to move in every case.
    frame->progressBar->SetValue(0.5f);
    frame->UpdateProgressBar();
    // Forty frames are about 0.67 s, enough for the half second.
    Frames(40);  // the bar moves over half a second of game time
    EXPECT_FLOAT_EQ(frame->progressBar->value(), c.bar) << static_cast<int>(c.type) << " " << c.left;
  }
  // The static pointer would outlive the level, which goes away with this test's world.
  game::LevelController::Instance = nullptr;
}

TEST_F(UIControllerTest, RoomTextsAndBars) {
  MakeFrame({A});
  engine::Object* texts = engine::Object::Create("Texts");
  frame->roomProgressText = texts->AddComponent<engine::Text>();
  frame->roomCompleteText = engine::Object::Create("Complete", texts)->AddComponent<engine::Text>();
  frame->bossLifeBar = engine::Object::Create("Boss", texts)->AddComponent<engine::Image>();
  // Rooms are counted from zero inside and from one on screen, so 2 is shown as 3.
  frame->UpdateRoomNumber(2);
  EXPECT_EQ(frame->roomCompleteText->text, "ROOM 3 <size=105>CLEARED</size>");
  // Before any level was completed, the count is the tutorial level's (two rooms in the sample content).
  EXPECT_EQ(frame->roomProgressText->text, "ROOM 3/2");
  EXPECT_EQ(engine::PublisherSdk::AnalyticsEvents().back().type, "level_start");
  frame->UpdateBossLifeBar(30, 120);
  EXPECT_FLOAT_EQ(frame->bossLifeBar->fillAmount(), 0.25f);
  // 300 of 120 would be 2.5; the fill is held at 1.
  frame->UpdateBossLifeBar(300, 120);
  EXPECT_FLOAT_EQ(frame->bossLifeBar->fillAmount(), 1.0f);
  // No fade image was assigned, so the call reports that and returns.
  frame->Fade();
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Can't fade because fade image is null"));
}

}  // namespace
