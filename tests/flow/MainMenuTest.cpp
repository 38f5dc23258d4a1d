// The menu's start-up: what it offers on top of the title screen, the first-time player's shortcut, the
// once-per-world screen, the save migration, and the launchers of the modes.
#include <optional>
#include <vector>

#include "FlowFixture.h"
#include "economy/BattlePassManager.h"
#include "economy/SeasonalEventManager.h"
#include "engine/kernel/Resources.h"
#include "engine/kernel/Time.h"
#include "engine/ui/Button.h"
#include "flow/MainMenuManager.h"
#include "flow/StartButtonController.h"
#include "flow/TransitionManager.h"
#include "shop/CallToActionKinds.h"
#include "shop/CallToActionManager.h"
#include "shop/VIPManager.h"
#include "squad/HeroManager.h"
#include "squad/UnitController.h"

using namespace game;
using CTA = MainMenuManager::CallToAction;

namespace {

// Builds the menu from separate managers and checks what its start does with saved progress: which
// popup, panel or tutorial it chooses, what it migrates or resets, and how it launches a mode.
// Rule tables are tested by calling the choosing methods directly, while the start-up tests store
// keys, create the managers and then run a frame. Stored keys outlive the objects, so tests that
// start the menu repeatedly must both destroy the old objects and put back the keys that record
// what has been shown.
class MainMenuTest : public flowtest::FlowTest {
 protected:
  // The menu's frame with the two panels the start step shows, and the menu manager (not yet started).
  MainMenuManager* MakeMenu() {
    engine::Object* root = engine::Object::Create("MenuUI");
    // Kept inactive while the panels are attached, so the UIController wakes with its panel list
    // complete.
    root->SetActive(false);
    ui = root->AddComponent<UIController>();
    for (UIPanelName name : {UIPanelName::TITLE_SCREEN, UIPanelName::NEW_WORLD}) {
      engine::Object* o = engine::Object::Create(UIPanelNameText(name), root);
      o->SetActive(false);
      auto* panel = o->AddComponent<UIPanel>();
      panel->PanelName = name;
      ui->UIPanels.emplace_back(panel);
    }
    root->SetActive(true);
    ui->ShowPanelInstantly(UIPanelName::TITLE_SCREEN);
    // The manager is returned before its first frame. A test can still change keys or call its
    // methods, and whatever has to be in the scene at start-up may be added until then.
    auto* menu = engine::Object::Create("Menu")->AddComponent<MainMenuManager>();
    menu->levelsData = engine::Resources::Load<LevelsData>("LevelsData");
    return menu;
  }
  // A returning player in world w, room r, past both migrations.
  void SavedAt(int w, int r) {
    SetInt("PlayedV10.0", 1);
    SetInt("PlayedV11.0", 1);
    SetInt("LM_CumulativeLevel", 4);
    SetInt("LM_CurrentTheme", w);
    SetInt("CurrentRoomIndex", r);
  }
  // The offer popups the start step may ask for, each waking when first shown.
  CallToActionManager* MakeOffers() {
    engine::Object* root = engine::Object::Create("CallToActions");
    auto* offers = root->AddComponent<CallToActionManager>();
    // Takes any popup type, since the world pack is a class of its own. The kind is set before the
    // popup is listed, because offers are looked up by it.
    auto add = [&](auto* popup, CallToAction::CTAType kind) {
      popup->ctaType = kind;
      offers->callToActions.emplace_back(popup);
    };
    using Kind = CallToAction::CTAType;
    for (Kind kind : {Kind::STARTERPACK, Kind::VIP_MEMBERSHIP, Kind::HALLOWEEN}) {
      engine::Object* o = engine::Object::Create("Popup", root);
      o->SetActive(false);
      add(o->AddComponent<CallToAction>(), kind);
    }
    engine::Object* world = engine::Object::Create("WorldPack", root);
    world->SetActive(false);
    add(world->AddComponent<OfferWorld_CallToAction>(), Kind::UNIT_WORLD);
    return offers;
  }
  bool Showing(UIPanelName name) const {
    const UIPanel* current = ui->GetCurrentPanel();
    return current && current->PanelName == name;
  }

