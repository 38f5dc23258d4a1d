// Bullets: the damage rule by side and kind, the straight flight and its ends, contacts, blasts and the
// pool's reuse.
#include "../squad/SquadFixture.h"
#include "combat/BulletController.h"
#include "engine/kernel/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "flow/LevelManager.h"

using namespace game;
using squadtest::SquadTest;
using BulletType = BulletController::BulletType;

namespace {

// The bullets are put together by hand rather than fired from a weapon, so each test controls one
// number at a time. Unless a test changes them, damage starts at 10 and grows by 2 a level, and a
// bullet flies 20 m at 10 m/s, which takes 2 s.
class BulletControllerTest : public SquadTest {
 protected:
  void SetUp() override {
    MakeScene();
    run->StartSession(1);
    MakeSquad(UnitTemplate("Rifle", {{"isHero", true}}));
  }
  // A live bullet at `at` heading +z, on the player's side unless told otherwise.
  BulletController* Bullet(BulletType kind, const glm::vec3& at = glm::vec3(0, 1, 0), int layer = 7) {
    engine::Object* body = engine::Object::Create("Bullet");
    body->SetTag("Bullet");
    body->SetLayer(layer);
    body->transform().SetPosition(at);
    body->AddComponent<engine::Rigidbody>();
    body->AddComponent<engine::SphereCollider>()->radius = 0.1f;
    auto* bullet = body->AddComponent<BulletController>();
    bullet->bulletType = kind;
    bullet->initialBulletDamage = 10.0f;
    bullet->bulletDamageInflation = 2.0f;
    bullet->travelSpeed = 10.0f;
    bullet->distanceToTravel = 20.0f;
    return bullet;
  }
};

TEST_F(BulletControllerTest, APlayerBulletReadsItsKindsCardLevelPlusTheSquadsDamageLevel) {
  struct Case {
    BulletType kind;
    const char* key;  // its card level, set to 3; nullptr: no card
    int level;
  };
  const Case cases[] = {
      {BulletType::Shotgun, "SHOTGUNLevel", 3},
      {BulletType::Grenade, "GRENADELevel", 3},  // the grenade launcher's own card
      {BulletType::Drone, "DRONE OPERATORLevel", 3},
      {BulletType::Mine, "DETONATORLevel", 3},
      {BulletType::Spy, "SPYLevel", 3},
      {BulletType::SpyTurret, "SPYLevel", 3},
      {BulletType::Bazooka, nullptr, 1},
      {BulletType::Railgun, nullptr, 1},
      {BulletType::None, nullptr, 1},
      {BulletType::Hero, nullptr, 1},  // no hero manager
  };
  // RAILGUNLevel is raised to 3 as well, yet the Railgun row expects level 1: that kind must not
  // read a card even when one is stored.
  for (const char* card :
       {"SHOTGUNLevel", "GRENADELevel", "DRONE OPERATORLevel", "DETONATORLevel", "SPYLevel", "RAILGUNLevel"})
    SetInt(card, 3);
  // No kind may read these keys. A bullet that did would show 10 + 2 x (9 + 2) = 32 instead of 20.
  for (const char* noCard : {"GRENADE LAUNCHERLevel", "OPERATORLevel", "MINELevel"}) SetInt(noCard, 9);
  squad->SetDamageLevel(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // With a card of 3 the damage is 10 + 2 x (3 + 2) = 20, without one 10 + 2 x (1 + 2) = 16. No
    // frame runs in this test, so the bullets lying on one spot never touch.
    EXPECT_FLOAT_EQ(Bullet(c.kind)->GetBulletDamage(), 10.0f + 2.0f * static_cast<float>(c.level + 2));
  }
}

TEST_F(BulletControllerTest, AnEnemyBulletFollowsTheCumulativeLevelPastTheEndOfItsList) {
  BulletController* bullet = Bullet(BulletType::None, glm::vec3(0, 1, 0), 13);
  bullet->bulletDamagePerLevel = {4, 5, 6};
  // The level indexes the list directly, so level 1 gives the second entry, 5. The last index is
  // 2; each level beyond it adds 2 to the last entry: level 3 gives 6 + 2 = 8, level 5 gives 6 + 3
  // x 2 = 12.
  for (auto [level, damage] :
       {std::pair{1, 5.0f}, std::pair{3, 6.0f + 2.0f}, std::pair{5, 6.0f + 3 * 2.0f}}) {
    SetInt(LevelManager::Key_CumulativeLevel, level);
    EXPECT_FLOAT_EQ(bullet->GetBulletDamage(), damage) << "level " << level;
  }
  bullet->bulletDamagePerLevel.clear();
  bullet->bulletDamage = 7.0f;
  EXPECT_FLOAT_EQ(bullet->GetBulletDamage(), 7.0f) << "an empty list keeps the stored damage";
}

TEST_F(BulletControllerTest, AStraightBulletEndsAtItsDistanceOnAStallAndNeverInAFrozenFrame) {
  // The three bullets start 5 m apart in x and fly along z, so none meets another.
  BulletController* far = Bullet(BulletType::Rifle);
  far->distanceToTravel = 1.0f;
  BulletController* none = Bullet(BulletType::Rifle, glm::vec3(5, 1, 0));
  none->distanceToTravel = 0.0f;
  BulletController* stalled = Bullet(BulletType::Rifle, glm::vec3(10, 1, 0));
  stalled->travelSpeed = 0.0f;
  engine::Ref<BulletController> farRef(far), noneRef(none), stalledRef(stalled);
  // At 10 m/s a frame of 0.05 s moves a bullet 0.5 m. After two frames the far one is exactly at
  // its 1 m and still alive; it ends in the frames after the freeze.
  world().SetFrameSeconds(0.05);
  Frames(1);
  EXPECT_FALSE(noneRef) << "no distance: it ends in its first frame";
  EXPECT_TRUE(stalledRef) << "in its first frame it left the place it had before its first step";
  Frames(1);
  EXPECT_FALSE(stalledRef);
  ASSERT_TRUE(farRef);
  EXPECT_NEAR(far->transform().position().z, 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(far->transform().position().y, 1.0f) << "a flat trajectory keeps the launch height";
  // With time stopped the bullet does not move, which looks just like a stall. The stall rule has
  // to leave such frames out, or every pause would destroy the bullets in flight.
  engine::Time::SetTimeScale(0.0f);
  Frames(5);
  EXPECT_TRUE(farRef) << "a frozen frame is no stall";
  engine::Time::SetTimeScale(1.0f);
  Frames(2);
  EXPECT_FALSE(farRef);
}

TEST_F(BulletControllerTest, AHitEnemyLosesTheBulletsDamageAndAPiercerEndsAtItsCount) {
  EnemyController* enemy = Enemy(glm::vec3(0, 0, 3), 100.0f);
  Frames(1);
  BulletController* shot = Bullet(BulletType::Rifle);
  engine::Ref<BulletController> shotRef(shot);
  // A step is now 0.2 m, so the 30 frames carry the shot up to 6 m, well past the enemy at 3 m.
  world().SetFrameSeconds(0.02);
  Frames(30);
  EXPECT_FLOAT_EQ(enemy->currentHealthPoints, 100.0f - 10.0f);
  EXPECT_FALSE(shotRef) << "a plain bullet ends on the enemy";

  BulletController* piercer = Bullet(BulletType::Sniper);
  piercer->isPiercing = true;
  // The enemies stand at 3, 6 and 9 m. The first is hit and passed, the second uses up the count
  // of 2. The 60 frames would reach 12 m, so the third is spared by the count and not by the time.
  piercer->piercingAmount = 2;
  engine::Ref<BulletController> piercerRef(piercer);
  Enemy(glm::vec3(0, 0, 6), 100.0f);
  EnemyController* third = Enemy(glm::vec3(0, 0, 9), 100.0f);
  Frames(60);
  EXPECT_FALSE(piercerRef);
  EXPECT_FLOAT_EQ(enemy->currentHealthPoints, 100.0f - 10.0f - 10.0f);
  EXPECT_FLOAT_EQ(third->currentHealthPoints, 100.0f) << "it ended at its second enemy";
}

TEST_F(BulletControllerTest, ABlastLosesDamagePerWholeMetreWithHalvesToEven) {
  BulletController* blast = Bullet(BulletType::Grenade, glm::vec3(0, 0, 0));
  blast->isExploding = true;
  blast->explosionRadius = 20.0f;
  blast->affectedByExplosion = squadtest::kEnemyMask;
  // The bullet has to stay in place and alive until Explode() is called by hand, hence no speed
  // and a threshold below zero.
  blast->travelSpeed = 0.0f;
  blast->killThreshold = -1.0f;
  struct Case {
    float distance, damage;
  };
  // The distance is rounded and its first metre is free: 1.4 becomes 1 and costs nothing, 2.5
  // becomes 2 and costs 1, 3.5 becomes 4 and costs 3. Rounding halves up would give 8 at 2.5 m. At
  // 15 m, still inside the radius of 20, the loss exceeds the damage, which stops at 0 and does
  // not heal.
  const Case cases[] = {{0.0f, 10}, {1.4f, 10}, {2.5f, 9}, {3.5f, 7}, {15.0f, 0}};
  std::vector<EnemyController*> enemies;
  for (const Case& c : cases) enemies.push_back(Enemy(glm::vec3(c.distance, 0, 0), 100.0f));
  Frames(1);
  // The damage is set after the frame, so nothing the bullet works out when it starts can replace
  // it.
  blast->bulletDamage = 10.0f;
  blast->Explode();
  for (size_t i = 0; i < enemies.size(); ++i)
    EXPECT_FLOAT_EQ(enemies[i]->currentHealthPoints, 100.0f - cases[i].damage) << cases[i].distance << " m";
  blast->Explode();
  EXPECT_FLOAT_EQ(enemies[0]->currentHealthPoints, 90.0f) << "a bullet explodes once";

  BulletController* small = Bullet(BulletType::Grenade, glm::vec3(0, 0, 30));
  small->isExploding = true;
  small->travelSpeed = 0.0f;
  small->killThreshold = -1.0f;
  small->explosionRadius = 3.0f;
  small->affectedByExplosion = squadtest::kEnemyMask;
  EnemyController* inside = Enemy(glm::vec3(2.5f, 0, 30), 100.0f);
  EnemyController* outside = Enemy(glm::vec3(3.5f, 0, 30), 100.0f);  // its body ends 3.1 m away
  Frames(1);
  small->bulletDamage = 30.0f;
  small->Explode();
  // 2.5 m rounds to 2 and costs 1 of the 30.
  EXPECT_FLOAT_EQ(inside->currentHealthPoints, 100.0f - 29.0f);
  EXPECT_FLOAT_EQ(outside->currentHealthPoints, 100.0f) << "outside the sphere";
}

TEST_F(BulletControllerTest, APooledBulletGoesBackToItsPoolAndTakesTheDamageOfNowWhenHandedOutAgain) {
  // Index 0 is the hero, index 1 the minigun.
  UnitController* minigun = Squad(UnitTemplate("Rifle", {{"isHero", true}}),
                                  {UnitTemplate("Minigun", {{"bulletPooling", true}})})[1];
  Template("T_POOLED", {{"name", "Pooled"},
                        {"layer", 7},
                        {"components",
                         {{{"type", "BulletController"},
                           {"bulletType", "Minigun"},
                           {"initialBulletDamage", 10.0},
                           {"bulletDamageInflation", 2.0},
                           {"isPiercing", true},
                           {"piercingAmount", 3}}}}});
  minigun->bulletPrefab = world().templates()["T_POOLED"]->GetComponent<BulletController>();
  BulletController* shot = minigun->SpawnBullet(*minigun->weaponCanons.front());
  // The flight is cut short so that the bullet is back in its pool within the six frames.
  shot->distanceToTravel = 0.5f;
  Frames(6);
  EXPECT_FALSE(shot->object().activeSelf()) << "back in the pool, not destroyed";
  // The shortened 0.5 must not survive the return, or the next shot from this bullet would end
  // just as early.
  EXPECT_FLOAT_EQ(shot->distanceToTravel, BulletController::kPooledDistance);
  EXPECT_FLOAT_EQ(shot->bulletDamage, 10.0f);
  // The count is set to its limit of 3 by hand; if it were not cleared on reuse, the bullet would
  // start its next flight with its piercing already used up.
  shot->piercedObjects = 3;
  squad->UpgradeDamage(false);
  // The same address shows that the bullet is reused and not made anew. Its damage is worked out
  // again at that moment: one more squad level gives 10 + 2 x 1 = 12, where the value stored from
  // its first flight was 10.
  EXPECT_EQ(minigun->SpawnBullet(*minigun->weaponCanons.front()), shot);
  EXPECT_FLOAT_EQ(shot->bulletDamage, 12.0f) << "the upgrade reaches the pooled weapon";
  EXPECT_EQ(shot->piercedObjects, 0);
  EXPECT_FLOAT_EQ(shot->currentLifeTime, 0.0f);
  EXPECT_EQ(shot->initialPosition, minigun->weaponCanons.front()->transform().position());
}

}  // namespace
