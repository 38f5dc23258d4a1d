// The run state machine: every operation's state, time scale, panel, events and keys, per mode.
#include <functional>
#include <set>

#include "FlowFixture.h"
#include "economy/CurrencyManager.h"
#include "engine/device/PublisherSdk.h"
#include "engine/kernel/Time.h"
#include "flow/LevelsData.h"
#include "ui/UIController.h"
#include "ui/UIPanel.h"

using namespace game;

namespace {

// Stands for "no panel" in the table. MakeUI builds no panel of this name, so it cannot be
// mistaken for a shown one.
constexpr UIPanelName kNone = UIPanelName::UNDEFINED;

// Counts how often the run raises its start and its end, and reads which panels are open, so that
// a test can compare the whole visible effect of one operation on the GameManager.
class GameManagerTest : public flowtest::FlowTest {
 protected:
  // Looks at each panel's own active flag and returns a set, so neither the order of UIPanels nor
  // a repeated name affects a comparison. An empty set means that no panel is open.
  std::set<UIPanelName> ShownPanels() const {
    std::set<UIPanelName> shown;
    for (auto& panel : UIController::Instance->UIPanels)
      if (panel && panel->object().activeSelf()) shown.insert(panel->PanelName);
    return shown;
  }

  // FlowTest's constructor has already cleared the static events, so each test listens exactly
  // once; its destructor clears them again, so these lambdas do not stay registered after the
  // fixture they capture is gone.
  void SetUp() override {
    GameManager::OnGameStarted.Add([this] { ++started; });
    GameManager::OnGameEnded.Add([this] { ++ended; });
  }

