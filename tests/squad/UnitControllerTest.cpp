// A unit's sight, its fire clock, the shot of its kind, its bullet pool and the premium scaling.
#include "SquadFixture.h"
#include "combat/BulletController.h"
#include "flow/LevelManager.h"
#include "squad/PremiumUnitController.h"
#include "squad/UnitStats.h"

using namespace game;
using squadtest::SquadTest;

namespace {

// Exercises a single unit beside the hero: which enemy it sees, when it fires, what it fires and
// how its numbers scale. SetUp starts a session and registers a motionless bullet template, and
// Shooter builds the squad and hands that template to the unit. Some tests let frames run so that
// sight and the fire clock decide, while others call Shoot, SpawnBullet or FanYaw directly to
// check one step alone. The bullet template is shared by the units of a test, so its fields must
// be set before they are relied on.
class UnitControllerTest : public SquadTest {
 protected:
  void SetUp() override {
    MakeScene();
    run->StartSession(1);
    // With no speed and a life of 100 s, fired bullets stay in the scene, so counting them counts
    // the shots.
    Template("T_BULLET", {{"name", "Bullet"},
                          {"layer", 7},
                          {"components",
                           {{{"type", "BulletController"},
                             {"bulletType", "Rifle"},
                             {"travelSpeed", 0.0},
                             {"lifeTime", 100.0},
                             {"killThreshold", -1.0}}}}});
    bullet = world().templates()["T_BULLET"]->GetComponent<BulletController>();
  }
  // A started squad of the hero and one unit of `kind`, both aiming at nothing yet.
  UnitController* Shooter(const std::string& kind, engine::Json fields = engine::Json::object()) {
    std::vector<UnitController*> all =
        Squad(UnitTemplate("Rifle", {{"isHero", true}}), {UnitTemplate(kind, fields)});
    // The hero comes first in the list, so the unit under test is at index 1.
    UnitController* unit = all[1];
    unit->bulletPrefab = bullet;
    return unit;
  }
  // Counts the spawned bullets in the scene. The template is not among them, so the count is 0
  // until something fires.
  static size_t Bullets() { return engine::FindObjectsOfType<BulletController>().size(); }
  BulletController* bullet = nullptr;
};

TEST_F(UnitControllerTest, TheTargetIsTheNearestCandidateASightRayReachesAWallHidesOne) {
  UnitController* unit = Shooter("Rifle");
  unit->shootRange = 10.0f;
  // From the origin the two enemies are 3 and 5 away (a 3-4-5 triangle), both within the range of
  // 10. The index asked for below ranks the visible ones by distance, and an index past the last
  // gives null.
  EnemyController* nearest = Enemy(glm::vec3(0, 0, 3));
  EnemyController* second = Enemy(glm::vec3(3, 0, 4));
  Enemy(glm::vec3(0, 0, 30));  // out of the squad's reach
  Frames(2);
  EXPECT_EQ(unit->GetNearestVisibleTarget(0), &nearest->object());
  EXPECT_EQ(unit->GetNearestVisibleTarget(1), &second->object());
  EXPECT_EQ(unit->GetNearestVisibleTarget(2), nullptr);
  EXPECT_EQ(squad->squadTargets.size(), 2u);

  // The wall reaches 0.75 to either side of x = 0 at z = 1.5. Seen from the origin it covers the
  // enemy straight ahead, while the line to (3, 0, 4) passes that depth at x = 1.125, beside it.
  // The second enemy therefore moves up to index 0.
  Wall(glm::vec3(0, 1, 1.5f), glm::vec3(1.5f, 3, 0.2f));
  Frames(1);
  EXPECT_EQ(unit->GetNearestVisibleTarget(0), &second->object()) << "the wall hides the nearest";
  EXPECT_EQ(unit->CurrentState(), UnitController::State::Aiming);
  EXPECT_EQ(unit->nearestVisibleTarget.get(), &second->object());
}

TEST_F(UnitControllerTest, TheFireClockCountsShotsTheFirstNeedsNoWaitAndAClockRunOverStartsAgainAtZero) {
  UnitController* unit = Shooter("Rifle", {{"noAiming", true}});
  unit->initialShootRate = 2.0f;
  unit->shootRange = 10.0f;
  // At 2 shots a second and 0.25 s a frame, a shot is due in every second frame. Both values are
  // exact in binary, so the clock can be compared without a tolerance.
  world().SetFrameSeconds(0.25);
  Enemy(glm::vec3(0, 0, 4));
  Frames(1);  // the unit notices its target
  ASSERT_EQ(unit->CurrentState(), UnitController::State::Aiming);
  std::vector<size_t> shots;
  for (int frame = 0; frame < 6; ++frame) {
    Frames(1);
    shots.push_back(Bullets());
  }
  EXPECT_EQ(shots, (std::vector<size_t>{1, 1, 2, 2, 3, 3})) << "2 shots a second at 4 frames a second";
  // The last shot fell in the fifth frame. That frame and the sixth add 0.25 s each, so the clock
  // counts from zero after a shot and does not carry on from its old value.
  EXPECT_EQ(unit->timeSinceLastShoot, 0.5f);
}

TEST_F(UnitControllerTest, AUnitWaitsForItsAimingPoseUnlessItNeedsNone) {
  UnitController* unit = Shooter("Rifle");
  unit->shootRange = 10.0f;
  Enemy(glm::vec3(0, 0, 4));
  Frames(10);
  EXPECT_EQ(Bullets(), 0u) << "a body without an aiming animation never fires";
  // The very next frame fires, so the pose was the only thing holding the unit back.
  unit->noAiming = true;
  Frames(1);
  EXPECT_EQ(Bullets(), 1u);
}

TEST_F(UnitControllerTest, FansAreCentredOnTheFacingWithAnIntegerHalfWidth) {
  struct Fan {
    int bullets, spread;
    std::vector<int> yaws;
  };
  for (const Fan& fan :
       {Fan{4, 10, {-15, -5, 5, 15}}, Fan{3, 15, {-15, 0, 15}}, Fan{2, 15, {-7, 8}}, Fan{1, 30, {0}}}) {
    std::vector<int> yaws;
    // The first yaw is minus half the whole width, halved as an integer. Four bullets 10 apart
    // span 30 and start at -15. Two bullets 15 apart span 15, whose half is cut to 7, which gives
    // -7 and 8 instead of an even split.
    for (int i = 0; i < fan.bullets; ++i) yaws.push_back(UnitController::FanYaw(i, fan.bullets, fan.spread));
    EXPECT_EQ(yaws, fan.yaws) << fan.bullets << " bullets, spread " << fan.spread;
  }
}

TEST_F(UnitControllerTest, EachKindFiresItsOwnBaseShot) {
  struct Shot {
    const char* kind;
    int bullets;  // for a fan of 3, and per shot
    bool rangeIsTargetDistance;
  };
  // The counts assume 3 bullets a shot, which only the shotgun kinds use: 3 from one muzzle, and 2
  // x 3 = 6 for AkimboShotgun. Akimbo fires one from each of its two muzzles, and Ninja none. The
  // flag marks the kinds whose bullets travel just to the target, 5 away, instead of the full
  // range of 8.
  const Shot shots[] = {{"Rifle", 1, false},   {"Shotgun", 3, false},  {"Grenade", 1, true},
                        {"Minigun", 1, false}, {"Flashbang", 1, true}, {"AkimboShotgun", 6, false},
                        {"Akimbo", 2, true},   {"Ninja", 0, false}};
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.kind);
    UnitController* unit = Shooter(shot.kind);
    if (unit->weaponCanons.size() == 1)  // the two-gun kinds carry a second muzzle
      if (std::string(shot.kind).rfind("Akimbo", 0) == 0)
        unit->weaponCanons.push_back(engine::Object::Create("Canon_1", &unit->object()));
    unit->bulletsPerShot = 3;
    unit->spread = 10;
    unit->shootRange = 8.0f;
    EnemyController* target = Enemy(glm::vec3(0, 0, 5));
    // The target is set by hand and Shoot is called without running a frame, so neither sight nor
    // the fire clock plays a part.
    unit->nearestVisibleTarget = &target->object();
    const size_t before = Bullets();
    unit->Shoot();
    std::vector<BulletController*> fired = engine::FindObjectsOfType<BulletController>();
    ASSERT_EQ(fired.size() - before, static_cast<size_t>(shot.bullets));
    // Ninja leaves the list empty, and back() on an empty vector is undefined.
    if (shot.bullets > 0) {
      EXPECT_FLOAT_EQ(fired.back()->distanceToTravel, shot.rangeIsTargetDistance ? 5.0f : 8.0f);
    }
    // Bullets and target are removed at once, so that the next kind starts with neither in the
    // scene.
    for (BulletController* b : fired) engine::DestroyImmediate(&b->object());
    engine::DestroyImmediate(&target->object());
  }
}

