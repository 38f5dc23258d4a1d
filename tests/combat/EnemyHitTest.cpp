// An enemy's health under hits and its one death: counted once, off its roster and off the squad's
// candidates, gone 2.9 s later.
#include "../squad/SquadFixture.h"
#include "combat/BulletController.h"
#include "combat/EnemiesManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "shop/PiggyBankManager.h"

using namespace game;
using squadtest::SquadTest;

namespace {

class EnemyHitTest : public SquadTest {
 protected:
  void SetUp() override {
    MakeScene();
    run->StartSession(1);
  }
  // An enemy of `health` in a one-group roster of its own.
  EnemyController* RosteredEnemy(const glm::vec3& at, float health) {
    engine::Object* roster = engine::Object::Create("Enemies");
    engine::Object* group = engine::Object::Create("Group_0", roster);
    EnemyController* enemy = Enemy(at, health);
    enemy->object().SetParent(group);
    manager = roster->AddComponent<EnemiesManager>();
    return enemy;
  }
  void Shoot(const glm::vec3& from, float damage) {
    engine::Object* body = engine::Object::Create("Bullet");
    body->SetTag("Bullet");
    body->SetLayer(7);
    body->transform().SetPosition(from);
    body->AddComponent<engine::Rigidbody>();
    body->AddComponent<engine::SphereCollider>()->radius = 0.1f;
    auto* bullet = body->AddComponent<BulletController>();
    bullet->travelSpeed = 20.0f;
    bullet->distanceToTravel = 10.0f;
    bullet->initialBulletDamage = damage;
  }
  EnemiesManager* manager = nullptr;
};

TEST_F(EnemyHitTest, TwoHitsInOneStepKillOnceAtTheNextThink) {
  std::vector<UnitController*> all = Squad(UnitTemplate("Rifle", {{"isHero", true}}), {});
  all[0]->shootRange = 10.0f;
  EnemyController* enemy = RosteredEnemy(glm::vec3(0, 0, 4), 30.0f);
  engine::Ref<EnemyController> alive(enemy);
  Frames(1);
  ASSERT_EQ(manager->currentEnemiesAmount, 1);
  ASSERT_EQ(squad->squadTargets.size(), 1u);
  const int kills = PiggyBankManager::killCount;
  Shoot(glm::vec3(-0.15f, 1, 2), 20.0f);
  Shoot(glm::vec3(0.15f, 1, 2), 20.0f);
  world().SetFrameSeconds(0.02);
  for (int frame = 0; frame < 30 && enemy->currentHealthPoints > 0.0f; ++frame) Frames(1);
  EXPECT_FLOAT_EQ(enemy->currentHealthPoints, 0.0f) << "clamped at 0";
  EXPECT_NE(enemy->CurrentState(), EnemyController::State::Dead) << "a hit never kills by itself";
  for (int frame = 0; frame < 15 && enemy->CurrentState() != EnemyController::State::Dead; ++frame) Frames(1);
  ASSERT_EQ(enemy->CurrentState(), EnemyController::State::Dead) << "at its next 0.2-s think";
  EXPECT_TRUE(squad->squadTargets.empty()) << "no unit aims at a corpse, not even in the frame it died";
  EXPECT_EQ(Int("EnemiesKilled"), 1);
  EXPECT_EQ(PiggyBankManager::killCount, kills + 1);
  EXPECT_EQ(manager->currentEnemiesAmount, 0) << "off its roster once";
  EXPECT_TRUE(manager->AllEnemies().empty());
  EXPECT_FALSE(enemy->capsuleCollider->enabled());
  Frames(50);
  EXPECT_EQ(Int("EnemiesKilled"), 1);
  EXPECT_TRUE(alive) << "the corpse lies for a while";
  Frames(110);
  EXPECT_FALSE(alive);
}

TEST_F(EnemyHitTest, ADisabledEnemyBroughtToZeroDiesOnlyOnceEnabled) {
  EnemyController* enemy = RosteredEnemy(glm::vec3(0, 0, 4), 30.0f);
  enemy->isEnabled = false;
  Frames(1);
  enemy->GetHit(50.0f);
  enemy->GetHit(5.0f);
  EXPECT_FLOAT_EQ(enemy->currentHealthPoints, 0.0f);
  EXPECT_TRUE(enemy->IsDead());
  Frames(30);
  EXPECT_EQ(manager->currentEnemiesAmount, 1);
  enemy->Enable();
  Frames(15);
  EXPECT_EQ(enemy->CurrentState(), EnemyController::State::Dead);
  EXPECT_EQ(manager->currentEnemiesAmount, 0);
}

}  // namespace