  UIController* ui = nullptr;
};

TEST_F(MainMenuTest, TheCallToActionIsTheFirstRuleThatMatchesTheWorldAndRoom) {
  struct Case {
    int w, r;
    bool premium = false, vip = false;
    // Left empty when no event is running, which is different from an event in Limited mode.
    std::optional<std::pair<SeasonalEventType, SeasonalEventMode>> event;
    std::vector<std::pair<const char*, int>> keys;
    CTA expected;
  };
  const auto halloween = std::make_pair(SeasonalEventType::Halloween, SeasonalEventMode::Normal);
  const auto christmas = std::make_pair(SeasonalEventType::Christmas, SeasonalEventMode::Normal);
  const auto limited = std::make_pair(SeasonalEventType::Christmas, SeasonalEventMode::Limited);
  // The order of the rules shows where several could apply. In world 1 room 5 the battle pass
  // comes before the event, so the Halloween row needs a premium player. In world 3 room 1 an
  // event already shown still yields None despite a loaned unit, while a Limited event lets the
  // loan through. World 2 room 10 offers no Christmas popup, but room 11 does.
  const std::vector<Case> cases = {
      {2, 0, false, false, {}, {}, CTA::StarterPack},
      {1, 10, false, false, {}, {}, CTA::ThreePremiumUnits},
      {1, 5, false, false, {}, {}, CTA::BattlePass},
      {1, 5, true, false, halloween, {}, CTA::Halloween},
      {1, 5, true, false, halloween, {{"CTA_Halloween_Shown", 1}}, CTA::None},
      {1, 0, true, false, halloween, {}, CTA::None},
      {1, 15, false, false, {}, {}, CTA::VIP},
      {1, 15, false, true, {}, {{"TempPaladinsAmount", 1}}, CTA::None},
      {3, 1, false, false, christmas, {}, CTA::Christmas},
      {2, 10, false, false, christmas, {}, CTA::None},
      {2, 11, false, false, christmas, {}, CTA::Christmas},
      {3, 1, false, false, christmas, {{"CTA_Christmas_Shown", 1}, {"TempPaladinsAmount", 1}}, CTA::None},
      {3, 1, false, false, limited, {{"TempSkyBeamOperatorsAmount", 1}}, CTA::ReturnLoanedUnit},
      {1, 3, false, false, {}, {{"TempFutureSoldiersAmount", 2}}, CTA::ReturnLoanedUnit},
      {1, 3, false, false, {}, {}, CTA::None},
  };
  MainMenuManager* menu = MakeMenu();
  auto* pass = engine::Object::Create("Pass")->AddComponent<BattlePassManager>();
  auto* vip = engine::Object::Create("VIP")->AddComponent<VIPManager>();
  auto* season = engine::Object::Create("Season")->AddComponent<SeasonalEventManager>();
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i));
    // Keys set by an earlier row would otherwise reach the later ones, so all those the table uses
    // go back to 0 before the row's own are applied.
    for (const char* key : {"CTA_Halloween_Shown", "CTA_Christmas_Shown", "TempPaladinsAmount",
                            "TempFutureSoldiersAmount", "TempSkyBeamOperatorsAmount"})
      SetInt(key, 0);
    for (auto [key, value] : c.keys) SetInt(key, value);
    pass->isPremium = c.premium;
    vip->isVIP = c.vip;
    season->currentSeasonalEventType = c.event ? c.event->first : SeasonalEventType::None;
    season->currentSeasonalEventMode = c.event ? c.event->second : SeasonalEventMode::Limited;
    EXPECT_EQ(menu->ChooseCallToAction(c.w, c.r), c.expected);
  }
}

TEST_F(MainMenuTest, EachMenuStartHandsBackOneLoanedPremiumUnit) {
  SavedAt(1, 3);
  SetInt("TempPaladinsAmount", 0);
  SetInt("TempFutureSoldiersAmount", 1);
  // Two kinds are on loan, one Future Soldier and two Sky Beam Operators. A start returns a single
  // unit, so the first count drops to 0 and the second stays at 2.
  SetInt("TempSkyBeamOperatorsAmount", 2);
  MakeMenu();
  Frames(1);
  EXPECT_EQ(Int("TempFutureSoldiersAmount"), 0);
  EXPECT_EQ(Int("TempSkyBeamOperatorsAmount"), 2);
}

