// World and level progression: which level a run plays, and how completing one moves the progress on.
#include <memory>

#include "FlowFixture.h"
#include "flow/LevelsData.h"

using namespace game;

namespace {

// Sets up progress in the stored keys, creates a LevelManager over level data built in memory, and
// checks which level it picks and what LevelUp stores. The keys are written before the manager
// exists, so it finds the wanted progress whenever it reads them. Some tests call the manager
// directly without running a frame, while others run frames to let it start and create the level
// or act on counted inputs. The levels are bare sandbox templates, told apart by name.
class LevelManagerTest : public flowtest::FlowTest {
 protected:
  // Four worlds of three first-pass levels and one replay level each, and the tutorial world.
  void SetUp() override {
    data = std::make_unique<LevelsData>();
    data->tutoTheme._vanillaLevelsStr = {Level("TUTO")};
    for (int w = 1; w <= 4; ++w) {
      LevelsData::Theme theme;
      theme.name = "W" + std::to_string(w);
      for (int l = 0; l < 3; ++l)
        theme._vanillaLevelsStr.push_back(Level("V" + std::to_string(w) + "_" + std::to_string(l)));
      theme._NGLevelsStr.push_back(Level("NG" + std::to_string(w)));
      data->themes.push_back(theme);
    }
  }

  std::string Level(const std::string& name) {
    Template(name, {{"name", name}, {"components", {{{"type", "LevelController"}, {"isSandbox", true}}}}});
    return name;
  }

  // The level data is assigned after the component is added but before any frame runs, so it is in
  // place when the manager starts.
  LevelManager* Manager(int world, int level, int cumulative) {
    SetInt(LevelManager::Key_CurrentTheme, world);
    SetInt(LevelManager::Key_CurrentLevel, level);
    SetInt(LevelManager::Key_CumulativeLevel, cumulative);
    auto* manager = engine::Object::Create("Levels")->AddComponent<LevelManager>();
    manager->levelsData = data.get();
    return manager;
  }

  // Owned by the fixture; managers get a plain pointer to it, so it has to outlive their use of
  // it.
  std::unique_ptr<LevelsData> data;
};

struct PickCase {
  GameMode mode;
  int world, level;
  const char* expected;
};

TEST_F(LevelManagerTest, PicksTheLevelOfTheProgressFirstPassThenReplayByModulo) {
  Level(LevelsData::goldLevelStr);
  Level(LevelsData::endLessLevelStr);
  Level("LEVEL_THEME_00_SOLO_RUN");
  // First-pass worlds are 1 to 4, and an index past the list wraps: level 4 of 3 gives 4 % 3 = 1,
  // so V1_1. Later worlds use the replay lists in a circle: world 9 gives (9 - 1) % 4 = 0, the
  // first theme, and level 3 % 1 = 0 gives NG1. The special modes ignore world and level.
  const PickCase cases[] = {
      {GameMode::Normal, 0, 0, "TUTO"},
      {GameMode::Normal, 1, 0, "V1_0"},
      {GameMode::Normal, 1, 2, "V1_2"},
      {GameMode::Normal, 1, 4, "V1_1"},  // a saved index past the list
      {GameMode::Normal, 4, 1, "V4_1"},
      {GameMode::Normal, 5, 0, "NG1"},
      {GameMode::Normal, 8, 0, "NG4"},
      {GameMode::Normal, 9, 3, "NG1"},
      {GameMode::GoldRoom, 3, 1, "LEVEL_THEME_00_GOLD_ROOM"},
      {GameMode::Endless, 3, 1, "LEVEL_THEME_00_ENDLESS"},
      {GameMode::SoloRun, 0, 0, "LEVEL_THEME_00_SOLO_RUN"},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(std::string(GameModeName(c.mode)) + " world " + std::to_string(c.world) + " level " +
                 std::to_string(c.level));
    GameManager::gameMode = c.mode;
    LevelManager* manager = Manager(c.world, c.level, 0);
    LevelController* picked = manager->PickLevelTemplate();
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->object().name(), c.expected);
  }
}

struct LevelUpCase {
  int world, level, cumulative;
  int newWorld, newLevel;
};