TEST_F(UnitControllerTest, APoolReusesOnlyIdleBulletsAndGrowsByOneWhenAllFly) {
  UnitController* unit = Shooter("Minigun", {{"bulletPooling", true}});
  engine::Object& muzzle = *unit->weaponCanons.front();
  BulletController* first = unit->SpawnBullet(muzzle);
  BulletController* second = unit->SpawnBullet(muzzle);
  EXPECT_NE(first, second) << "a bullet in flight is never handed out again";
  EXPECT_TRUE(first->isFromPool);
  EXPECT_EQ(unit->bulletPool.size(), 2u);
  // Marks the bullet as idle. The next spawn must return this same object, active again, without
  // growing the pool.
  first->ResetBulletForPool();
  EXPECT_EQ(unit->SpawnBullet(muzzle), first);
  EXPECT_TRUE(first->object().activeSelf());
  EXPECT_EQ(unit->bulletPool.size(), 2u);
  engine::DestroyImmediate(&second->object());  // destroyed by something else in flight
  // The first bullet is flying again and the second is destroyed, so a new one is made. The pool
  // then holds the first and the third.
  BulletController* third = unit->SpawnBullet(muzzle);
  EXPECT_NE(third, first);
  EXPECT_EQ(unit->bulletPool.size(), 2u) << "the destroyed one left the pool";
}

