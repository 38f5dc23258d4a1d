// The shipped templates of the squad's companions and rigs and of the shield bearer work as the game
// loads them: every reference they hold resolves to what the components need.
#include "CombatFixture.h"
#include "combat/BulletController.h"
#include "combat/DroneController.h"
#include "combat/EnemyShieldController.h"
#include "combat/IKControl.h"
#include "combat/LoadAniTexture.h"
#include "combat/SpyTurretController.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/Resources.h"
#include "engine/media/Renderer.h"
#include "squad/GadgetUnits.h"

using namespace game;
using combattest::CombatTest;

namespace {

class ShippedRigsTest : public CombatTest {
 protected:
  void SetUp() override { MakeFight(); }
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
  shield->GetHit(shield->maxHealthPoints);
  Frames(1);
  EXPECT_EQ(bearer->type, EnemyType::Normal);
  EXPECT_FALSE(bearer->ikControl->ikActive);
  EXPECT_EQ(bearer->object().GetComponentInChildren<EnemyShieldController>(), nullptr);
}

TEST_F(ShippedRigsTest, ADroneOperatorComesWithItsTwoDrones) {
  auto* unit = Make<UnitController>("UNIT_DRONE_OPERATOR", glm::vec3(2, 0, 0));
  squad->AddUnit(unit, false);
  Frames(40);
  const auto drones = engine::FindObjectsOfType<DroneController>();
  ASSERT_EQ(drones.size(), 2u);
  for (DroneController* drone : drones) EXPECT_EQ(drone->droneOperator.get(), unit);
}

TEST_F(ShippedRigsTest, TheSuitcaseTurretUnfoldsAndFiresAtAnEnemyNearby) {
  auto* turret = Make<SpyTurretController>("SPY_TURRET", glm::vec3(0, 0, 1));
  turret->spyController = hero;
  turret->OpenSuitcase();
  Frames(70);
  ASSERT_EQ(turret->CurrentState(), SpyTurretController::State::Scanning);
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
  Frames(120);
  EXPECT_TRUE(spy->suitcase->activeSelf());
}

TEST_F(ShippedRigsTest, TheRunnerIsDrawnFromItsBakedTextures) {
  auto* runner = Make<EnemyController>("ENEMY_SPEED", glm::vec3(0, 0, 12));
  Frames(2);
  LoadAniTexture* baked = runner->object().GetComponentInChildren<LoadAniTexture>();
  ASSERT_NE(baked, nullptr);
  const std::string shown = baked->meshRenderer->sharedMaterial()->GetTexture("_AnimMap");
  EXPECT_EQ(shown, "SpeedEnemyBaked_" + baked->curAniName + ".animMap");
  EXPECT_NE(engine::Resources::LoadAsset(shown), nullptr);
}

}  // namespace
