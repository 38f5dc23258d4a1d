// The clearing rule of every room type and the room-cleared hand-off.
#include "economy/LotteryManager.h"
#include "FlowFixture.h"
#include "economy/CurrencyManager.h"
#include "economy/RewardManager.h"
#include "flow/HelicopterController.h"
#include "flow/ZoneController.h"
#include "ui/UIController.h"

using namespace game;
using engine::Json;

namespace {

// Plays rooms inside small levels, frame by frame, and checks when the saved cleared flag is set
// and what follows from it. SetUp makes the run and registers the room templates; PlayAt then
// writes saved progress and builds a level that comes up directly in the room under test. The
// tests advance frames, kill enemies or change the game state, and read the outcome through
// Cleared(). The settings outlive a level, so a loop over rooms must reset the flag and destroy
// the old level before its next pass.
class RoomControllerTest : public flowtest::FlowTest {
 protected:
  void SetUp() override {
    gm = MakeRun();
    Room("T_TUTO", "Tuto", "TUTO", {});
    Room("T_SHOP", "Shop", "SHOP", {});
    Room("T_BOSS", "Boss", "BOSS", {});
    Room("T_WHEEL", "Wheel", "WHEEL", {});
    // Two groups of ten make the 20 enemies on which the wake-up numbers rest: 10 % of 20 is 2.
    Room("T_NORMAL", "Normal", "NORMAL", {Many("Normal", 10), Many("Normal", 10)});
    // The 100 seconds between waves are far longer than a test plays, so a second wave that
    // appears early owes it to the defeat of the first.
    Room("T_WAVE", "Wave", "WAVE", {Many("Normal", 2), Many("Speed", 2)}, Json::object(),
         {{"shallSpawnWaves", true},
          {"delayBeforeFirstWave", 0.1},
          {"delayBetweenWaves", 100.0},
          {"waves",
           {{{"enemyGroupIndexes", {0}}, {"delayBetweenSpawns", 0.1}},
            {{"enemyGroupIndexes", {1}}, {"delayBetweenSpawns", 0.1}}}}});
    // Far off and without speed: it is called by the rooms but never arrives, so it is never busy.
    helicopter = engine::Object::Create("Helicopter")->AddComponent<HelicopterController>();
    helicopter->waitingPointOffset = {100.0f, 0.0f, 0.0f};
  }

  // A level whose saved progress stands in slot 1 (of `slots`) on the template `id`.
  LevelController* PlayAt(const char* roomTemplate, const std::string& id, Json slots,
                          Json extra = Json::object()) {
    // Keys in extra replace those of the same name as a whole, so a test that passes
    // normalRoomsPrefabs must list all the normal rooms it needs.
    Json lc = ProceduralLevel(slots, {"T_NORMAL"});
    lc.update(extra);
    // The counter keeps template names apart when a test builds several levels around one room,
    // such as L_T_SHOP0 and L_T_SHOP1.
    std::string name = std::string("L_") + roomTemplate + std::to_string(levels++);
    Template(name, {{"name", name}, {"components", {lc}}});
    // Progress must be saved before Play, because the level takes its starting room from it.
    // ModeKey ties both entries to the current game mode.
    SetInt(GameManager::ModeKey("CurrentRoomIndex"), 1);
    engine::SettingsStore::Current().SetString(GameManager::ModeKey("CurrentRoomID"), id);
    return Play(world().templates()[name]);
  }
  // Puts the room between a tutorial and a boss slot. It is then not the last one, so clearing it
  // calls the helicopter instead of ending the level.
  LevelController* MidLevel(const char* type, const char* roomTemplate, const std::string& id) {
    return PlayAt(roomTemplate, id, {Slot("Tuto"), Slot(type), Slot("Boss")});
  }
  // Reads the saved flag, not a field of the room, under the current mode's key. In Normal mode
  // that key is the bare HasClearedRoom which the tests reset by hand.
  bool Cleared() const { return Int(GameManager::ModeKey("HasClearedRoom")) == 1; }