TEST_F(UnitControllerTest, FireRateAndSpeedFollowTheSquadAndCardLevels) {
  // The saved card level has to be in place before the unit is made, since the unit's level is
  // checked before any frame runs.
  SetInt("RIFLELevel", 2);
  auto owned = std::make_unique<UnitStats>("RIFLE");
  UnitStats* stats = owned.get();
  // The world takes ownership here. The raw pointer taken above stays valid because moving a
  // unique_ptr does not move the object.
  world().assets()["T_STATS"] = std::move(owned);
  stats->initialShootRate = 1.0f;
  stats->shootRateInflation = 0.5f;
  UnitController* unit = Shooter("Rifle", {{"unitStats", {{"asset", "T_STATS"}}}});
  EXPECT_EQ(unit->unitLevel, 2);
  squad->SetShootRateLevel(1);
  squad->SetSpeedLevel(2);
  Frames(1);
  // The squad's level 1 and the card's level 2 add up to 3 steps, so the rate is 2.5. The speed
  // below uses the squad's level 2 alone.
  EXPECT_FLOAT_EQ(unit->shootRate, 1.0f + 0.5f * 3.0f);
  EXPECT_FLOAT_EQ(unit->speed, rally->initialMaxMoveSpeed + rally->maxMoveSpeedInflation * 2.0f);
}

TEST_F(UnitControllerTest, PremiumUnitsScaleTheirRateAndTheirKindsBulletDamageByTheirOwnRule) {
  SetInt(LevelManager::Key_CumulativeLevel, 5);
  MakeSquad(UnitTemplate("Rifle", {{"isHero", true}}));
  // Flat keeps the initial 1.5 and 10. World progression goes three steps past index 2, the end of
  // the lists, and gives 3.75 and 45. Hero progression uses the squad's levels, 2 for the rate and
  // 1 for the damage, and gives 2.5 and 12.
  struct Case {
    PremiumUnitController::ScalingMode mode;
    float rate, damage;
  };
  // World progression: a 3-entry list at 5 completed levels gives its last entry + 3 bonuses.
  for (const Case& c :
       {Case{PremiumUnitController::ScalingMode::Flat, 1.5f, 10.0f},
        Case{PremiumUnitController::ScalingMode::WorldProgressionBased, 3.0f + 3 * 0.25f, 30.0f + 3 * 5.0f},
        Case{PremiumUnitController::ScalingMode::HeroProgressionBased, 1.5f + 0.5f * 2, 10.0f + 2.0f * 1}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Template("T_PREMIUM_" + std::to_string(static_cast<int>(c.mode)),
             {{"name", "Paladin"},
              {"components",
               {{{"type", "PremiumUnitController"},
                 {"fields", {{"type", "Paladin"}}},
                 {"isPremium", true},
                 {"scalingMode", static_cast<int>(c.mode)},
                 {"shootRatePerLevel", {1.0, 2.0, 3.0}},
                 {"linearScalingBonusShootRatePerLevel", 0.25},
                 {"damagePerLevel", {10.0, 20.0, 30.0}},
                 {"linearScalingBonusDamagePerLevel", 5.0}}}}});
    auto* premium = engine::InstantiateComponent(
        *world()
             .templates()["T_PREMIUM_" + std::to_string(static_cast<int>(c.mode))]
             ->GetComponent<PremiumUnitController>(),
        glm::vec3(0), engine::Quat::Identity());
    premium->bulletPrefab = bullet;
    premium->initialShootRate = 1.5f;
    premium->shootRateInflation = 0.5f;
    bullet->initialBulletDamage = 10.0f;
    bullet->bulletDamageInflation = 2.0f;
    // The squad's levels are raised in all three cases, so the first two also show that their
    // modes ignore them.
    squad->SetShootRateLevel(2);
    squad->SetDamageLevel(1);
    Frames(1);
    EXPECT_FLOAT_EQ(premium->shootRate, c.rate);
    EXPECT_FLOAT_EQ(bullet->bulletDamage, c.damage) << "written into the template";
    // Removed at once, because the next case's unit writes its damage into the same bullet
    // template.
    engine::DestroyImmediate(&premium->object());
  }
}

}  // namespace