TEST_F(MainMenuTest, AFirstTimePlayerGoesStraightToTheGameSceneWithoutTheOverlay) {
  // Unlike a returning player, this one gets no PlayedV10.0, world or cumulative level from the
  // test.
  SetInt("PlayedV11.0", 1);
  SetInt("CurrentRoomIndex", 15);  // a room that would offer the VIP popup to anyone else
  engine::Object::Create("Overlay")->AddComponent<TransitionManager>();
  CallToActionManager* offers = MakeOffers();
  MakeMenu();
  Frames(1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 2);
  // An overlay is present and could have been used, so this shows that the scene was changed
  // without it.
  EXPECT_FALSE(TransitionManager::Instance->isLoading());
  EXPECT_EQ(offers->GetCurrentCTA(), nullptr);
}

TEST_F(MainMenuTest, TheStartShowsThePopupItChoseAndTheNewWorldsPackReplacesIt) {
  using Kind = CallToAction::CTAType;
  struct Case {
    int w, r;
    bool halloween;
    Kind shown;
  } cases[] = {
      {2, 0, false, Kind::STARTERPACK},   // world 2's new-world screen brings no pack
      {1, 15, true, Kind::VIP_MEMBERSHIP},  // room 15 ignores the running event
      {1, 4, true, Kind::HALLOWEEN},
      {3, 0, true, Kind::UNIT_WORLD},       // the event's popup gives way to the new world's pack
  };
  for (const Case& c : cases) {
    // World and room as one number: world 1 room 15 reads 115, world 3 room 0 reads 300.
    SCOPED_TRACE(c.w * 100 + c.r);
    SavedAt(c.w, c.r);
    // SavedAt does not write the level. The new-world rows need the first level of the world,
    // together with room 0.
    SetInt("LM_CurrentLevel", 0);
    auto* season = engine::Object::Create("Season")->AddComponent<SeasonalEventManager>();
    season->currentSeasonalEventType = c.halloween ? SeasonalEventType::Halloween : SeasonalEventType::None;
    season->currentSeasonalEventMode = SeasonalEventMode::Normal;
    CallToActionManager* offers = MakeOffers();
    MakeMenu();
    Frames(1);
    ASSERT_NE(offers->GetCurrentCTA(), nullptr);
    EXPECT_EQ(offers->GetCurrentCTA()->ctaType, c.shown);
    EXPECT_EQ(offers->GetCTAsFromType(c.shown).size(), 1u);
    // The menu, its panels, the offers and the season manager are all built again for each row, so
    // the old set must be gone first. The frame that follows completes the deferred destruction.
    for (engine::Object* o : {&ui->object(), &MainMenuManager::Instance->object(), &offers->object(), &season->object()})
      engine::Destroy(o);
    Frames(1);
    // These keys remember what was already shown. Left at 1 by one row, they would keep a later
    // row from showing its popup or screen.
    for (const char* key : {"CTA_Halloween_Shown", "AlreadyShotStarterPackCTA", "HasSeenNewWorldScreen_2",
                            "HasSeenNewWorldScreen_3"})
      SetInt(key, 0);
  }
}

TEST_F(MainMenuTest, TheNewWorldScreenShowsOncePerWorld) {
  SavedAt(3, 0);
  MakeMenu();
  Frames(1);
  EXPECT_TRUE(Showing(UIPanelName::NEW_WORLD));
  EXPECT_EQ(Int("HasSeenNewWorldScreen_3"), 1);

  // The second menu is built from nothing, so only the stored key can tell it that world 3's
  // screen has been seen. The title screen then stays in front.
  engine::Destroy(&ui->object());
  engine::Destroy(&MainMenuManager::Instance->object());
  Frames(1);
  MakeMenu();
  Frames(1);
  EXPECT_TRUE(Showing(UIPanelName::TITLE_SCREEN));
}