  int started = 0, ended = 0;
};

// The operations a table row can name. StartSession appears twice because its argument, 1 or 0, is
// part of what the table covers.
enum class Op {
  StartFirstBoot,
  StartSession,
  Resume,
  Pause,
  HardPause,
  ToggleHardPause,
  Revive,
  AskRevive,
  GameOver,
  LevelSuccess
};

// Supplies the readable half of the trace, so that a failing row names the call it made. The
// return after the switch serves values outside the enumeration.
const char* OpName(Op op) {
  switch (op) {
    case Op::StartFirstBoot:
      return "StartSession(1)";
    case Op::StartSession:
      return "StartSession(0)";
    case Op::Resume:
      return "Resume";
    case Op::Pause:
      return "Pause";
    case Op::HardPause:
      return "HardPause";
    case Op::ToggleHardPause:
      return "ToggleHardPause";
    case Op::Revive:
      return "Revive";
    case Op::AskRevive:
      return "AskRevive";
    case Op::GameOver:
      return "GameOver";
    case Op::LevelSuccess:
      return "LevelSuccess";
  }
  return "";
}

// Makes exactly one call on the manager, so whatever the row observes afterwards comes from that
// call and the prepared state.
void Apply(GameManager& gm, Op op) {
  switch (op) {
    case Op::StartFirstBoot:
      gm.StartSession(1);
      break;
    case Op::StartSession:
      gm.StartSession(0);
      break;
    case Op::Resume:
      gm.Resume();
      break;
    case Op::Pause:
      gm.Pause();
      break;
    case Op::HardPause:
      gm.HardPause();
      break;
    case Op::ToggleHardPause:
      gm.ToggleHardPause();
      break;
    case Op::Revive:
      gm.Revive(false);
      break;
    case Op::AskRevive:
      gm.AskRevive();
      break;
    case Op::GameOver:
      gm.GameOver();
      break;
    case Op::LevelSuccess:
      gm.LevelSuccess();
      break;
  }
}

// One row: the mode and state before the operation, then what must hold after it. A new field also
// needs a check in TransitionTablePerMode, or it has no effect.
struct Transition {
  GameMode mode;
  GameState from;
  Op op;
  GameState to;
  // The test sets 0.5 before the operation, so 0.5 here means the time scale was left alone, while
  // 0 and 1 mean it was written.
  float timeScale;
  UIPanelName panel;  // the one panel shown afterwards, or none
  // How often this one operation raises the start and the end of the run, not totals over the
  // table.
  int started, ended;
  // True when the count of 5 held in memory must reach the stored key; false when the key must
  // keep its 0.
  bool killCountSaved;
};

// Rows that differ in one column show the rule. Pause and HardPause both lead from IN_GAME to
// PAUSED, but only the hard one stops time. GameOver in play leads to the revive offer in Normal
// mode and straight to GAME_OVER in GoldRoom, and only the second saves the kill count.
const Transition kTable[] = {
    // Starting: the first entry into play raises the start of the run, once per scene.
    {GameMode::Normal, GameState::INITIAL_STATE, Op::StartFirstBoot, GameState::IN_GAME, 1,
     UIPanelName::GAMEPLAY, 1, 0, false},
    {GameMode::Normal, GameState::INITIAL_STATE, Op::StartSession, GameState::IN_GAME, 1,
     UIPanelName::GAMEPLAY, 1, 0, false},
    {GameMode::Normal, GameState::IN_GAME, Op::StartSession, GameState::IN_GAME, 0.5f, kNone, 0, 0, false},
    {GameMode::Normal, GameState::IN_GAME_REVIVED, Op::StartSession, GameState::IN_GAME_REVIVED, 0.5f, kNone,
     0, 0, false},
    {GameMode::Endless, GameState::PAUSED, Op::StartSession, GameState::IN_GAME, 1, UIPanelName::GAMEPLAY, 1,
     0, false},
    // A popup's close before the start control: the run starts there.
    {GameMode::Normal, GameState::PAUSED, Op::Resume, GameState::IN_GAME, 1, UIPanelName::GAMEPLAY, 1, 0,
     false},
    {GameMode::Normal, GameState::IN_GAME, Op::Pause, GameState::PAUSED, 0.5f, kNone, 0, 0, false},
    {GameMode::Normal, GameState::IN_GAME, Op::HardPause, GameState::PAUSED, 0, kNone, 0, 0, false},
    {GameMode::SoloRun, GameState::PAUSED, Op::ToggleHardPause, GameState::IN_GAME, 1, UIPanelName::GAMEPLAY,
     1, 0, false},
    {GameMode::SoloRun, GameState::IN_GAME, Op::ToggleHardPause, GameState::PAUSED, 0, kNone, 0, 0, false},
    {GameMode::Normal, GameState::ASK_REVIVE, Op::Revive, GameState::IN_GAME_REVIVED, 1,
     UIPanelName::GAMEPLAY, 0, 0, false},
    {GameMode::Endless, GameState::IN_GAME, Op::AskRevive, GameState::PAUSED, 0.5f, kNone, 0, 0, true},
    {GameMode::SoloRun, GameState::IN_GAME, Op::AskRevive, GameState::PAUSED, 0.5f, kNone, 0, 0, true},
    {GameMode::Normal, GameState::IN_GAME, Op::GameOver, GameState::ASK_REVIVE, 0.5f, UIPanelName::ASK_REVIVE,
     0, 0, false},
    {GameMode::Normal, GameState::IN_GAME_REVIVED, Op::GameOver, GameState::ASK_REVIVE, 0.5f,
     UIPanelName::ASK_REVIVE, 0, 0, false},
    {GameMode::Normal, GameState::PAUSED, Op::GameOver, GameState::PAUSED, 0.5f, kNone, 0, 0, true},
    {GameMode::GoldRoom, GameState::IN_GAME, Op::GameOver, GameState::GAME_OVER, 0.5f, UIPanelName::GAME_OVER,
     0, 0, true},
    {GameMode::SoloRun, GameState::IN_GAME_REVIVED, Op::GameOver, GameState::GAME_OVER, 0.5f,
     UIPanelName::GAME_OVER, 0, 0, true},
    {GameMode::Normal, GameState::IN_GAME, Op::LevelSuccess, GameState::LEVEL_SUCCESS, 0.5f,
     UIPanelName::WORLD_PROGRESS, 0, 1, true},
    {GameMode::Normal, GameState::INITIAL_STATE, Op::LevelSuccess, GameState::LEVEL_SUCCESS, 0.5f,
     UIPanelName::WORLD_PROGRESS, 0, 1, true},
    {GameMode::Endless, GameState::IN_GAME, Op::LevelSuccess, GameState::LEVEL_SUCCESS, 0.5f,
     UIPanelName::ENDLESS_RECAP, 0, 1, true},
    {GameMode::SoloRun, GameState::IN_GAME, Op::LevelSuccess, GameState::LEVEL_SUCCESS, 0.5f,
     UIPanelName::SOLO_RUN_RECAP, 0, 1, true},
    {GameMode::GoldRoom, GameState::IN_GAME, Op::LevelSuccess, GameState::LEVEL_SUCCESS, 0.5f, kNone, 0, 1,
     true},
};

TEST_F(GameManagerTest, TransitionTablePerMode) {
  for (const Transition& t : kTable) {
    SCOPED_TRACE(std::string(GameModeName(t.mode)) + " " + OpName(t.op) + " from state " +
                 std::to_string(static_cast<int>(t.from)));
    // Each row gets a new interface and run, because open panels, sessionStarted and hasRevived
    // would otherwise carry over from the row before.
    MakeUI();
    GameManager* gm = MakeRun(t.mode);
    // Set after MakeRun, since creating the manager puts the state back to INITIAL_STATE and would
    // overwrite the row's starting point.
    gm->CurrentGameState = t.from;
    // Resume returns to IN_GAME_REVIVED when this flag is set, so it has to agree with the state
    // the row starts from.
    gm->hasRevived = t.from == GameState::IN_GAME_REVIVED;
    // A run already under way has raised its start; the rows that start from play or from the revive
    // offer say so.
    gm->sessionStarted =
        t.from == GameState::IN_GAME || t.from == GameState::IN_GAME_REVIVED || t.op == Op::Revive;
    // A value that neither a pause nor a resume writes, which makes an untouched time scale
    // visible. It must follow MakeRun, because creation sets the scale to 1.
    engine::Time::SetTimeScale(0.5f);
    // Memory holds 5 and the store 0, so the check further down can tell a save from no save.
    PiggyBankManager::killCount = 5;
    SetInt(PiggyBankManager::KillCountKey, 0);
    started = ended = 0;
    Apply(*gm, t.op);
    EXPECT_EQ(gm->CurrentGameState, t.to);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), t.timeScale);
    std::set<UIPanelName> expected;
    if (t.panel != kNone) expected.insert(t.panel);
    EXPECT_EQ(ShownPanels(), expected);
    EXPECT_EQ(started, t.started);
    EXPECT_EQ(ended, t.ended);
    EXPECT_EQ(Int(PiggyBankManager::KillCountKey), t.killCountSaved ? 5 : 0);
    // Destroyed at once, because no frame runs between rows and the next row must not find this
    // row's manager or interface.
    for (engine::Object* root : world().activeScene().GetRootObjects()) engine::DestroyImmediate(root);
  }
}

