// Building, restoring and switching the rooms of a level.
#include <cstdint>
#include <set>
#include <string>

#include "FlowFixture.h"
#include "economy/CurrencyManager.h"
#include "engine/math/Random.h"

using namespace game;
using engine::Json;

namespace {

// Plays small levels made from a shared set of room templates and looks at the room that gets
// built, its enemies and the stored progress. Most tests write the saved room index and ID first,
// because playing the level is what restores them, and some then call SwitchRoom to move from slot
// to slot. The settings store is shared by all levels of a test, so loops that play several levels
// write their keys again for each one. They also destroy the old level before the next is played.
class LevelControllerTest : public flowtest::FlowTest {
 protected:
  void SetUp() override {
    MakeRun();
    Room("T_TUTO", "Tuto", "TUTO", {});
    Room("T_WAVE", "Wave", "WAVE", {Many("Normal", 3), Many("Speed", 2)});
    Room("T_BOSS", "Boss", "BOSS", {});
    Room("T_WHEEL", "Wheel", "WHEEL", {});
    Room("T_SHOP", "Shop", "SHOP", {});
    // Ten enemies in two groups: six Normal, then two Normal and two Speed. The decimation cases
    // count on this mix: without the two Speed, eight remain.
    Room("T_A", "Normal", "A", {Many("Normal", 6), {"Normal", "Normal", "Speed", "Speed"}});
    Room("T_B", "Normal", "B", {Many("Normal", 10)});
    Room("T_C", "Normal", "C", {Many("Big", 7), Many("Big", 7)});
  }

  engine::Object* Level(const std::string& name, Json slots, Json extra = Json::object()) {
    Json lc = ProceduralLevel(slots, {"T_A", "T_B", "T_C"});
    // Rooms stand 100 apart along z, so the room of slot 3 is expected at 300 and that of slot 1
    // at 100.
    lc["roomsOffset"] = {0, 0, 100};
    // Merged last, so a key in `extra` replaces the default of the same name. The one-template
    // test relies on this to swap the three normal rooms for one.
    lc.update(extra);
    return Template(name, {{"name", name}, {"components", {lc}}});
  }
  engine::Object* FiveSlots(Json extra = Json::object()) {
    return Level("L5", {Slot("Tuto"), Slot("Normal"), Slot("Shop"), Slot("Normal"), Slot("Boss")}, extra);
  }
};

TEST_F(LevelControllerTest, FreshNormalLevelBuildsTheTutorialRoomInSlotZero) {
  LevelController* level = Play(FiveSlots());
  ASSERT_TRUE(level->currentRoom);
  EXPECT_EQ(level->currentRoomIndex, 0);
  EXPECT_EQ(level->currentRoomID, "TUTO");
  EXPECT_EQ(level->currentRoom->object().parent(), &level->object());
  EXPECT_EQ(LevelController::Instance.get(), level);
}

TEST_F(LevelControllerTest, RestoresTheSavedRoomAtItsSlot) {
  SetInt("CurrentRoomIndex", 3);
  engine::SettingsStore::Current().SetString("CurrentRoomID", "B");
  LevelController* level = Play(FiveSlots());
  ASSERT_TRUE(level->currentRoom);
  EXPECT_EQ(level->currentRoomID, "B");
  EXPECT_EQ(level->currentRoomIndex, 3);
  // Slot 3 times the offset of 100: a restored room stands where it would have stood had the run
  // walked there.
  EXPECT_FLOAT_EQ(level->currentRoom->transform().position().z, 300.0f);
}

TEST_F(LevelControllerTest, UnknownSavedIDIsRepairedFromTheSlotType) {
  SetInt("CurrentRoomIndex", 3);
  engine::SettingsStore::Current().SetString("CurrentRoomID", "GONE");
  LevelController* level = Play(FiveSlots());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Room ID not found in this level, correcting ID"));
  EXPECT_EQ(Str("CurrentRoomID"), "A");  // slot 3 is Normal: the first normal template
  ASSERT_TRUE(level->currentRoom);
  EXPECT_EQ(level->currentRoomID, "A");
}

TEST_F(LevelControllerTest, AnUnknownIDOnASlotTheRepairDoesNotKnowRebuildsTheTutorialRoom) {
  SetInt("CurrentRoomIndex", 1);
  engine::SettingsStore::Current().SetString("CurrentRoomID", "GONE");
  // Slot 1 is a Wheel, for which the repair has no replacement ID. The stored ID therefore ends up
  // empty and the tutorial room is built, although the saved index was 1.
  Level("LW", {Slot("Tuto"), Slot("Wheel"), Slot("Boss")});
  LevelController* level = Play(world().templates()["LW"]);
  EXPECT_EQ(Str("CurrentRoomID"), "");
  ASSERT_TRUE(level->currentRoom);
  EXPECT_EQ(level->currentRoomID, "TUTO");
  EXPECT_EQ(log().Count("Room ID not found in this level, correcting ID"), 1) << "one repair, one retry";
}

TEST_F(LevelControllerTest, SavedIndexPastTheEndGivesTheLastSlotNotCleared) {
  // Created before the loop, so that making the templates cannot draw from the generator between
  // seeding and playing.
  engine::Object* five = FiveSlots();
  std::set<std::string> built;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // The coin is the level's first draw: a 1 builds the wave room, a 0 the boss room.
    engine::Random::InitState(seed);
    const bool wave = engine::Random::Range(0, 2) == 1;
    // Seeding again rewinds the generator, so the level draws the same value that was just read
    // into `wave`. Nothing that draws a random number may be put between this line and Play.
    engine::Random::InitState(seed);
    // Written anew for each seed, because the level corrects the stored index to 4 and the cleared
    // flag to 0.
    SetInt("CurrentRoomIndex", 9);
    SetInt("HasClearedRoom", 1);
    LevelController* level = Play(five);
    EXPECT_EQ(level->currentRoomIndex, 4);
    EXPECT_EQ(Int("CurrentRoomIndex"), 4);
    EXPECT_EQ(Int("HasClearedRoom", -1), 0);
    ASSERT_TRUE(level->currentRoom);
    EXPECT_EQ(level->currentRoomID, wave ? "WAVE" : "BOSS");
    built.insert(level->currentRoomID);
    // No frame runs in this loop, so the level has to go at once; a deferred Destroy would leave
    // it in place when the next one is played.
    engine::DestroyImmediate(&level->object());
  }
  EXPECT_EQ(built.size(), 2u) << "both faces of the coin came up";
}

