// A fight with the sample content: a squad of eight against a room of twelve enemies of mixed kinds, on a
// walkable floor, with nothing scripted but the run's start. The squad clears the room; made weak, it is
// wiped out.
#include <algorithm>

#include "CombatFixture.h"
#include "engine/kernel/Resources.h"
#include "engine/nav/NavFloor.h"
#include "engine/nav/NavMeshSurface.h"
#include "flow/RoomController.h"

using namespace game;
using combattest::CombatTest;

namespace {

class BattleSceneTest : public CombatTest {
 protected:
  void SetUp() override {
    engine::Object* ground = engine::Object::Create("Floor");
    ground->AddComponent<engine::NavMeshSurface>();
    engine::Object* slab = engine::Object::Create("Ground", ground);
    slab->transform().SetPosition(glm::vec3(0, -0.1f, 6));
    slab->AddComponent<engine::NavFloor>()->size = glm::vec3(30, 0.2f, 40);

    MakeScene();
    rally = engine::Instantiate(*engine::Resources::LoadTemplate("RALLY_POINT"))
                ->GetComponent<RallyPointController>();
    rally->joystick = joystick;
    for (auto [key, count] : {std::pair{"RiflesAmount", 3}, {"ShotgunsAmount", 2}, {"SnipersAmount", 1},
                              {"GrenadesAmount", 1}})
      SetInt(key, count);
    MakeSquad(Unit("UNIT_HERO"), {Unit("UNIT_RIFLE"), Unit("UNIT_SHOTGUN"), Unit("UNIT_SNIPER"), Unit("UNIT_GRENADE")});
    squad->Initialize();

    // The room: three groups of four, the nearest 9 m ahead of the squad.
    Template("T_LEVEL", {{"name", "Level"}, {"components", {{{"type", "LevelController"}, {"isSandbox", true}}}}});
    auto* level = engine::Instantiate(*world().templates()["T_LEVEL"])->GetComponent<LevelController>();
    engine::Json groups = engine::Json::array();
    const char* kinds[3][4] = {{"ENEMY_NORMAL", "ENEMY_SPEED", "ENEMY_GUN", "ENEMY_NORMAL"},
                               {"ENEMY_BIG", "ENEMY_GRENADE", "ENEMY_SPEED", "ENEMY_GUN"},
                               {"ENEMY_SNIPER", "ENEMY_NORMAL", "ENEMY_SHIELD", "ENEMY_GRENADE"}};
    for (int g = 0; g < 3; ++g) {
      engine::Json members = engine::Json::array();
      for (int i = 0; i < 4; ++i)
        members.push_back({{"template", kinds[g][i]}, {"position", {-6 + 4 * i, 0, 9 + 5 * g}}});
      groups.push_back({{"name", "Group_" + std::to_string(g)}, {"children", members}});
    }
    Template("T_ROOM", {{"name", "Room"},
                        {"components",
                         {{{"type", "RoomController"}, {"roomType", "Normal"}, {"enemiesManager", {{"ref", "roster"}}}}}},
                        {"children",
                         {{{"name", "Enemies"},
                           {"id", "roster"},
                           {"components", {{{"type", "EnemiesManager"}}}},
                           {"children", groups}}}}});
    room = engine::Instantiate(*world().templates()["T_ROOM"], &level->object())->GetComponent<RoomController>();
    level->currentRoom = room;
    ASSERT_EQ(room->enemiesManager->currentEnemiesAmount, 12);
    ASSERT_EQ(squad->units.size(), 8u);
    run->StartSession(1);
  }
  static UnitController* Unit(const char* name) {
    return engine::Resources::LoadTemplate(name)->GetComponent<UnitController>();
  }
  // Plays up to a minute of the fight, until the room is cleared or the run is over. The player walks the
  // squad north while no enemy is near and stops to let it fight.
  void Fight() {
    joystick->SetEnabled(false);
    for (int frame = 0; frame < 60 * 60 && Int("HasClearedRoom") == 0 && run->IsPlaying(); ++frame) {
      bool near = false;
      for (EnemyController* enemy : room->enemiesManager->AllEnemies())
        near = near || glm::distance(enemy->transform().position(), rally->transform().position()) < 7.0f;
      joystick->input = near ? glm::vec2(0.0f) : glm::vec2(0.0f, 1.0f);
      Frames(1);
      lowestHealth = std::min(lowestHealth, squad->HealthPoints());
    }
  }
  RoomController* room = nullptr;
  // The hero takes the heals the enemies drop, so the pool may be whole again by the end.
  float lowestHealth = 1e9f;
};

TEST_F(BattleSceneTest, ASquadOfEightClearsARoomOfTwelve) {
  Fight();
  EXPECT_EQ(room->enemiesManager->currentEnemiesAmount, 0);
  EXPECT_EQ(Int("HasClearedRoom"), 1);
  EXPECT_EQ(Int("EnemiesKilled"), 12);
  EXPECT_TRUE(run->IsPlaying());
  EXPECT_FALSE(squad->units.empty());
  EXPECT_LT(lowestHealth, squad->maxHealthPoints) << "the enemies fought back";
}

TEST_F(BattleSceneTest, AWeakSquadIsWipedOutAndTheLostRunOffersTheRevive) {
  squad->SetHealthPoints(12.0f);
  for (const auto& unit : squad->units) unit->bulletPrefab = nullptr;  // unarmed
  Fight();
  EXPECT_EQ(run->CurrentGameState, GameState::ASK_REVIVE) << "a lost Normal run offers the revive";
  EXPECT_TRUE(squad->units.empty());
  EXPECT_EQ(Int("HasClearedRoom"), 0);
  EXPECT_EQ(room->enemiesManager->currentEnemiesAmount, 12);
  Frames(30);
  for (EnemyController* enemy : room->enemiesManager->AllEnemies())
    EXPECT_NE(enemy->CurrentState(), EnemyController::State::Chasing) << "the chase is off meanwhile";
}

}  // namespace