TEST_F(LevelManagerTest, LevelUpAdvancesTheWorldAtTheEndOfItsList) {
  // A world ends when the next index reaches the length of its list. With three levels, 1 + 1 = 2
  // stays in the world and 2 + 1 = 3 moves on to level 0 of the next. The saved 7 is not wrapped
  // as it is when picking; it counts as past the end. The cumulative count rises by one in each
  // row.
  const LevelUpCase cases[] = {
      {0, 0, 0, 1, 0},  // the tutorial always leads to world 1
      {1, 0, 1, 1, 1},  {1, 1, 2, 1, 2},
      {1, 2, 3, 2, 0},  {1, 7, 9, 2, 0},   // a saved index past the list moves on
      {4, 2, 12, 5, 0}, {5, 0, 13, 6, 0},  // replay lists hold one level
  };
  for (const LevelUpCase& c : cases) {
    SCOPED_TRACE("world " + std::to_string(c.world) + " level " + std::to_string(c.level));
    LevelManager* manager = Manager(c.world, c.level, c.cumulative);
    manager->LevelUp();
    // The stored keys by their own names, which the other subsystems and earlier installations read.
    EXPECT_EQ(Int("LM_CurrentTheme"), c.newWorld);
    EXPECT_EQ(Int("LM_CurrentLevel"), c.newLevel);
    EXPECT_EQ(Int("LM_CumulativeLevel"), c.cumulative + 1);
    EXPECT_EQ(LevelManager::CumulativeLevel, c.cumulative + 1);
  }
}

TEST_F(LevelManagerTest, LevelUpClearsTheRunFirst) {
  MakeRun();
  SetInt("HasClearedRoom", 1);
  SetInt("CurrentRoomIndex", 4);
  SetInt("GoldFound", 300);
  // World 1 level 0 has a successor in the same world, so the run is cleared on an ordinary step
  // too, not just when the world changes.
  Manager(1, 0, 1)->LevelUp();
  EXPECT_EQ(Int("HasClearedRoom", -1), 0);
  EXPECT_EQ(Int("CurrentRoomIndex", -1), 0);
  EXPECT_EQ(Int("GoldFound", -1), 0);
  EXPECT_TRUE(log().Contains("RESET"));
}

TEST_F(LevelManagerTest, StartCreatesTheLevelThenBuildsTheSquad) {
  MakeRun();
  LevelManager* manager = Manager(1, 1, 2);
  Frames(1);
  ASSERT_TRUE(manager->level);
  EXPECT_EQ(manager->level->object().name(), "V1_1(Clone)");
  EXPECT_TRUE(UnitsManager::Instance->initialized);
  EXPECT_EQ(Int("UnitsAmount"), 1);
}

TEST_F(LevelManagerTest, TenHiddenInputsWithinTheWindowLevelUp) {
  LevelManager* manager = Manager(1, 0, 1);
  // Nine inputs are one short of the ten needed. Frames are run before the check, so a level-up
  // that came too early would have had time to be stored.
  for (int i = 0; i < 9; ++i) manager->NextLevelCheatInput();
  Frames(2);
  EXPECT_EQ(Int(LevelManager::Key_CumulativeLevel), 1);
  // The tenth input comes two frames later and still counts with the first nine, so the tally
  // outlives the frame in which it began.
  manager->NextLevelCheatInput();
  Frames(2);
  EXPECT_EQ(Int(LevelManager::Key_CumulativeLevel), 2);
}

TEST_F(LevelManagerTest, FirstPassListsMustNotBeEmpty) {
  LevelsData broken;
  // The tutorial list and the replay list are filled in, so the empty first-pass list is what
  // remains to be refused. The message must name the world by its number counted from 1 and by its
  // theme name.
  broken.tutoTheme._vanillaLevelsStr = {"TUTO"};
  broken.themes.resize(1);
  broken.themes[0].name = "Empty";
  broken.themes[0]._NGLevelsStr = {"NG1"};
  engine::LoadContext ctx("LevelsData.json");
  try {
    broken.OnLoaded(ctx);
    // Reached only if OnLoaded returns normally; without it, a loader that accepts the data would
    // let the test pass unnoticed.
    FAIL() << "an empty first-pass list was accepted";
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("world 1 (\"Empty\") has an empty first-pass list"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