TEST_F(LevelControllerTest, RestoredClearedRoomHasNoEnemyLeft) {
  SetInt("CurrentRoomIndex", 1);
  SetInt("HasClearedRoom", 1);
  engine::SettingsStore::Current().SetString("CurrentRoomID", "A");
  LevelController* level = Play(FiveSlots());
  RoomController& room = *level->currentRoom;
  EXPECT_EQ(room.enemiesManager->currentEnemiesAmount, 0);
  EXPECT_TRUE(room.enemiesManager->AllEnemies().empty());
  // The manager's list is already empty, so enemy objects that still hang under the room can be
  // reached only through the hierarchy. None of them may be active.
  for (auto* enemy : room.object().GetComponentsInChildren<EnemyController>(true))
    EXPECT_FALSE(enemy->object().activeSelf());
  EXPECT_FALSE(room.shallTriggerMinigame);
}

TEST_F(LevelControllerTest, WaveRoomStartsWithEveryEnemyInactive) {
  SetInt("CurrentRoomIndex", 2);
  // Slot 2 of this level is a Shop, yet the wave room is built: an ID that the level knows is
  // restored as it is, whatever the type of the slot.
  engine::SettingsStore::Current().SetString("CurrentRoomID", "WAVE");
  LevelController* level = Play(FiveSlots());
  RoomController& room = *level->currentRoom;
  ASSERT_EQ(room.enemiesManager->AllEnemies().size(), 5u);
  for (EnemyController* enemy : room.enemiesManager->AllEnemies()) EXPECT_FALSE(enemy->object().activeSelf());
  EXPECT_EQ(room.enemiesManager->currentEnemiesAmount, 5) << "hidden wave members still count";
}

struct DecimationCase {
  const char* id;
  float percentage;
  bool useDecimation;
  std::vector<EnemyType> kinds;
  int remaining;
};

