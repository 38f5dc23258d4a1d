// The shipped templates of the squad's companions and rigs and of the shield bearer work as the game
// loads them: every reference they hold resolves to what the components need.
#include <algorithm>

#include "CombatFixture.h"
#include "combat/AkimboController.h"
#include "combat/BulletController.h"
#include "combat/DroneController.h"
#include "combat/EnemyShieldController.h"
#include "combat/IKControl.h"
#include "combat/LaserDroneController.h"
#include "combat/LoadAniTexture.h"
#include "combat/SpyTurretController.h"
#include "combat/TelepathShieldController.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/Resources.h"
#include "engine/media/Renderer.h"
#include "squad/GadgetUnits.h"

using namespace game;
using combattest::CombatTest;

namespace {

// Puts shipped templates into a fight and steps frames until their own behaviour shows that their
// references resolved: a shield breaks, drones appear, turrets fire, guns recoil. Each test starts
// from a fresh fight, copies the templates it needs and reads state through the components on the
// copies. Where several kinds are checked in turn, one pass removes what would upset the next,
// because the checks search the whole scene or depend on the nearest enemies.
class ShippedRigsTest : public CombatTest {
 protected:
  void SetUp() override { MakeFight(); }
  // Copies the template that carries T on its root object and returns the copy's T. The template
  // and the component must both exist, as neither is checked.
  template <class T>
  static T* Make(const char* name, const glm::vec3& at) {
    return engine::InstantiateComponent(*engine::Resources::LoadTemplate(name)->GetComponent<T>(), at,
                                        engine::Quat::Identity());
  }
};

TEST_F(ShippedRigsTest, TheShieldBearersShieldBreaksAndLeavesAnOrdinaryEnemy) {
  auto* bearer = Make<EnemyController>("ENEMY_SHIELD", glm::vec3(0, 0, 8));
  Frames(1);
  EnemyShieldController* shield = bearer->object().GetComponentInChildren<EnemyShieldController>();
  ASSERT_NE(shield, nullptr);
  EXPECT_TRUE(shield->object().CompareTag("Shield"));
  EXPECT_TRUE(bearer->ikControl->ikActive);
  // A hit of the full health breaks it in one blow; the frame after it lets the removal finish.
  shield->GetHit(shield->maxHealthPoints);
  Frames(1);
  EXPECT_EQ(bearer->type, EnemyType::Normal);
  // The inverse kinematics that were on with the shield go off with it.
  EXPECT_FALSE(bearer->ikControl->ikActive);
  EXPECT_EQ(bearer->object().GetComponentInChildren<EnemyShieldController>(), nullptr);
}

TEST_F(ShippedRigsTest, EachDroneOperatorComesWithItsTwoDrones) {
  for (const bool laser : {false, true}) {
    auto* unit =
        Make<UnitController>(laser ? "UNIT_LASER_DRONE_OPERATOR" : "UNIT_DRONE_OPERATOR", glm::vec3(2, 0, 0));
    squad->AddUnit(unit, false);
    Frames(40);
    const auto drones = engine::FindObjectsOfType<DroneController>();
    ASSERT_EQ(drones.size(), 2u);
    for (DroneController* drone : drones) {
      EXPECT_EQ(drone->droneOperator.get(), unit);
      // The search finds laser drones as drones too, so the cast tells which kind the operator
      // brought.
      EXPECT_EQ(dynamic_cast<LaserDroneController*>(drone) != nullptr, laser);
      // Cleared at once, or the second pass would count the first operator's drones as well.
      engine::DestroyImmediate(&drone->object());
    }
  }
}

TEST_F(ShippedRigsTest, TheSuitcaseTurretUnfoldsAndFiresAtAnEnemyNearby) {
  auto* turret = Make<SpyTurretController>("SPY_TURRET", glm::vec3(0, 0, 1));
  turret->spyController = hero;
  turret->OpenSuitcase();
  // Time for the case to unfold, after which the turret scans.
  Frames(70);
  ASSERT_EQ(turret->CurrentState(), SpyTurretController::State::Scanning);
  // Plenty of health, so the enemy is still there to be compared after two seconds of fire.
  EnemyController* enemy = Enemy(glm::vec3(0, 0, 5), 1000.0f);
  Frames(120);
  EXPECT_EQ(turret->CurrentTarget(), enemy);
  EXPECT_LT(enemy->currentHealthPoints, 1000.0f) << "its bullets reach the enemy";
}

TEST_F(ShippedRigsTest, TheShippedSpyThrowsItsTurretAndTakesANewSuitcaseWhenItIsLost) {
  auto* spy = Make<SpyController>("UNIT_SPY", glm::vec3(2, 0, 0));
  squad->AddUnit(spy, false);
  Enemy(glm::vec3(2, 0, 5), 100000.0f);
  Frames(60);
  const auto turrets = engine::FindObjectsOfType<SpyTurretController>();
  ASSERT_EQ(turrets.size(), 1u) << "the spy's throw is the shipped suitcase turret";
  EXPECT_EQ(turrets.front()->spyController.get(), spy);
  EXPECT_FALSE(spy->suitcase->activeSelf());
  // Beyond the turret's destroy range it packs up, and the spy holds a suitcase again.
  spy->transform().SetPosition(glm::vec3(2, 0, -30));
  // Two seconds cover the range check, the packing up and the return of the suitcase.
  Frames(120);
  EXPECT_TRUE(spy->suitcase->activeSelf());
}

TEST_F(ShippedRigsTest, EveryTwoGunUnitSplitsTwoEnemiesBetweenItsGunsAndKicksBackOnItsShots) {
  for (const char* kind : {"UNIT_AKIMBO_SHOTGUN", "UNIT_AKIMBO_MINIGUN", "UNIT_SHOCK"}) {
    SCOPED_TRACE(kind);
    auto* unit = Make<UnitController>(kind, glm::vec3(0, 0, 1));
    squad->AddUnit(unit, false);
    EnemyController* left = Enemy(glm::vec3(-2.5f, 0, 4), 1e6f);
    EnemyController* right = Enemy(glm::vec3(2, 0, 4.5f), 1e6f);
    AkimboController* rig = unit->object().GetComponentInChildren<AkimboController>();
    ASSERT_NE(rig, nullptr);
    // Read before the first shot, as the resting position to measure recoil from.
    const float restZ = rig->leftGunModel->transform().localPosition().z;
    float lowestZ = restZ;
    for (int frame = 0; frame < 90; ++frame) {
      Frames(1);
      // Recoil passes quickly, so the lowest z over all 90 frames is kept, wherever the gun is by
      // the end.
      lowestZ = std::min(lowestZ, rig->leftGunModel->transform().localPosition().z);
    }
    ASSERT_TRUE(unit->nearestVisibleTarget && unit->secondNearestVisibleTarget);
    // Each gun reaches out from its own shoulder toward the enemy on its side.
    const auto reach = [](const engine::Ref<engine::Object>& shoulder, const engine::Ref<engine::Object>& gun,
                          const EnemyController* toward) {
      const glm::vec3 from = shoulder->transform().position();
      const glm::vec3 aim = toward->GetComponent<engine::CapsuleCollider>()->bounds().center - from;
      // The dot of two unit vectors is 1 for a perfect aim; the 0.95 asked below allows about 18
      // degrees.
      return glm::dot(glm::normalize(gun->transform().position() - from), glm::normalize(aim));
    };
    EXPECT_GT(reach(rig->leftShoulder, rig->leftGun, left), 0.95f);
    EXPECT_GT(reach(rig->rightShoulder, rig->rightGun, right), 0.95f);
    if (unit->type == UnitType::Shock) {  // its guns point up and down, away from each other
      EXPECT_GT(glm::dot(rig->leftGun->transform().forward(), -rig->transform().up()), 0.99f);
    }
    EXPECT_LT(lowestZ, restZ - 0.01f) << "the shot's recoil";
    // The next kind must meet only its own two enemies.
    for (engine::Object* gone : {&unit->object(), &left->object(), &right->object()})
      engine::DestroyImmediate(gone);
    // The destroyed unit leaves an empty reference in the squad, which is dropped here before the
    // next unit joins.
    std::erase_if(squad->units, [](const engine::Ref<UnitController>& each) { return !each; });
  }
}

TEST_F(ShippedRigsTest, EachTelepathJoiningTheSquadCallsUpTheTelepathBubble) {
  engine::Object* bubble = engine::Object::Create("TelepathBubble");
  engine::Object::Create("Look", bubble);
  auto* shield = bubble->AddComponent<TelepathShieldController>();
  squad->telepathShield = shield;
  Frames(1);
  ASSERT_FALSE(shield->isActive);
  for (const float x : {2.0f, 3.0f})
    squad->AddUnit(Make<UnitController>("UNIT_TELEPATH", glm::vec3(x, 0, 0)), false);
  Frames(2);
  EXPECT_TRUE(shield->isActive);
  EXPECT_TRUE(bubble->activeSelf());
  // That is 0.072 pulses a second, one every 13.9 seconds or so, against 0.06 with a single
  // telepath.
  EXPECT_FLOAT_EQ(shield->frequency, 0.05f * 1.2f * 1.2f) << "each telepath makes it pulse more often";
}

TEST_F(ShippedRigsTest, TheRunnerIsDrawnFromItsBakedTextures) {
  auto* runner = Make<EnemyController>("ENEMY_SPEED", glm::vec3(0, 0, 12));
  Frames(2);
  LoadAniTexture* baked = runner->object().GetComponentInChildren<LoadAniTexture>();
  ASSERT_NE(baked, nullptr);
  const std::string shown = baked->meshRenderer->sharedMaterial()->GetTexture("_AnimMap");
  // An animation called run, for instance, must show SpeedEnemyBaked_run.animMap.
  EXPECT_EQ(shown, "SpeedEnemyBaked_" + baked->curAniName + ".animMap");
  // A right name is not enough: the asset behind it must load.
  EXPECT_NE(engine::Resources::LoadAsset(shown), nullptr);
}

}  // namespace
