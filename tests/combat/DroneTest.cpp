// Companion drones: their three states with two changes in one frame, what counts as a target, and the
// generator that makes an operator's drones when it appears and again when it gets up after a revive.
#include <vector>

#include "CombatFixture.h"
#include "combat/BulletController.h"
#include "combat/DroneController.h"
#include "combat/DroneGenerator.h"
#include "combat/LaserController.h"
#include "combat/LaserDroneController.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/Resources.h"
#include "squad/UnitsManager.h"

using namespace game;
using combattest::CombatTest;
using State = DroneController::State;

namespace {

// Tests share one pattern: Drone() makes a started drone whose announced states go into `changes`,
// the test places it and its enemies, lets frames run and compares the list or the current state.
// The hero is both the operator the drone belongs to and the source of the range that limits how
// far it strays.
class DroneTest : public CombatTest {
 protected:
  void SetUp() override {
    // MakeFight assigns `hero`, so it has to run before the next line writes to it.
    MakeFight();
    hero->shootRange = 6.0f;  // R: how far the drone may stray from home
  }

  // A drone that starts 2 m above the hero, so that is its home; started, without stats.
  DroneController* Drone() {
    // Registers the template under a fixed name, which the instantiation below looks up again; the
    // table test passes through here once per case.
    Template("T_DRONE", {{"name", "Drone"},
                         {"components",
                          {{{"type", "DroneController"},
                            {"targets", squadtest::kEnemyMask},
                            {"visualObstacles", squadtest::kSightMask}}}}});
    auto* drone = engine::InstantiateComponent(*world().templates()["T_DRONE"]->GetComponent<DroneController>(),
                                               glm::vec3(0, 2, 0), engine::Quat::Identity());
    // The operator is set before the first frame, so the drone already has it when it starts.
    drone->droneOperator = hero;
    Frames(1);
    // Set after the start-up frame, so that this value replaces whatever start-up left in the
    // field.
    drone->shootRange = 5.0f;
    // Listening begins after the start-up frame, so a state announced while the drone starts is
    // not recorded.
    drone->OnStateChanged.Add([this](State s) { changes.push_back(s); }, drone);
    return drone;
  }

