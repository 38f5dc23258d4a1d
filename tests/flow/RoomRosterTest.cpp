// The enemy roster as the rooms use it: groups, counts, alerts, waves behind doors and timed spawns.
#include "FlowFixture.h"
#include "flow/DirectionMarkerController.h"
#include "flow/InterestPointController.h"

using namespace game;
using engine::Json;

namespace {

// Builds small rooms from JSON and drives their enemy roster without a level around it. Roster()
// lays out groups and doors as one template and returns the manager of the instantiated copy; the
// tests then run frames and read counts, doors, waves and markers. Waves and timed spawns start
// after StartSession, so the tests begin the run themselves. Frame counts stand for time at about
// 60 frames a second, usually with a frame to spare.
class RoomRosterTest : public flowtest::FlowTest {
 protected:
  // The doors are siblings of the enemies node inside one template, so the ids named in the
  // roster's spawners can be found there. Entries in fields are laid over the bare manager
  // component.
  EnemiesManager* Roster(const std::vector<std::vector<const char*>>& groups, Json fields = Json::object(),
                         Json doors = Json::array()) {
    Json groupNodes = Json::array();
    for (size_t g = 0; g < groups.size(); ++g) {
      Json members = Json::array();
      for (size_t i = 0; i < groups[g].size(); ++i) {
        Json enemy = Enemy(groups[g][i]);
        // Group g stands at x = 10 * g with its members lined up along z, which fixes the
        // distances to the doors.
        enemy["position"] = {static_cast<int>(g) * 10, 0, static_cast<int>(i)};
        members.push_back(enemy);
      }
      groupNodes.push_back({{"name", "Group_" + std::to_string(g)}, {"children", members}});
    }
    Json roster = {{"type", "EnemiesManager"}};
    roster.update(fields);
    Json node = {{"name", "Room"}, {"children", doors}, {"components", Json::array()}};
    node["children"].push_back({{"name", "Enemies"}, {"components", {roster}}, {"children", groupNodes}});
    engine::Object* copy = engine::Instantiate(*Template("ROSTER" + std::to_string(made++), node));
    // Passing true makes the search include inactive objects.
    return copy->GetComponentInChildren<EnemiesManager>(true);
  }
  // The id also serves as the object's name, so a test can tell by name which door a group took.
  static Json Door(const std::string& id, float x) {
    return {{"name", id},
            {"id", id},
            {"position", {x, 0, 0}},
            {"components", {{{"type", "SpawnerController"}, {"openingType", "Slide"}}}}};
  }
  // Numbers the templates, so that two rosters in one test would not share a name.
  int made = 0;
};

// Group 0 at x = 0 is 1 away from d1 and 9 from d0; group 1 at x = 10 is 1 away from d0 and 11
// from d1. The doors are listed the other way round, so pairing by index would fail.
TEST_F(RoomRosterTest, GroupsAreTheManagersChildrenAndEachTakesTheNearestDoor) {
  MakeRun();
  EnemiesManager* roster =
      Roster({Many("Normal", 3), Many("Big", 2)}, {{"spawners", {{{"ref", "d0"}}, {{"ref", "d1"}}}}},
             {Door("d0", 9.0f), Door("d1", -1.0f)});
  ASSERT_EQ(roster->enemyGroups.size(), 2u);
  EXPECT_EQ(roster->currentEnemiesAmount, 5);
  EXPECT_EQ(roster->enemyGroups[0].spawner->object().name(), "d1");
  EXPECT_EQ(roster->enemyGroups[1].spawner->object().name(), "d0");
  EXPECT_EQ(roster->enemyGroups[1].enemies[0]->groupIndex, 1);
  Frames(1);
  EXPECT_EQ(roster->initialEnemiesAmount, 5);
  EnemyController* big = roster->enemyGroups[1].enemies[0].get();
  // Called directly, without a kill, and it still lowers the count, shortens the group and counts
  // the big enemy as killed.
  roster->RemoveEnemy(big);
  EXPECT_EQ(roster->currentEnemiesAmount, 4);
  EXPECT_EQ(roster->enemyGroups[1].enemies.size(), 1u);
  EXPECT_EQ(roster->bigEnemiesKilled, 1);
  roster->TriggerEnemies();
  for (EnemyController* enemy : roster->AllEnemies()) EXPECT_FLOAT_EQ(enemy->chaseRange, 200.0f);
}

// With three members at 0.5 seconds apart, one is out at once, the second after about 30 frames
// and the third after about 60; the door closes one step later. The second wave names an empty
// group.
TEST_F(RoomRosterTest, AWaveOpensItsDoorsWakesOneMemberPerGroupPerStepAndClosesThemAfter) {
  GameManager* gm = MakeRun();
  EnemiesManager* roster = Roster({Many("Normal", 3), {}},
                                  {{"spawners", {{{"ref", "d0"}}}},
                                   {"shallSpawnWaves", true},
                                   {"delayBeforeFirstWave", 0.0},
                                   {"waves",
                                    {{{"enemyGroupIndexes", {0}}, {"delayBetweenSpawns", 0.5}},
                                     {{"enemyGroupIndexes", {1}}, {"delayBetweenSpawns", 0.5}}}}},
                                  {Door("d0", 0.0f)});
  // Put to sleep first, so that the active count shows just those the wave has brought out.
  for (EnemyController* enemy : roster->AllEnemies()) enemy->object().SetActive(false);
  Frames(1);
  gm->StartSession(1);
  SpawnerController& door = *roster->enemyGroups[0].spawner;
  EXPECT_FALSE(door.isOpen) << "the first wave waits its delay, at least a frame";
  Frames(1);
  EXPECT_TRUE(door.isOpen);
  auto active = [&] {
    int n = 0;
    for (EnemyController* enemy : roster->AllEnemies()) n += enemy->object().activeSelf() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(active(), 1);
  // One frame more than the 30 of a 0.5 second step, so rounding in the clock cannot hold the
  // second member back.
  Frames(31);
  EXPECT_EQ(active(), 2);
  Frames(60);
  EXPECT_EQ(active(), 3);
  EXPECT_TRUE(roster->waves[0].hasSpawn);
  Frames(31);
  EXPECT_FALSE(door.isOpen) << "closed one step after the last member came out";
  // The next wave comes when the current wave's groups are empty; an empty wave is out and cleared at once.
  for (EnemyController* enemy : roster->AllEnemies()) Kill(enemy);
  Frames(2);
  EXPECT_EQ(roster->currentWaveIndex, 1);
  EXPECT_TRUE(roster->waves[1].hasSpawn);
  EXPECT_TRUE(roster->waves[1].hasBeenCleared);
}

TEST_F(RoomRosterTest, AWaveHandsItsDoorsToTheDirectionMarkersWhileItComesOut) {
  GameManager* gm = MakeRun();
  UIController* ui = MakeUI();
  std::vector<DirectionMarkerController*> markers;
  // Three markers for two doors, so that one is left over and must stay hidden.
  for (int i = 0; i < 3; ++i) {
    engine::Object* shown = engine::Object::Create("Marker_" + std::to_string(i));
    shown->SetActive(false);
    markers.push_back(shown->AddComponent<DirectionMarkerController>());
    ui->directionMarkers.emplace_back(markers.back());
  }
  Json withPoint = Door("d0", 0.0f), other = Door("d1", 15.0f);
  for (Json* door : {&withPoint, &other}) (*door)["components"].push_back({{"type", "InterestPointController"}});
  // The wave lists group 1 before group 0, so markers that followed group order would be caught.
  // Group 1 at x = 10 takes d1, 5 away, rather than d0, 10 away.
  EnemiesManager* roster = Roster({{"Normal"}, {"Normal"}},
                                  {{"spawners", {{{"ref", "d0"}}, {{"ref", "d1"}}}},
                                   {"shallSpawnWaves", true},
                                   {"delayBeforeFirstWave", 0.0},
                                   {"waves", {{{"enemyGroupIndexes", {1, 0}}, {"delayBetweenSpawns", 0.5}}}}},
                                  {withPoint, other});
  for (EnemyController* enemy : roster->AllEnemies()) enemy->object().SetActive(false);
  Frames(1);
  gm->StartSession(1);
  Frames(2);
  ASSERT_TRUE(markers[0]->object().activeSelf());
  EXPECT_EQ(markers[0]->interestPoint.get(), roster->enemyGroups[1].spawner->interestPoint.get())
      << "marker i points at the door of the wave's group i";
  EXPECT_EQ(markers[1]->interestPoint.get(), roster->enemyGroups[0].spawner->interestPoint.get());
  // Two empty links would also compare equal above, so this makes sure that the marker really has
  // a target.
  EXPECT_TRUE(markers[1]->interestPoint);
  EXPECT_FALSE(markers[2]->object().activeSelf());
  // Both groups have one member, so the wave is out in its first step and the doors close after
  // the next.
  Frames(31);
  EXPECT_FALSE(markers[0]->object().activeSelf()) << "hidden with the doors closing";
  EXPECT_FALSE(markers[1]->interestPoint);
}

TEST_F(RoomRosterTest, TimedSpawnsFollowTheRunClockAtTheirRate) {
  GameManager* gm = MakeRun();
  Template("SPAWNED", Enemy("Speed"));
  EnemiesManager* roster =
      Roster({},
             {{"spawners", {{{"ref", "d0"}}}},
              {"shallSpawnEnemies", true},
              {"maxEnemiesAmount", 3},
              {"enemyPrefabs", {{{"template", "SPAWNED"}}}},
              {"enemiesSetup", {{{"enemyType", "Speed"}, {"timeCodeSpawnRatePairs", {{1.0, 60.0}}}}}}},
             {Door("d0", 0.0f)});
  Frames(1);
  gm->StartSession(1);
  // Fifty frames are about 0.83 seconds, still short of the time code 1.0.
  Frames(50);  // before the time code nothing spawns
  EXPECT_EQ(roster->currentEnemiesAmount, 0);
  Frames(120);
  EXPECT_GE(roster->currentEnemiesAmount, 1);
  // Ten more seconds give the spawner time to go past 3 if the cap did not hold.
  Frames(600);
  EXPECT_EQ(roster->currentEnemiesAmount, 3) << "capped";
  // The roster started without groups, so the type and the link back to the manager can have come
  // from nowhere but the spawn.
  for (EnemyController* enemy : roster->AllEnemies()) {
    EXPECT_EQ(enemy->type, EnemyType::Speed);
    EXPECT_EQ(enemy->enemiesManager.get(), roster);
  }
}

}  // namespace