TEST_F(GameManagerTest, ReviveOffersOfEndlessAndSoloRunOpenTheirOwnPopup) {
  // GoldRoom is the counterexample: it has no popup of its own, so both comparisons expect false
  // for it.
  for (GameMode mode : {GameMode::Endless, GameMode::SoloRun, GameMode::GoldRoom}) {
    SCOPED_TRACE(std::string(GameModeName(mode)));
    MakeUI();
    GameManager* gm = MakeRun(mode);
    gm->CurrentGameState = GameState::IN_GAME;
    gm->AskRevive();
    EXPECT_EQ(UIController::Instance->endlessRevivePopup->activeSelf(), mode == GameMode::Endless);
    EXPECT_EQ(UIController::Instance->soloRunRevivePopup->activeSelf(), mode == GameMode::SoloRun);
    for (engine::Object* root : world().activeScene().GetRootObjects()) engine::DestroyImmediate(root);
  }
}

TEST_F(GameManagerTest, CreationActivatesTheInterfaceTemplateAndStartsTheRunAtRest) {
  engine::Object* ui = engine::Object::Create("UITemplate");
  ui->SetActive(false);
  engine::Object* holder = engine::Object::Create("Run");
  // Switched off so that UI_Template can be filled in before the creation step runs;
  // SetActive(true) below triggers that step.
  holder->SetActive(false);
  auto* gm = holder->AddComponent<GameManager>();
  gm->UI_Template = ui;
  // State and time scale are set to wrong values on purpose: INITIAL_STATE and 1 afterwards can
  // then come only from the creation step, not from defaults.
  gm->CurrentGameState = GameState::GAME_OVER;
  engine::Time::SetTimeScale(0);
  holder->SetActive(true);
  EXPECT_TRUE(ui->activeSelf());
  EXPECT_EQ(gm->CurrentGameState, GameState::INITIAL_STATE);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(GameManager::Instance.get(), gm);
}