  // Announced states in the order they came. Drones made by the same test share the list, so a
  // test with several of them clears it before the frame it measures.
  std::vector<State> changes;
};

// Each case sets up one drone, with an enemy and a wall where the row asks for them, runs a single
// frame and compares the states announced in it, order included. An empty list means that no event
// was raised at all.
TEST_F(DroneTest, EachFrameTheStateFollowsTheTargetTheRangeAndTheDistanceFromHome) {
  struct Case {
    const char* what;
    State from;
    float fromHome;   // metres along x from home
    float toTarget;   // metres further along x to the enemy; 0: no enemy
    bool hidden;      // a wall between the drone and the enemy
    std::vector<State> expected;
  };
  // With a range of 6 m from home, half is 3 m: a waiting drone 1 m away may start a chase, one at
  // 3.5 m may not, and 6.5 m is beyond the whole range. An enemy 4 m along x is inside the 5 m
  // shooting range even with the 2 m of height added (about 4.5 m). A waiting drone gets no
  // further than Chasing in its frame, whereas a chasing one can reach Shooting and fall back to
  // Waiting in the same frame.
  const Case cases[] = {
      {"waiting near home sees an enemy", State::Waiting, 1.0f, 4.0f, false, {State::Chasing}},
      {"waiting beyond half the range stays", State::Waiting, 3.5f, 4.0f, false, {}},
      {"a hidden enemy is no target", State::Waiting, 1.0f, 4.0f, true, {}},
      {"chasing with nothing to chase", State::Chasing, 1.0f, 0.0f, false, {State::Waiting}},
      {"chasing into shooting range", State::Chasing, 1.0f, 4.0f, false, {State::Shooting}},
      {"in range but too far from home: both", State::Chasing, 6.5f, 4.0f, false,
       {State::Shooting, State::Waiting}},
      {"shooting with no target left", State::Shooting, 1.0f, 0.0f, false, {State::Waiting}},
      {"shooting too far from home: both", State::Shooting, 6.5f, 4.0f, false, {State::Waiting}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DroneController* drone = Drone();
    const float x = c.fromHome;
    drone->transform().SetPosition(glm::vec3(x, 2, 0));
    // Written straight to the field, because SetCurrentState would announce it.
    drone->currentState = c.from;
    EnemyController* enemy = c.toTarget > 0.0f ? Enemy(glm::vec3(x + c.toTarget, 0, 0)) : nullptr;
    // The wall stands halfway to the enemy and reaches from the ground to 3 m, so it cuts the line
    // from the drone at 2 m down to the enemy. In the hidden case the drone is at x = 1, the wall
    // at 3 and the enemy at 5.
    engine::Object* wall = c.hidden ? Wall(glm::vec3(x + c.toTarget * 0.5f, 1.5f, 0), glm::vec3(0.2f, 3, 3)) : nullptr;
    changes.clear();
    // Exactly one frame: a second one could add the next change, such as Chasing followed by
    // Shooting.
    Frames(1);
    EXPECT_EQ(changes, c.expected);
    EXPECT_NEAR(drone->transform().position().y, 2.0f, 1e-4f);  // never climbs or sinks
    // Removed at once, since an enemy or wall left over would be seen by the next case's drone.
    engine::DestroyImmediate(&drone->object());
    if (enemy) engine::DestroyImmediate(&enemy->object());
    if (wall) engine::DestroyImmediate(wall);
  }
}

TEST_F(DroneTest, AShootingTargetBeyondTheRangeIsChasedAgain) {
  DroneController* drone = Drone();
  drone->transform().SetPosition(glm::vec3(1, 2, 0));
  drone->currentState = State::Shooting;
  drone->shootRange = 5.0f;
  // Seen (the overlap reaches its collider) but its position node is farther than the shooting range.
  Enemy(glm::vec3(6.2f, 0, 0));
  // The gap along x is 6.2 - 1 = 5.2 m, just over the range of 5. The drone is 1 m from home, well
  // inside its limit, so the distance to the target is what decides, and the answer is Chasing and
  // not Waiting.
  Frames(1);
  EXPECT_EQ(changes, std::vector<State>{State::Chasing});
}

TEST_F(DroneTest, EveryAssignmentRaisesTheEventEvenWithTheSameState) {
  DroneController* drone = Drone();
  drone->SetCurrentState(State::Waiting);
  // This assigns the state already held; an early return on an equal state would leave one entry
  // in the list.
  drone->SetCurrentState(State::Waiting);
  EXPECT_EQ(changes, (std::vector<State>{State::Waiting, State::Waiting}));
}

TEST_F(DroneTest, TheNearestOfSeveralVisibleEnemiesIsTheTarget) {
  DroneController* drone = Drone();
  Enemy(glm::vec3(3, 0, 1));
  // The nearest is made second of the three, so picking the first or the last one found would
  // fail. Ignoring height, the distances are about 3.2, 2 and 4 m.
  EnemyController* nearest = Enemy(glm::vec3(-2, 0, 0));
  Enemy(glm::vec3(0, 0, 4));
  EXPECT_EQ(drone->GetNearestVisibleTarget(), &nearest->object());
}

TEST_F(DroneTest, AShootingDroneFiresAtItsRateAndOnlyWhileTheRunIsInPlay) {
  Template("T_DRONE_SHOT", {{"name", "Shot"},
                            {"components", {{{"type", "BulletController"}, {"enabled", false}}}}});
  DroneController* drone = Drone();
  drone->weaponCanon = engine::Object::Create("Canon", &drone->object());
  drone->bulletPrefab = world().templates()["T_DRONE_SHOT"]->GetComponent<BulletController>();
  drone->initialShootRate = 2.0f;
  drone->transform().SetPosition(glm::vec3(1, 2, 0));
  Enemy(glm::vec3(4, 0, 0), 1000.0f);
  // Passing true widens the search so that the disabled bullets of this template are counted too.
  const auto shots = [] { return engine::FindObjectsOfType<BulletController>(true).size(); };
  // Two frames because the changes come one at a time here: Waiting to Chasing, then Chasing to
  // Shooting.
  Frames(2);
  ASSERT_EQ(drone->CurrentState(), State::Shooting);
  const size_t before = shots();
  // 120 frames of 1/60 s are 2 s; a rate of 2 per second gives one shot every 0.5 s, hence four.
  Frames(120);
  EXPECT_EQ(shots() - before, 4u) << "every 0.5 s at fire-rate level 0";
  run->CurrentGameState = GameState::PAUSED;
  Frames(120);
  EXPECT_EQ(shots() - before, 4u);
}

class LaserDroneTest : public CombatTest {
 protected:
  void SetUp() override {
    MakeFight();
    hero->shootRange = 6.0f;
  }
};

TEST_F(LaserDroneTest, ItsBeamHurtsOnEveryPhysicsStepOnlyWhileItHasATarget) {
  // Stored before the drone exists, so the level is in place whenever the beam's damage is worked
  // out.
  SetInt(UnitsManager::CardLevelKey(UnitType::LaserDroneOperator), 2);
  const auto* shipped = engine::Resources::LoadTemplate("LASER_DRONE")->GetComponent<LaserDroneController>();
  auto* drone = engine::InstantiateComponent(*shipped, glm::vec3(1, 2, 0), engine::Quat::Identity());
  drone->droneOperator = hero;
  Frames(2);
  LaserController* beam = drone->laser.get();
  ASSERT_NE(beam, nullptr);
  EXPECT_FALSE(beam->object().activeSelf()) << "off with nothing in sight";

  EnemyController* enemy = Enemy(glm::vec3(4, 0, 0), 1000.0f);
  // The drone has to pass through Chasing before it shoots, so the wait is open-ended up to 2 s
  // and the assertion after it catches a beam that stays off.
  for (int frame = 0; frame < 120 && !beam->object().activeSelf(); ++frame) Frames(1);
  ASSERT_TRUE(beam->object().activeSelf());
  EXPECT_EQ(drone->CurrentState(), State::Shooting);
  const BulletController* numbers = drone->bulletPrefab.get();
  ASSERT_NE(numbers, nullptr);
  // The expected damage is computed from the bullet prefab's own numbers, at card level 2, so
  // retuning the content does not break the test.
  EXPECT_FLOAT_EQ(beam->damage, numbers->initialBulletDamage + 2.0f * numbers->bulletDamageInflation)
      << "the operator's card levels the beam";
  float health = enemy->currentHealthPoints;
  Frames(30);  // half a second: 25 physics steps
  EXPECT_TRUE(beam->object().activeSelf()) << "on between shots";
  // The tolerance is just over one hit, because 30 frames may contain one physics step more or
  // less than 25.
  EXPECT_NEAR(health - enemy->currentHealthPoints, 25.0f * beam->damage, 1.01f * beam->damage);

  enemy->transform().SetPosition(glm::vec3(40, 0, 0));
  Frames(2);
  EXPECT_FALSE(beam->object().activeSelf()) << "off once the target is out of sight";
  // Read again here, since the beam may still have hurt the enemy in the frames before it went
  // out.
  health = enemy->currentHealthPoints;
  Frames(30);
  EXPECT_FLOAT_EQ(enemy->currentHealthPoints, health);

  // Called home from afar while the target is still in sight: it stops firing at once.
  enemy->transform().SetPosition(drone->transform().position() + glm::vec3(2, -2, 0));
  for (int frame = 0; frame < 120 && !beam->object().activeSelf(); ++frame) Frames(1);
  ASSERT_TRUE(beam->object().activeSelf());
  // Moves the home and not the drone: home is now about 30 m away, far over the 6 m limit, while
  // the enemy stays close by.
  drone->initialOffset = glm::vec3(-30, 2, 0);
  Frames(1);
  EXPECT_EQ(drone->CurrentState(), State::Waiting);
  // The target is still held, so it is the change of state that put the beam out and not a lost
  // target.
  EXPECT_TRUE(drone->nearestVisibleTarget);
  EXPECT_FALSE(beam->object().activeSelf());
}

class DroneGeneratorTest : public CombatTest {
 protected:
  // A drone operator with a generator for `amount` drones and two spawn points under a pivot.
  UnitController* Operator(int amount) {
    Template("T_OP_DRONE", {{"name", "Drone"}, {"components", {{{"type", "DroneController"}}}}});
    // The generator starts disabled; the first test below shows that drones come once the unit has
    // appeared, without the test enabling it.
    engine::Json generator = {{"type", "DroneGenerator"},
                              {"enabled", false},
                              {"dronePrefab", {{"template", "T_OP_DRONE"}}},
                              {"dronesAmount", amount},
                              {"spawnPointPivot", {{"ref", "pivot"}}},
                              {"spawnPoints", {{{"ref", "p0"}}, {{"ref", "p1"}}}}};
    engine::Json node = {
        {"name", "Operator"},
        {"layer", squadtest::kUnits},
        {"components", {{{"type", "UnitController"}, {"fields", {{"type", "DroneOperator"}}}}, generator}},
        {"children",
         {{{"name", "Pivot"},
           {"id", "pivot"},
           {"children",
            {{{"name", "P0"}, {"id", "p0"}, {"position", {-1, 2, 0}}},
             {{"name", "P1"}, {"id", "p1"}, {"position", {1, 2, 0}}}}}}}}};
    // Returns the component on the template, which the tests then instantiate. The amount is part
    // of the name, so different amounts get separate templates.
    return Template("T_OPERATOR" + std::to_string(amount), node)->GetComponent<UnitController>();
  }
};

TEST_F(DroneGeneratorTest, AnOperatorGetsItsDronesOnceItHasAppearedAndAgainWhenItGetsUp) {
  MakeFight();
  auto* made = engine::InstantiateComponent(*Operator(2), glm::vec3(4, 0, 0), engine::Quat::Identity());
  // A quarter turn would swing spawn points at x = -1 and 1 onto the z axis, leaving both drones
  // at x = 4. Expecting 4 - 1 = 3 and 4 + 1 = 5 below therefore shows that the pivot did not turn
  // with the unit.
  made->transform().SetRotation(engine::Quat::Euler(glm::vec3(0, 90, 0)));
  Frames(10);
  EXPECT_TRUE(engine::FindObjectsOfType<DroneController>().empty()) << "not before it has appeared";
  Frames(30);
  std::vector<DroneController*> drones = engine::FindObjectsOfType<DroneController>();
  ASSERT_EQ(drones.size(), 2u);
  for (DroneController* drone : drones) EXPECT_EQ(drone->droneOperator.get(), made);
  // The pivot keeps the world layout whatever way the unit faces.
  EXPECT_NEAR(drones[0]->transform().position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(drones[1]->transform().position().x, 5.0f, 1e-3f);
  made->Recover();
  // Getting up adds a second pair and leaves the first alone, 2 + 2 = 4, and it does so within the
  // call, with no frame in between.
  EXPECT_EQ(engine::FindObjectsOfType<DroneController>().size(), 4u);
}

TEST_F(DroneGeneratorTest, MoreDronesThanSpawnPointsMakesOnlyAsManyAsThereArePoints) {
  MakeFight();
  auto* made = engine::InstantiateComponent(*Operator(3), glm::vec3(0), engine::Quat::Identity());
  // Called directly with no frame run, so the drones counted come from this one call. The third
  // drone has no point to stand on and is reported in the log instead of being made.
  made->GetComponent<DroneGenerator>()->GenerateDrones();
  EXPECT_EQ(engine::FindObjectsOfType<DroneController>().size(), 2u);
  EXPECT_TRUE(log().Contains("3 drones for 2 spawn points"));
}

}  // namespace