  GameManager* gm = nullptr;
  HelicopterController* helicopter = nullptr;
  int levels = 0;
};

// Neither room has enemies, so the game state alone decides: three paused frames leave the flag
// unset, and a single frame after Resume sets it.
TEST_F(RoomControllerTest, TutoAndShopRoomsClearInTheirFirstUnpausedFrame) {
  for (auto [type, tmpl, id] : {std::tuple{"Shop", "T_SHOP", "SHOP"}, std::tuple{"Tuto", "T_TUTO", "TUTO"}}) {
    SCOPED_TRACE(type);
    // Without this reset the second pass would find the flag of the first, and its room would
    // count as cleared from the start.
    SetInt("HasClearedRoom", 0);
    LevelController* level = MidLevel(type, tmpl, id);
    gm->Pause();
    Frames(3);
    EXPECT_FALSE(Cleared()) << "never while paused";
    gm->Resume();
    Frames(1);
    EXPECT_TRUE(Cleared());
    EXPECT_TRUE(level->currentRoom->eventSend);
    EXPECT_TRUE(level->currentRoom->hasCalledHelico);
    // The extra frame lets the destruction take effect before the next level is built over the
    // same keys.
    engine::Destroy(&level->object());
    Frames(1);
  }
}

// Follows the count of living enemies down from 20: nothing happens at 3, the rest wake at 2 once
// the run is going on, and the room clears at 0.
TEST_F(RoomControllerTest, NormalRoomClearsWhenItsLastEnemyIsGoneAndWakesTheRestOnce) {
  LevelController* level = MidLevel("Normal", "T_NORMAL", "NORMAL");
  RoomController& room = *level->currentRoom;
  Frames(1);
  ASSERT_EQ(room.enemiesManager->initialEnemiesAmount, 20);
  // The list is taken once, so the indexes below keep meaning the same enemies while the roster
  // shrinks.
  std::vector<EnemyController*> enemies = room.enemiesManager->AllEnemies();
  for (size_t i = 0; i < 17; ++i) Kill(enemies[i]);  // 3 left: above 10 % of 20
  gm->StartSession(1);
  Frames(1);
  EXPECT_FALSE(room.hasTriggerEnemies);
  Kill(enemies[17]);  // 2 left: at the threshold, but nobody wakes while the run is not going on
  // Taken before any state is tried, as the value that must stay unchanged as long as nobody
  // wakes.
  const float idleRange = enemies[18]->chaseRange;
  for (GameState state : {GameState::PAUSED, GameState::INITIAL_STATE, GameState::LEVEL_SUCCESS,
                          GameState::GAME_OVER, GameState::ASK_REVIVE}) {
    gm->CurrentGameState = state;
    Frames(1);
    EXPECT_FALSE(room.hasTriggerEnemies) << static_cast<int>(state);
    EXPECT_FLOAT_EQ(enemies[18]->chaseRange, idleRange) << static_cast<int>(state);
  }
  // No enemy dies between the last refused frame and this one, so the wake-up depends on the
  // current count and state and not on the moment of a death.
  gm->Resume();
  Frames(1);
  EXPECT_TRUE(room.hasTriggerEnemies);
  EXPECT_FLOAT_EQ(enemies[18]->chaseRange, 200.0f);
  // Waking is not clearing: two enemies are still alive here.
  EXPECT_FALSE(Cleared());
  Kill(enemies[18]);
  Kill(enemies[19]);
  Frames(1);
  EXPECT_TRUE(Cleared());
  EXPECT_TRUE(room.extractionPoint->object().activeSelf()) << "the landing zone opens";
  EXPECT_EQ(helicopter->currentTarget.get(), &room.extractionPoint->object());
}

struct ThresholdCase {
  int initial, percent, expected;
};

TEST_F(RoomControllerTest, WakeThresholdRoundsHalvesToEven) {
  LevelController* level = MidLevel("Normal", "T_NORMAL", "NORMAL");
  RoomController& room = *level->currentRoom;
  // Exact halves tell the rounding rules apart: 25 at 10 % is 2.5 and gives 2, 35 is 3.5 and gives
  // 4, 115 is 11.5 and gives 12. Rounding halves up would give 3 for the first, and truncating
  // would give 3 for the second.
  for (ThresholdCase c : {ThresholdCase{20, 10, 2}, {25, 10, 2}, {35, 10, 4}, {20, 0, 0}, {115, 10, 12}}) {
    // Both inputs are overwritten in place and no frame runs before the result is read, so the
    // real roster of 20 plays no part.
    room.enemiesManager->initialEnemiesAmount = c.initial;
    room.enemyTriggerThreshold = c.percent;
    EXPECT_EQ(room.TriggerThreshold(), c.expected) << c.initial << " at " << c.percent << "%";
  }
}

// An empty field is not enough in a wave room: the waves still to come count too. The test empties
// the field once between the waves and once after the last.
TEST_F(RoomControllerTest, WaveRoomClearsOnlyOnceEveryWaveSpawnedAndNoEnemyIsLeft) {
  LevelController* level = MidLevel("Wave", "T_WAVE", "WAVE");
  RoomController& room = *level->currentRoom;
  EnemiesManager& roster = *room.enemiesManager;
  Frames(2);
  EXPECT_FALSE(roster.isWaveSpawning) << "the first wave waits for the run";
  gm->StartSession(1);
  // Sixty frames are about a second, ample for the 0.1 second delay and two members at 0.1 seconds
  // apart.
  for (int i = 0; i < 60; ++i) Frames(1);
  EXPECT_TRUE(roster.waves[0].hasSpawn);
  // The pointers are copied out first, because a dying enemy leaves its group's list and would
  // disturb a loop running over it.
  std::vector<EnemyController*> firstWave;
  for (auto& enemy : roster.enemyGroups[0].enemies) firstWave.push_back(enemy.get());
  for (EnemyController* enemy : firstWave) EXPECT_TRUE(enemy->object().activeSelf());
  for (EnemyController* enemy : firstWave) Kill(enemy);
  Frames(1);
  EXPECT_FALSE(Cleared()) << "the second wave is still to come";
  // The second wave arrives within this second although its delay is 100, since the first wave has
  // been wiped out.
  for (int i = 0; i < 60; ++i) Frames(1);
  EXPECT_TRUE(roster.waves[1].hasSpawn);
  for (EnemyController* e : roster.AllEnemies()) Kill(e);
  Frames(2);
  EXPECT_TRUE(Cleared());
}

// These rooms hold no enemies, yet half a second of play must leave them uncleared. Calling
// RoomClearedCallback directly then shows that the flag can still be set from outside the frame
// rule.
TEST_F(RoomControllerTest, BossWheelGoldEndlessAndSandboxRoomsAreNeverClearedByTheFrameRule) {
  Room("T_GOLD", "Gold", "GOLD", {});
  Room("T_ENDLESS", "Endless", "ENDLESS", {});
  Room("T_SANDBOX", "Sandbox", "SANDBOX", {});
  // Gold, endless and sandbox rooms stand in Normal slots, so they must be among the normal rooms
  // for the saved id to find them.
  Json more = {{"normalRoomsPrefabs",
                {{{"template", "T_GOLD"}}, {{"template", "T_ENDLESS"}}, {{"template", "T_SANDBOX"}}}}};
  for (auto [type, tmpl, id] :
       {std::tuple{"Boss", "T_BOSS", "BOSS"}, std::tuple{"Wheel", "T_WHEEL", "WHEEL"},
        std::tuple{"Normal", "T_GOLD", "GOLD"}, std::tuple{"Normal", "T_ENDLESS", "ENDLESS"},
        std::tuple{"Normal", "T_SANDBOX", "SANDBOX"}}) {
    SCOPED_TRACE(id);
    LevelController* level = PlayAt(tmpl, id, {Slot("Tuto"), Slot(type), Slot("Boss")}, more);
    // Stops the pass if the level came up in another room, which would make the checks below say
    // nothing about this type.
    ASSERT_EQ(level->currentRoomID, id);
    gm->StartSession(1);
    Frames(30);
    EXPECT_FALSE(Cleared());
    level->currentRoom->RoomClearedCallback();  // the boss's death, the wheel's claim
    EXPECT_TRUE(Cleared());
    SetInt("HasClearedRoom", 0);
    engine::Destroy(&level->object());
    Frames(1);
  }
}

// Adds a wallet, a reward manager and a reward of 7 gems for levels of two slots, where the room
// in slot 1 is the last.
class LastRoomTest : public RoomControllerTest {
 protected:
  void SetUp() override {
    // The base part comes first, as it makes the run and the room templates that the tests build
    // on.
    RoomControllerTest::SetUp();
    wallet = engine::Object::Create("Wallet")->AddComponent<CurrencyManager>();
    rewards = engine::Object::Create("Rewards")->AddComponent<RewardManager>();
    reward = std::make_unique<LotteryReward>();
    reward->title = "GEMS";
    reward->quantity = 7;
  }
  CurrencyManager* wallet = nullptr;
  RewardManager* rewards = nullptr;
  // Owned by the fixture and lent to the slot as a plain pointer, so it has to stay alive while a
  // level may still grant it.
  std::unique_ptr<LotteryReward> reward;
};

// A shop room is used because it clears in one frame without a fight. That frame banks 90 / 3 = 30
// gold, adds the 7 gems and ends the level.
TEST_F(LastRoomTest, ClearingTheLastNormalRoomBanksTheDividedGoldGrantsTheRewardAndEndsTheLevel) {
  LevelController* level = PlayAt("T_SHOP", "SHOP", {Slot("Tuto"), Slot("Shop")});
  level->roomsSetup[1].lotteryReward = reward.get();
  int ended = 0;
  GameManager::OnGameEnded.Add([&] { ++ended; });
  gm->StartSession(1);
  wallet->TMPCurrency = 90;
  int gold = wallet->totalCurrency;
  int gems = wallet->totalHardCurrency;
  Frames(1);
  EXPECT_EQ(gm->CurrentGameState, GameState::LEVEL_SUCCESS);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(wallet->totalCurrency, gold + 30) << "divided by 3, then banked";
  EXPECT_EQ(wallet->totalHardCurrency, gems + 7);
  EXPECT_FALSE(level->currentRoom->hasCalledHelico) << "the last room calls no helicopter";
  // The room stays cleared in these frames, so a hand-off that repeated would raise both counts
  // above 1.
  Frames(3);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(rewards->claimedCount, 1);
}

TEST_F(LastRoomTest, ARelaunchOnTheLevelRecapEndsTheLevelAgainWithoutPayingTheRewardTwice) {
  LevelController* level = PlayAt("T_SHOP", "SHOP", {Slot("Tuto"), Slot("Shop")});
  level->roomsSetup[1].lotteryReward = reward.get();
  gm->StartSession(1);
  Frames(1);
  ASSERT_EQ(rewards->claimedCount, 1);
  // Read after the first payment, so any difference at the end comes from the relaunch.
  int gems = wallet->totalHardCurrency;
  // A new scene over the same keys: the room is rebuilt cleared and declares the level won again.
  engine::Destroy(&level->object());
  engine::Destroy(&rewards->object());
  Frames(1);
  // A new manager counts from zero, which makes a claimedCount of 0 mean that the relaunch granted
  // nothing.
  rewards = engine::Object::Create("Rewards2")->AddComponent<RewardManager>();
  // The state still stands at LEVEL_SUCCESS from the first win; left there, the check below would
  // pass without the level being won again.
  gm->CurrentGameState = GameState::INITIAL_STATE;
  // PlayAt rewrites the room index and id but not the cleared flag, which is how the room comes
  // back already cleared.
  level = PlayAt("T_SHOP", "SHOP", {Slot("Tuto"), Slot("Shop")});
  level->roomsSetup[1].lotteryReward = reward.get();
  Frames(1);
  EXPECT_EQ(gm->CurrentGameState, GameState::LEVEL_SUCCESS);
  EXPECT_EQ(rewards->claimedCount, 0);
  EXPECT_EQ(wallet->totalHardCurrency, gems);
}

// The room itself clears as usual, but with isGoldRoom set the 90 gold stays unbanked, the reward
// is not claimed and the run goes on.
TEST_F(LastRoomTest, TheLastRoomOfAGoldRoomLevelNeitherBanksNorEndsTheLevel) {
  LevelController* level = PlayAt("T_SHOP", "SHOP", {Slot("Tuto"), Slot("Shop")}, {{"isGoldRoom", true}});
  level->roomsSetup[1].lotteryReward = reward.get();
  gm->StartSession(1);
  wallet->TMPCurrency = 90;
  Frames(1);
  EXPECT_TRUE(Cleared());
  EXPECT_EQ(gm->CurrentGameState, GameState::IN_GAME);
  EXPECT_EQ(wallet->TMPCurrency, 90);
  EXPECT_EQ(rewards->claimedCount, 0);
}

TEST_F(RoomControllerTest, OutsideNormalModeTheClearedFlagIsTheModesOwn) {
  // The mode has to be set before the level is built, so that its progress goes under keys with
  // the SoloRun prefix.
  GameManager::gameMode = GameMode::SoloRun;
  Template("L_SOLO", {{"name", "L_SOLO"},
                      {"components",
                       {{{"type", "LevelController"},
                         {"isProcedural", true},
                         {"triggerStartLottery", false},
                         {"roomsSetup", {Slot("Tuto"), Slot("Wave")}},
                         {"tutoRoomPrefab", {{"template", "T_TUTO"}}},
                         {"waveRoomPrefab", {{"template", "T_WAVE"}}}}}}});
  LevelController* level = Play(world().templates()["L_SOLO"]);
  Frames(1);
  EXPECT_EQ(Int("SoloRunHasClearedRoom"), 1);
  EXPECT_NE(Int("HasClearedRoom"), 1) << "a later Normal run must not restore its room as cleared";
  // Moving on from the cleared tutorial must take the flag back to 0, or the wave room would
  // inherit it.
  level->SwitchRoom();
  Frames(2);
  EXPECT_EQ(Int("SoloRunHasClearedRoom"), 0) << "the wave room of the solo run is not cleared at once";
}

TEST_F(RoomControllerTest, AClearedRoomOffersItsSlotsLotteryASecondLaterAndPauses) {
  UIController* ui = MakeUI();
  // A single enemy is enough, as its death clears the room and starts the wait for the lottery.
  Room("T_LOT", "Normal", "LOT", {{"Normal"}}, {{"shallTriggerLottery", true}});
  LevelController* level =
      PlayAt("T_LOT", "LOT", {Slot("Tuto"), Slot("Normal", {{"lotteryType", "SquadUpgrade"}}), Slot("Boss")},
             {{"normalRoomsPrefabs", {{{"template", "T_LOT"}}}}});
  EXPECT_EQ(level->currentRoom->lotteryType, LotteryType::SquadUpgrade) << "copied from the slot";
  gm->StartSession(1);
  Frames(1);
  KillAll(*level->currentRoom);
  Frames(1);
  ASSERT_TRUE(Cleared());
  LotteryManager& lottery = *ui->squadUpgradeLottery;
  EXPECT_FALSE(lottery.object().activeSelf());
  EXPECT_TRUE(gm->IsPlaying());
  // Seventy frames are a little over a second, just past the delay; right after the clearing the
  // lottery was still hidden and the run still playing.
  Frames(70);
  EXPECT_TRUE(lottery.object().activeSelf());
  EXPECT_TRUE(lottery.roomClearedText->activeSelf());
  EXPECT_TRUE(ui->UIPanels[7]->object().activeSelf()) << "LOTTERY shown";
  EXPECT_EQ(gm->CurrentGameState, GameState::PAUSED);
  EXPECT_FALSE(ui->squadIncrementLottery->object().activeSelf());
  // Closing resumes the run, and the next 70 frames leave enough time for a second offer to show
  // itself.
  lottery.Close();
  EXPECT_TRUE(gm->IsPlaying());
  Frames(70);
  EXPECT_FALSE(lottery.object().activeSelf()) << "offered once";
}

TEST_F(RoomControllerTest, TheStartLotteryIsOfferedOnlyToASquadOfAtMostOne) {
  for (int recruits : {1, 2}) {
    SCOPED_TRACE(recruits);
    UIController* ui = MakeUI();
    // Saved before a new run is made, because the run from SetUp was created without this count.
    SetInt("UnitsAmount", recruits);
    gm = MakeRun();
    LevelController* level = PlayAt("T_SHOP", "SHOP", {Slot("Tuto"), Slot("Shop"), Slot("Boss")},
                                    {{"triggerStartLottery", true}, {"startLotteryType", "SquadIncrement"}});
    Frames(1);
    LotteryManager& lottery = *ui->squadIncrementLottery;
    EXPECT_EQ(level->startLottery.get(), &lottery);
    EXPECT_EQ(lottery.object().activeSelf(), recruits <= 1);
    EXPECT_EQ(gm->CurrentGameState == GameState::PAUSED, recruits <= 1);
    if (recruits <= 1) {
      // The room-cleared caption stays off here, unlike in a lottery that follows a clearing.
      EXPECT_FALSE(lottery.roomClearedText->activeSelf());
    }
    // Removes the UI, run and level at once, so the next pass starts in an empty scene and makes
    // its own.
    for (engine::Object* root : world().activeScene().GetRootObjects()) engine::DestroyImmediate(root);
  }
}

// One row gives the slot type, template and room id, followed by the widgets expected to show.
struct WidgetCase {
  const char* type;
  const char* tmpl;
  const char* id;
  bool progress, boss, endless, wavesText;
};

TEST_F(RoomControllerTest, EachRoomTypeSetsUpItsHeadsUpWidgets) {
  Room("T_GOLD", "Gold", "GOLD", {});
  Room("T_ENDLESS", "Endless", "ENDLESS", {});
  // T_NORMAL is listed again because this list takes the place of the level's default one.
  Json more = {{"normalRoomsPrefabs",
                {{{"template", "T_NORMAL"}}, {{"template", "T_GOLD"}}, {{"template", "T_ENDLESS"}}}}};
  const WidgetCase cases[] = {
      {"Normal", "T_NORMAL", "NORMAL", true, false, false, false},
      {"Wave", "T_WAVE", "WAVE", true, false, false, true},
      {"Boss", "T_BOSS", "BOSS", false, true, false, false},
      {"Normal", "T_GOLD", "GOLD", false, false, false, false},
      {"Normal", "T_ENDLESS", "ENDLESS", false, false, true, false},
  };
  for (const WidgetCase& c : cases) {
    SCOPED_TRACE(c.id);
    UIController* ui = MakeUI();
    gm = MakeRun();
    // The clean-up at the end of a pass also takes the helicopter made in SetUp, so one is made
    // here for each pass.
    engine::Object::Create("Helicopter")->AddComponent<HelicopterController>();
    PlayAt(c.tmpl, c.id, {Slot("Tuto"), Slot(c.type), Slot("Boss")}, more);
    Frames(1);
    EXPECT_EQ(ui->progressWidget->activeSelf(), c.progress);
    EXPECT_EQ(ui->bossWidget->activeSelf(), c.boss);
    EXPECT_EQ(ui->endlessWidget->activeSelf(), c.endless);
    EXPECT_EQ(ui->wavesText->enabled(), c.wavesText);
    EXPECT_EQ(ui->waveRoomAnimation->activeSelf(), std::string(c.type) == "Wave");
    if (std::string(c.type) == "Wave") {
      // T_WAVE has two waves, and the text counts from 1 before the session has started.
      EXPECT_EQ(ui->wavesText->text, "攻势 1 / 2");
    }
    for (engine::Object* root : world().activeScene().GetRootObjects()) engine::DestroyImmediate(root);
  }
}

// Weights of 3, 3, 1 and 1 out of 8 give 3000, 3000, 1000 and 1000 of the 8000 draws. The margins
// are about five standard deviations or more, so chance alone hardly ever fails the test.
TEST_F(RoomControllerTest, GetRangeFollowsItsWeights) {
  int counts[4] = {0, 0, 0, 0};
  for (int i = 0; i < 8000; ++i) {
    int r = RoomController::GetRange();
    // Asserted before r is used as an index into the four counters.
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 3);
    ++counts[r];
  }
  EXPECT_NEAR(counts[0], 3000, 250);
  EXPECT_NEAR(counts[1], 3000, 250);
  EXPECT_NEAR(counts[2], 1000, 150);
  EXPECT_NEAR(counts[3], 1000, 150);
}

}  // namespace