TEST_F(LevelControllerTest, DecimationThinsByTheSlotShareHalvesToEven) {
  // The first two rows together pin the rounding. Rounding halves up would remove 3 of 10 and
  // leave 7, while 3.5 gives 4 under either rule, so the second row alone would not tell them
  // apart. The rows at 0 percent show that the filter by kind works without any share to remove.
  const DecimationCase cases[] = {
      {"B", 25.0f, true, {EnemyType::Normal}, 8},    // 10 enemies: 2.5 -> 2 removed
      {"C", 25.0f, true, {EnemyType::Big}, 10},      // 14 enemies: 3.5 -> 4 removed
      {"B", 25.0f, false, {EnemyType::Normal}, 10},  // the level does not decimate
      {"A", 0.0f, true, {EnemyType::Normal}, 8},     // kinds not listed leave: the two Speed
      {"A", 0.0f, true, {}, 0},                      // no kind listed empties the room
  };
  int n = 0;
  for (const DecimationCase& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.percentage));
    Json kinds = Json::array();
    // Kinds go into the slot in the text form the loader reads, taken from the same traits, so the
    // table can use the enum itself.
    for (EnemyType k : c.kinds) kinds.push_back(engine::FieldTraits<EnemyType>::Dump(k));
    std::string name = "LD" + std::to_string(n++);
    Level(name,
          {Slot("Tuto"), Slot("Normal", {{"decimationPercentage", c.percentage}, {"enemyTypes", kinds}})},
          {{"useDecimation", c.useDecimation}});
    SetInt("CurrentRoomIndex", 1);
    engine::SettingsStore::Current().SetString("CurrentRoomID", c.id);
    LevelController* level = Play(world().templates()[name]);
    RoomController& room = *level->currentRoom;
    EXPECT_EQ(room.enemiesManager->currentEnemiesAmount, c.remaining);
    EXPECT_EQ(static_cast<int>(room.enemiesManager->AllEnemies().size()), c.remaining);
    // The right count could still hide the wrong survivors, so the kind of each one left is
    // checked too. In the row without kinds the list is empty and the loop does nothing.
    for (EnemyController* enemy : room.enemiesManager->AllEnemies())
      EXPECT_NE(std::find(c.kinds.begin(), c.kinds.end(), enemy->type), c.kinds.end());
    engine::Destroy(&level->object());
    // Destroy takes effect with the next frame, so one is run before the following case plays its
    // level.
    Frames(1);
  }
}

TEST_F(LevelControllerTest, SwitchRoomMovesTheRunToTheNextSlot) {
  engine::Object::Create("Wallet")->AddComponent<CurrencyManager>();
  LevelController* level = Play(FiveSlots());
  // A Ref turns false once its object is destroyed, which lets the test watch the old room after
  // the level has let go of it.
  engine::Ref<RoomController> first = level->currentRoom;
  SetInt("HasClearedRoom", 1);
  SetInt("HasAppliedDivision", 1);
  SetInt("TMPCurrency", 40);
  // The temporary currency lives both in the store and in the manager. Both are set to 40 so that
  // a switch that clears just one of them is noticed.
  CurrencyManager::Instance->TMPCurrency = 40;
  level->SwitchRoom();
  EXPECT_EQ(level->currentRoomIndex, 1);
  ASSERT_TRUE(level->currentRoom);
  // The pick among the three normal rooms is random here, so the test accepts any of them and
  // compares the stored ID with whichever was built.
  EXPECT_TRUE(level->currentRoomID == "A" || level->currentRoomID == "B" || level->currentRoomID == "C");
  EXPECT_FLOAT_EQ(level->currentRoom->transform().position().z, 100.0f);
  EXPECT_EQ(Int("CurrentRoomIndex"), 1);
  EXPECT_EQ(Str("CurrentRoomID"), level->currentRoomID);
  EXPECT_EQ(Int("HasClearedRoom", -1), 0);
  EXPECT_EQ(Int("HasAppliedDivision", -1), 0);
  EXPECT_EQ(Int("TMPCurrency", -1), 0);
  EXPECT_EQ(CurrencyManager::Instance->TMPCurrency, 0);
  Frames(1);
  EXPECT_FALSE(first) << "the room of the slot just left is destroyed";
  // Slot 2 is the Shop and the fixture has a single shop room, so this pick has one possible
  // result.
  level->SwitchRoom();
  EXPECT_EQ(level->currentRoomID, "SHOP");
}