TEST_F(MainMenuTest, TheResetStartsThePoolFromTheHerosLifePerk) {
  MainMenuManager* menu = MakeMenu();
  menu->Reset();
  // First the value without a HeroManager: the reset must cope with its absence and fall back to
  // 100.
  EXPECT_FLOAT_EQ(engine::SettingsStore::Current().GetFloat("MaxHealthPoints", -1.0f), 100.0f) << "no hero perks";
  PerksStats life;
  life.typePerks = perksType::lifeMax;
  life.lvlPerks = 2;
  engine::Object* holder = engine::Object::Create("Heroes");
  // Inactive until the perk list is filled, so the manager does not wake with an empty one.
  holder->SetActive(false);
  holder->AddComponent<HeroManager>()->listPerks = {&life};
  holder->SetActive(true);
  ZqPlayerPrefs::SetInt("IDPerks_lifeMax_LVL", 2);
  // The perk's level is stored just before this, and Init is called so that the perk takes it up
  // ahead of the second reset.
  HeroManager::instance->listPerks.front()->Init();
  menu->Reset();
  // The level 2 perk adds 40 to the base of 100. Both maximum and current health get the sum, so
  // the run starts with a full pool.
  EXPECT_FLOAT_EQ(engine::SettingsStore::Current().GetFloat("MaxHealthPoints", -1.0f), 140.0f);
  EXPECT_FLOAT_EQ(engine::SettingsStore::Current().GetFloat("HealthPoints", -1.0f), 140.0f);
  // The manager holds a pointer to the local `life`, so it must be destroyed before this function
  // returns.
  engine::DestroyImmediate(holder);
}

TEST_F(MainMenuTest, TheRoomMigrationNamesTheSavedSlotsRoomOfTheWorldsFirstLevel) {
  struct Case {
    int world, room;
    std::string id;
  };
  for (const Case& c : std::vector<Case>{{1, 1, "NORMAL_A"}, {1, 4, ""}, {3, 0, "TUTO_01"}}) {
    SCOPED_TRACE(std::to_string(c.world) + "/" + std::to_string(c.room));
    // AdaptFlow leaves this flag at 1, so it is lowered for each case; otherwise the migration
    // would run for the first one only.
    SetInt("PlayedV11.0", 0);
    SetInt("LM_CurrentTheme", c.world);
    // Starts at level 1 so that the move back to the world's first level is visible. The room
    // index is kept, and the ID is looked up for that index: world 1 room 1 becomes NORMAL_A,
    // while room 4 yields an empty ID.
    SetInt("LM_CurrentLevel", 1);
    SetInt("CurrentRoomIndex", c.room);
    MainMenuManager* menu = MakeMenu();
    menu->AdaptFlow();
    EXPECT_EQ(Int("LM_CurrentLevel"), 0);
    EXPECT_EQ(Str("CurrentRoomID"), c.id);
    EXPECT_EQ(Int("CurrentRoomIndex"), c.room);
    EXPECT_EQ(Int("PlayedV11.0"), 1);
  }
  // In the tutorial world the run is started over instead: room, gold and squad counts go to zero.
  // PlayedV11.0 is still 1 from the loop, so this path does not wait for that flag to be 0.
  SetInt("LM_CurrentTheme", 0);
  SetInt("CurrentRoomIndex", 2);
  SetInt("GoldFound", 40);
  SetInt("RiflesAmount", 3);
  MakeMenu()->AdaptFlow();
  EXPECT_EQ(Int("CurrentRoomIndex"), 0);
  EXPECT_EQ(Str("CurrentRoomID"), "");
  EXPECT_EQ(Int("GoldFound"), 0);
  EXPECT_EQ(Int("RiflesAmount"), 0);
}

TEST_F(MainMenuTest, TheLaunchersSetTheModeAndGoThroughTheOverlay) {
  struct Case {
    // A plain function pointer is enough, since the lambdas below capture nothing and receive the
    // menu as an argument.
    void (*launch)(MainMenuManager&);
    GameMode mode;
    bool seasonal, split;
  };
  const std::vector<Case> cases = {
      {[](MainMenuManager& m) { m.PlayBonusLevel(); }, GameMode::GoldRoom, false, false},
      {[](MainMenuManager& m) { m.PlaySoloRunLevel(); }, GameMode::SoloRun, false, false},
      {[](MainMenuManager& m) { m.PlayEndlessLevel(true); }, GameMode::Endless, true, false},
      {[](MainMenuManager& m) { m.PlayEndlessDouble(); }, GameMode::Endless, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(GameModeName(c.mode)));
    Relaunch();
    // The mode and its two flags are static and outlast the scene. Without this, the seasonal flag
    // of the third launch could still be set when the fourth expects it to be false.
    flowtest::ResetFlowStatics();
    auto* overlay = engine::Object::Create("Overlay")->AddComponent<TransitionManager>();
    MainMenuManager* menu = engine::Object::Create("Menu")->AddComponent<MainMenuManager>();
    c.launch(*menu);
    EXPECT_EQ(GameManager::gameMode, c.mode);
    EXPECT_EQ(GameManager::isSeasonalVariant, c.seasonal);
    EXPECT_EQ(GameManager::isDoubleMode, c.split);
    EXPECT_TRUE(overlay->isLoading());
  }
  // The gold room was launched in the first row and three relaunches followed, so the count is
  // also shown to survive a relaunch.
  EXPECT_EQ(Int(MainMenuManager::kBonusPlaysKey), 1);  // the gold-room launch, counted once
}