TEST_F(GameManagerTest, ReviveHoldsAcrossLaunchesInNormalModeUntilReset) {
  GameManager* gm = MakeRun();
  gm->Revive(false);
  EXPECT_EQ(Int("HasRevived"), 1);
  // Going through a pause shows that the revive is remembered in hasRevived: the state itself
  // becomes PAUSED, yet Resume comes back to IN_GAME_REVIVED instead of IN_GAME.
  gm->Pause();
  gm->Resume();
  EXPECT_EQ(gm->CurrentGameState, GameState::IN_GAME_REVIVED);
  // Destroying the manager and making another stands in for a new launch: the fields are lost and
  // only the stored key can bring the revive back.
  engine::DestroyImmediate(&gm->object());
  gm = MakeRun();
  EXPECT_TRUE(gm->hasRevived);
  gm->Reset();
  // With -1 as the default, an erased key would fail: Reset has to write a 0.
  EXPECT_EQ(Int("HasRevived", -1), 0);
  engine::DestroyImmediate(&gm->object());
  gm = MakeRun(GameMode::Endless);
  EXPECT_FALSE(gm->hasRevived) << "only Normal mode remembers a revive";
}

TEST_F(GameManagerTest, StartLotteryClosingBeforeTheStartControlStillStartsTheRunOnce) {
  GameManager* gm = MakeRun();
  gm->Pause();   // the start lottery opens from the initial state
  gm->Resume();  // its close
  // The start is raised by the Resume, although StartSession has not been called yet.
  EXPECT_EQ(started, 1);
  gm->StartSession(1);  // the player's start control, now swallowed by the guard
  EXPECT_EQ(started, 1);
  gm->Pause();
  gm->Resume();
  // A further pause and resume passes through the same Resume that raised the start, so the count
  // of 1 shows that the manager remembers having done so.
  EXPECT_EQ(started, 1) << "once per scene";
}

TEST_F(GameManagerTest, RunClockGrowsOnlyInPlay) {
  GameManager* gm = MakeRun();
  // The run is still in its initial state here, so ten frames of running time must add nothing.
  Frames(10);
  EXPECT_FLOAT_EQ(gm->timeSinceSessionStarted, 0.0f);
  gm->StartSession(1);
  Frames(60);
  EXPECT_NEAR(gm->timeSinceSessionStarted, 1.0f, 0.05f);
  gm->Pause();
  // Pause leaves the time scale alone, as the table shows, so time still runs during these frames;
  // the clock has to stop because of the state.
  Frames(60);
  EXPECT_NEAR(gm->timeSinceSessionStarted, 1.0f, 0.05f);
}

TEST_F(GameManagerTest, AddScoreRaisesTheNewTotal) {
  GameManager* gm = MakeRun();
  std::vector<int> scores;
  GameManager::OnScoreUpdate.Add([&](int score) { scores.push_back(score); });
  gm->AddScore(3);
  gm->AddScore(4);
  // Listeners get the total after each addition, 3 and then 3 + 4 = 7, not the amount added.
  EXPECT_EQ(scores, (std::vector<int>{3, 7}));
  EXPECT_EQ(gm->CurrentScore(), 7);
}

// The prefix keeps the runs of different modes apart in one store; a changed prefix would orphan
// the progress already saved under the old key.
TEST_F(GameManagerTest, ModeKeysAreBareInNormalModeAndPrefixedOtherwise) {
  EXPECT_EQ(GameManager::ModeKey(GameMode::Normal, "GoldFound"), "GoldFound");
  EXPECT_EQ(GameManager::ModeKey(GameMode::Endless, "GoldFound"), "EndlessGoldFound");
  EXPECT_EQ(GameManager::ModeKey(GameMode::SoloRun, "CurrentRoomID"), "SoloRunCurrentRoomID");
  EXPECT_EQ(GameManager::ModeKey(GameMode::GoldRoom, "TMPCurrency"), "GoldRoomTMPCurrency");
}