TEST_F(LevelControllerTest, SwitchOutsideNormalModeClearsOnlyTheModeKeys) {
  // The mode decides which set of keys the level reads and writes, so it is set before the level
  // is played.
  GameManager::gameMode = GameMode::SoloRun;
  Room("T_S1", "SoloRun", "S1", {Many("Normal", 2)});
  Room("T_S2", "SoloRun", "S2", {Many("Normal", 2)});
  Level("LS", {Slot("Tuto"), Slot("SoloRun"), Slot("SoloRun")},
        {{"soloRunRoomsPrefabs", {{{"template", "T_S1"}}, {{"template", "T_S2"}}}}, {"isExhaustive", true}});
  LevelController* level = Play(world().templates()["LS"]);
  EXPECT_EQ(level->currentRoomID, "TUTO");
  // Both cleared flags are raised, so the test can tell which one the switch resets: the SoloRun
  // key falls to 0 and the normal run's key stays at 1.
  SetInt("HasClearedRoom", 1);
  SetInt("SoloRunHasClearedRoom", 1);
  level->SwitchRoom();
  EXPECT_EQ(Int("SoloRunHasClearedRoom", -1), 0);
  EXPECT_EQ(Int("HasClearedRoom", -1), 1);
  EXPECT_EQ(Int("SoloRunCurrentRoomIndex"), 1);
  EXPECT_EQ(Str("SoloRunCurrentRoomID"), level->currentRoomID);
  level->SwitchRoom();
  EXPECT_EQ(level->currentRoomIndex, 2);
}

TEST_F(LevelControllerTest, ExhaustivePickNeverRepeatsWithinACycleNorTheRoomJustLeft) {
  // The picks are random, so one good run would prove little; twenty runs make a repeat likely to
  // show.
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    std::string name = "LX" + std::to_string(run);
    Level(name,
          {Slot("Tuto"), Slot("Normal"), Slot("Normal"), Slot("Normal"), Slot("Normal"), Slot("Normal")},
          {{"isExhaustive", true}});
    // The previous run left the index at 5 and the ID of its last room, so both are put back to
    // start in the tutorial slot.
    SetInt("CurrentRoomIndex", 0);
    engine::SettingsStore::Current().SetString("CurrentRoomID", "");
    LevelController* level = Play(world().templates()[name]);
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
      level->SwitchRoom();
      seen.push_back(level->currentRoomID);
    }
    // With three templates, the first three picks form one full cycle and must all differ. Picks
    // four and five belong to the next cycle and may return to earlier rooms.
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.begin() + 3).size(), 3u);
    // Comparing neighbours also covers the border between cycles: after A, B, C the fourth pick
    // may be A or B but not C.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]);
    engine::Destroy(&level->object());
    Frames(1);
  }
}

TEST_F(LevelControllerTest, ExhaustivePickWithOneTemplateTakesTheFirstDraw) {
  Level("L1T", {Slot("Tuto"), Slot("Normal"), Slot("Normal")},
        {{"isExhaustive", true}, {"normalRoomsPrefabs", {{{"template", "T_B"}}}}});
  LevelController* level = Play(world().templates()["L1T"]);
  // The second switch has just left room B and has nothing else to choose. The ban on repeating
  // the last room must give way here, or the pick could not be made.
  level->SwitchRoom();
  level->SwitchRoom();
  EXPECT_EQ(level->currentRoomID, "B");
}

TEST_F(LevelControllerTest, FixedLevelUsesTheRoomsPlacedInItsTemplate) {
  // Nothing is picked in this level: `rooms` refers to the children by their ids, r0 for slot 0
  // and r1 for slot 1. The children are placed by hand, the second one at z 100.
  Template("LF", {{"name", "LF"},
                  {"components",
                   {{{"type", "LevelController"},
                     {"triggerStartLottery", false},
                     {"roomsSetup", {Slot("Normal"), Slot("Normal")}},
                     {"rooms", {{{"ref", "r0"}}, {{"ref", "r1"}}}}}}},
                  {"children",
                   {{{"template", "T_B"}, {"id", "r0"}},
                    {{"template", "T_C"}, {"id", "r1"}, {"position", {0, 0, 100}}}}}});
  SetInt("HasClearedRoom", 1);
  LevelController* level = Play(world().templates()["LF"]);
  ASSERT_TRUE(level->currentRoom);
  EXPECT_EQ(level->currentRoomID, "B");
  EXPECT_EQ(level->currentRoom->enemiesManager->currentEnemiesAmount, 0) << "restored cleared";
  // Lowered before the switch, so the flag that emptied the first room has no say in the second,
  // which must hold all its 7 + 7 enemies.
  SetInt("HasClearedRoom", 0);
  level->SwitchRoom();
  EXPECT_EQ(level->currentRoomID, "C");
  EXPECT_EQ(level->currentRoom->enemiesManager->currentEnemiesAmount, 14);
}

}  // namespace