TEST_F(MainMenuTest, TwoPressesOnTheSplitLauncherWithinTwoSecondsLaunchOnce) {
  auto* overlay = engine::Object::Create("Overlay")->AddComponent<TransitionManager>();
  overlay->transitionTime = 10.0f;  // the menu stays for the whole test
  SavedAt(1, 3);
  MainMenuManager* menu = engine::Object::Create("Menu")->AddComponent<MainMenuManager>();
  int launches = 0;
  auto press = [&] {
    // Lowered before each press, so finding it raised afterwards means that this very press got
    // through.
    GameManager::isDoubleMode = false;
    menu->PlayEndlessDouble();
    launches += GameManager::isDoubleMode ? 1 : 0;
  };
  press();
  Frames(60);  // one second
  press();
  EXPECT_EQ(launches, 1);
  // Now 130 frames, about 2.17 seconds, have passed since the first press. The refused press at
  // frame 60 must not restart the wait: counted from there, only 70 frames, about 1.17 seconds,
  // would have gone by and this press would be refused too.
  Frames(70);
  press();
  EXPECT_EQ(launches, 2);
}

TEST_F(MainMenuTest, TheTutorialIsTheFirstRuleThatMatchesProgressAndFlags) {
  using T = MainMenuManager::Tutorial;
  // Apart from `none`, each set of facts differs from the defaults in one value, so a changed
  // answer can be traced to that value.
  MainMenuManager::TutorialFacts none, box{true, 0, false}, perks{false, 2, false}, gems{false, 0, true};
  EXPECT_EQ(MainMenuManager::ChooseTutorial(1, 0, box), T::Lootbox);
  EXPECT_EQ(MainMenuManager::ChooseTutorial(1, 0, none), T::None);
  EXPECT_EQ(MainMenuManager::ChooseTutorial(1, 10, none), T::HeroPerks);
  EXPECT_EQ(MainMenuManager::ChooseTutorial(1, 10, perks), T::None);
  EXPECT_EQ(MainMenuManager::ChooseTutorial(1, 15, gems), T::Shop);
  EXPECT_EQ(MainMenuManager::ChooseTutorial(2, 0, none), T::SeasonPass);
  EXPECT_EQ(MainMenuManager::ChooseTutorial(2, 10, none), T::Events);
  EXPECT_EQ(MainMenuManager::ChooseTutorial(3, 0, none), T::Achievements);
  // Achievements and events read their "already seen" state from the store rather than from the
  // facts passed in, so the same calls give None once the keys are set.
  SetInt("HasOpenedAchievementsPanel", 1);
  SetInt("HasSeenEventsTuto", 1);
  EXPECT_EQ(MainMenuManager::ChooseTutorial(3, 0, none), T::None);
  EXPECT_EQ(MainMenuManager::ChooseTutorial(2, 10, none), T::None);
}

TEST_F(MainMenuTest, TheStartControlIsUsableOnlyWhileTheSquadHasUnits) {
  auto* squad = engine::Object::Create("Squad")->AddComponent<UnitsManager>();
  engine::Object* control = engine::Object::Create("Start");
  auto* button = control->AddComponent<engine::Button>();
  control->AddComponent<StartButtonController>();
  // The control decides during a frame, so one is run before each check: first with an empty
  // squad, then with one unit in it.
  Frames(1);
  EXPECT_FALSE(button->interactable);
  engine::Object* hero = engine::Object::Create("Hero");
  hero->SetActive(false);  // holds still: only its place in the squad counts here
  squad->units.emplace_back(hero->AddComponent<UnitController>());
  Frames(1);
  EXPECT_TRUE(button->interactable);
}

}  // namespace