TEST_F(GameManagerTest, StartOfANonNormalRunClearsItsModeKeys) {
  for (const char* key : {"EnemiesKilled", "GoldFound", "HasAppliedDivision", "TMPCurrency"}) {
    // Both forms of the key start at 9, so the test sees the Endless one cleared and also that the
    // bare one was not touched.
    SetInt(std::string("Endless") + key, 9);
    SetInt(key, 9);
  }
  GameManager::isDoubleMode = true;
  MakeRun(GameMode::Endless);
  // The clearing belongs to the start of the run, so one frame has to pass before the keys are
  // read.
  Frames(1);
  for (const char* key : {"EnemiesKilled", "GoldFound", "HasAppliedDivision", "TMPCurrency"}) {
    EXPECT_EQ(Int(std::string("Endless") + key, -1), 0) << key;
    EXPECT_EQ(Int(key), 9) << "the Normal run's keys stay";
  }
  EXPECT_EQ(Int("FirstLaunch"), 1);
}

TEST_F(GameManagerTest, LevelSuccessAddsTheRunGoldToTheModesGoldFound) {
  // From the same 90 gold, Normal mode banks the full amount, Endless and SoloRun a third, 90 / 3
  // = 30, and GoldRoom nothing.
  struct Case {
    GameMode mode;
    const char* key;
    int found;
  } cases[] = {{GameMode::Normal, "GoldFound", 90},
               {GameMode::Endless, "EndlessGoldFound", 30},
               {GameMode::SoloRun, "SoloRunGoldFound", 30},
               {GameMode::GoldRoom, "GoldRoomGoldFound", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    GameManager* gm = MakeRun(c.mode);
    auto* wallet = engine::Object::Create("Wallet")->AddComponent<CurrencyManager>();
    wallet->TMPCurrency = 90;
    gm->LevelSuccess();
    EXPECT_EQ(Int(c.key), c.found);
    // Clears away the wallet along with the run, so the next case starts with a single
    // CurrencyManager and a new manager.
    for (engine::Object* root : world().activeScene().GetRootObjects()) engine::DestroyImmediate(root);
  }
}

TEST_F(GameManagerTest, ResetClearsBothFormsOfTheRunKeys) {
  GameManager* gm = MakeRun(GameMode::SoloRun);
  for (const char* key : {"HasClearedRoom", "CurrentRoomIndex", "EnemiesKilled", "GoldFound",
                          "HasAppliedDivision", "TMPCurrency"}) {
    // Non-zero in both the bare and the SoloRun form, so a Reset that cleared only the current
    // mode's keys would fail.
    SetInt(key, 3);
    SetInt(std::string("SoloRun") + key, 3);
  }
  engine::SettingsStore::Current().SetString("CurrentRoomID", "A");
  engine::SettingsStore::Current().SetString("SoloRunCurrentRoomID", "B");
  SetInt("HasRevived", 1);
  SetInt("UnitsAmount", 4);
  engine::Time::SetTimeScale(0);
  gm->Reset();
  for (const char* key : {"HasClearedRoom", "CurrentRoomIndex", "EnemiesKilled", "GoldFound",
                          "HasAppliedDivision", "TMPCurrency"}) {
    EXPECT_EQ(Int(key, -1), 0) << key;
    EXPECT_EQ(Int(std::string("SoloRun") + key, -1), 0) << key;
  }
  // Str answers "<absent>" for a missing key, so the empty string means that the key is still
  // there and was blanked.
  EXPECT_EQ(Str("CurrentRoomID"), "");
  EXPECT_EQ(Str("SoloRunCurrentRoomID"), "");
  EXPECT_EQ(Int("HasRevived", -1), 0);
  EXPECT_EQ(Int("CurrencyMultiplier"), 1);
  EXPECT_EQ(Int("UnitsAmount", -1), 0) << "the squad of the run is reset";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

// One way of leaving for the menu: cleared decides whether the 50 gold of the room survives.
struct LeaveCase {
  GameMode mode;
  int cleared;  // the mode's "HasClearedRoom"
  bool shallReset;
  int tmpLeft;  // the mode's "TMPCurrency" afterwards
};

TEST_F(GameManagerTest, LeavingAnUnclearedRoomDropsItsUnbankedGold) {
  const LeaveCase cases[] = {{GameMode::Normal, 0, false, 0},   {GameMode::Normal, 1, false, 50},
                             {GameMode::Endless, 0, false, 0},  {GameMode::Endless, 1, false, 50},
                             {GameMode::GoldRoom, 0, false, 0}, {GameMode::SoloRun, 1, false, 50}};
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(std::string(GameModeName(c.mode)) + " cleared " + std::to_string(c.cleared));
    // MakeRun sets the static game mode, and the one-argument ModeKey below relies on it to pick
    // the right key.
    GameManager* gm = MakeRun(c.mode);
    GameManager::isDoubleMode = true;
    SetInt(GameManager::ModeKey("HasClearedRoom"), c.cleared);
    // Written after MakeRun and with no frame in between, because the start of a run in another
    // mode than Normal sets this key to 0 by itself.
    SetInt(GameManager::ModeKey("TMPCurrency"), 50);
    engine::Time::SetTimeScale(0);
    gm->BackToMainMenu(c.shallReset);
    EXPECT_EQ(Int(GameManager::ModeKey("TMPCurrency")), c.tmpLeft);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(GameManager::isDoubleMode);
    for (engine::Object* root : world().activeScene().GetRootObjects()) engine::DestroyImmediate(root);
  }
}

// Reading also empties the record, so each call returns just the ads opened since the one before.
// Calling it twice for one expectation would lose them.
std::vector<std::string> OpenedAds() {
  std::vector<std::string> opened;
  for (const engine::PublisherCall& call : engine::PublisherSdk::Calls())
    if (call.operation == "OpenAd") opened.push_back(call.argument);
  engine::PublisherSdk::ClearRecords();
  return opened;
}

TEST_F(GameManagerTest, LeavingForTheMenuOpensTheInterstitialOfHowTheRunEnded) {
  using Ads = std::vector<std::string>;
  MakeUI();
  GameManager* gm = MakeRun();
  // Drops whatever was recorded during setup, so the first expectation counts only what the menu
  // call opens.
  engine::PublisherSdk::ClearRecords();
  gm->CurrentGameState = GameState::IN_GAME;
  gm->GameOver();
  EXPECT_TRUE(gm->gameOver);
  gm->BackToMainMenu(false);
  // Going to the menu uses up the flag, which is why the same call right after it opens
  // "level_win" instead of "restart_game".
  EXPECT_FALSE(gm->gameOver);
  EXPECT_EQ(OpenedAds(), (Ads{"restart_game"})) << "after a game over, once";
  gm->BackToMainMenu(false);
  EXPECT_EQ(OpenedAds(), (Ads{"level_win"}));
  UIController::Instance->ShowPanelInstantly(UIPanelName::SETTINGS);
  gm->BackToMainMenu(false);
  EXPECT_EQ(OpenedAds(), Ads{}) << "given up from the settings panel";
  // MakeUI lists GAMEPLAY before SETTINGS, so with both open the gameplay panel comes first and
  // the settings panel no longer holds the ad back.
  UIController::Instance->ShowPanelInstantly(UIPanelName::GAMEPLAY, false);
  gm->BackToMainMenu(false);
  EXPECT_EQ(OpenedAds(), (Ads{"level_win"})) << "the first active panel in scene order decides";
  gm->BackToMainMenu(true);
  EXPECT_EQ(OpenedAds(), Ads{}) << "a completed level goes back without one";
  // The same argument, true, opened nothing in Normal mode just above; in SoloRun it opens
  // "level_fail", so the outcome depends on the mode as well.
  GameManager::gameMode = GameMode::SoloRun;
  gm->BackToMainMenu(true);
  EXPECT_EQ(OpenedAds(), (Ads{"level_fail"}));
  gm->Retry(0.0f);
  EXPECT_EQ(OpenedAds(), (Ads{"restart_game"}));
}

// Covers quitting the application, where the manager must settle a pending revive, a won level or
// unbanked gold at once, since no later frame will do it.
class QuitTest : public GameManagerTest {
 protected:
  // A level manager over a one-world data set, so that a level-up is visible in the keys.
  LevelManager* Levels() {
    // The fixture owns the data and the manager is given data.get(). A second call would replace
    // the data under a manager made earlier, so call this once per test.
    data = std::make_unique<LevelsData>();
    data->tutoTheme._vanillaLevelsStr = {"T"};
    data->themes.resize(1);
    // Three levels let the step from index 0 to 1 stay inside this world, so a level-up shows as a
    // plain increment.
    data->themes[0]._vanillaLevelsStr = {"A", "B", "C"};
    data->themes[0]._NGLevelsStr = {"A"};
    // Stored before the LevelManager is created, so that it finds them whenever it first reads its
    // progress.
    SetInt(LevelManager::Key_CurrentTheme, 1);
    SetInt(LevelManager::Key_CurrentLevel, 0);
    SetInt(LevelManager::Key_CumulativeLevel, 1);
    auto* levels = engine::Object::Create("Levels")->AddComponent<LevelManager>();
    levels->isSandbox = true;
    levels->levelsData = data.get();
    return levels;
  }
  std::unique_ptr<LevelsData> data;
};

TEST_F(QuitTest, QuittingOnTheReviveOfferRevivesTheSquad) {
  for (GameState state : {GameState::ASK_REVIVE, GameState::GAME_OVER}) {
    GameManager* gm = MakeRun(GameMode::Normal);
    gm->CurrentGameState = state;
    // Both states must end as a revive with the key stored, so the next launch finds the run going
    // on instead of lost.
    gm->OnApplicationQuit();
    EXPECT_EQ(gm->CurrentGameState, GameState::IN_GAME_REVIVED);
    EXPECT_EQ(Int("HasRevived"), 1);
    for (engine::Object* root : world().activeScene().GetRootObjects()) engine::DestroyImmediate(root);
  }
}

TEST_F(QuitTest, QuittingOnAWonNormalLevelLevelsUpOnce) {
  GameManager* gm = MakeRun();
  LevelManager* levels = Levels();
  gm->CurrentGameState = GameState::LEVEL_SUCCESS;
  gm->OnApplicationQuit();
  // The cumulative level goes from 1 to 2 and the current one from 0 to 1: one quit, one step.
  EXPECT_EQ(Int(LevelManager::Key_CumulativeLevel), 2);
  EXPECT_EQ(Int(LevelManager::Key_CurrentLevel), 1);
  // The recap already advanced the level in this scene: a quit during the way back must not again.
  levels->LevelUp();
  gm->CurrentGameState = GameState::LEVEL_SUCCESS;
  gm->OnApplicationQuit();
  // LevelUp has made it 3. The second quit sees the same won state and must leave it there; 4
  // would mean the level counted twice.
  EXPECT_EQ(Int(LevelManager::Key_CumulativeLevel), 3);
}

TEST_F(QuitTest, QuitDropsTheUnbankedGoldOfAnUnclearedRoomAndSavesTheKillCount) {
  GameManager* gm = MakeRun(GameMode::Endless);
  // The bare and the Endless keys disagree on purpose: each form of TMPCurrency must follow its
  // own HasClearedRoom, so the bare gold goes and the Endless gold stays, although the run is
  // Endless.
  SetInt("HasClearedRoom", 0);
  SetInt("TMPCurrency", 20);
  SetInt("EndlessHasClearedRoom", 1);
  SetInt("EndlessTMPCurrency", 20);
  PiggyBankManager::killCount = 12;
  gm->CurrentGameState = GameState::IN_GAME;
  gm->OnApplicationQuit();
  EXPECT_EQ(Int("TMPCurrency", -1), 0);
  EXPECT_EQ(Int("EndlessTMPCurrency"), 20);
  EXPECT_EQ(Int("KillCount"), 12);
  // Quitting in the middle of play does not turn into a revive; that is kept for the offer and the
  // game over.
  EXPECT_EQ(gm->CurrentGameState, GameState::IN_GAME);
}

TEST_F(QuitTest, TheWorldQuitReachesTheGameManager) {
  GameManager* gm = MakeRun();
  gm->CurrentGameState = GameState::ASK_REVIVE;
  // Goes through the world instead of calling OnApplicationQuit directly, which shows that the
  // engine's quit really reaches the component.
  world().Quit();
  EXPECT_EQ(Int("HasRevived"), 1);
}

}  // namespace
