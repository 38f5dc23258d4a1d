// The squad's special projectiles and area weapons, by the numbers their rules give: a laser's damage per
// physics step, blast fall-off by squared distance, fragments and their spread, the chain lightning's
// weakening, the burning field's life, the mine's countdown, the car's blast and the sticky bomb's timing.
#include <numbers>

#include "../squad/SquadFixture.h"
#include "combat/BeamController.h"
#include "combat/BoomerangController.h"
#include "combat/FireFieldController.h"
#include "combat/FragGrenadeController.h"
#include "combat/FutureSoliderBulletController.h"
#include "combat/Hits.h"
#include "combat/HomingMissile.h"
#include "combat/LaserController.h"
#include "combat/LightningController.h"
#include "combat/MineController.h"
#include "combat/RemoteCarController.h"
#include "combat/TelepathBulletController.h"
#include "combat/VialBulletController.h"
#include "engine/kernel/Find.h"
#include "engine/physics/Contact.h"
#include "engine/physics/SphereCollider.h"

using namespace game;
using squadtest::kEnemies;
using squadtest::kEnemyMask;
using squadtest::SquadTest;

namespace {

// Every test gets a fresh scene, a started session and a squad led by one hero, then builds its
// weapon by hand, sets the fields its rule depends on and lets frames run. Sixty frames make one
// second, so the frame counts below are times. Damage is read back as health lost from 100, so
// exact numbers can be checked.
class WeaponEffectsTest : public SquadTest {
 protected:
  // The squad comes last because it is made inside a scene and session that must already stand.
  void SetUp() override {
    MakeScene();
    run->StartSession(1);
    MakeSquad(UnitTemplate("Rifle", {{"isHero", true}}));
  }
  // Standing enemies of 100 health at the given points, started.
  std::vector<EnemyController*> Enemies(const std::vector<glm::vec3>& at) {
    // The single frame starts the new enemies, but it also advances everything already in the
    // scene. A test that times a weapon therefore makes its enemies first and the weapon
    // afterwards.
    std::vector<EnemyController*> made;
    for (const glm::vec3& p : at) made.push_back(Enemy(p, 100.0f));
    Frames(1);
    return made;
  }
  // Holds only for enemies made with 100 health, as Enemies does. A negative result would mean the
  // weapon had healed its victim.
  static float Lost(const EnemyController* enemy) { return 100.0f - enemy->currentHealthPoints; }
  // Places the object before adding the component, so anything the component reads of its
  // transform while being added is already final. The weapon's own fields are set by the caller
  // afterwards and must be in place before the next Frames call.
  template <class T>
  T* Make(const char* name, const glm::vec3& at = glm::vec3(0)) {
    engine::Object* o = engine::Object::Create(name);
    o->transform().SetPosition(at);
    return o->AddComponent<T>();
  }
};

TEST_F(WeaponEffectsTest, ALaserTakesItsDamageEveryPhysicsStepFromTheFirstThingItsRayMeets) {
  auto enemies = Enemies({glm::vec3(0, 0, 5)});
  auto* laser = Make<LaserController>("Laser", glm::vec3(0, 1, 0));
  // The sight mask takes in walls as well as enemies, which the second half of the test relies on:
  // a mask of enemies alone would let the ray pass through the wall.
  laser->affectedEntities = squadtest::kSightMask;
  laser->t1 = engine::Object::Create("Start");
  laser->t2 = engine::Object::Create("End");
  Frames(60);  // one second: 50 physics steps of 0.1
  // Fifty steps of 0.1 make 5. The margin of 0.11 allows for one physics step more or less falling
  // within the sixty frames.
  EXPECT_NEAR(Lost(enemies[0]), 5.0f, 0.11f);
  // The body stands at 5 with a radius of 0.4, so its near side is at 4.6; the end is expected
  // 0.05 short of that, at 4.55.
  EXPECT_NEAR(laser->t2->transform().position().z, 5.0f - 0.4f - 0.05f, 0.01f) << "the end sits on the body";

  // The wall stands at 2.5, between the laser at 0 and the enemy at 5, and is as high as the ray.
  // The loss is noted beforehand because the enemy is already hurt.
  Wall(glm::vec3(0, 1, 2.5f), glm::vec3(2, 2, 0.2f));
  const float before = Lost(enemies[0]);
  Frames(60);
  EXPECT_FLOAT_EQ(Lost(enemies[0]), before) << "a wall in front takes the ray";

  // Hiding comes before the end object is let go. The frames that follow must run through without
  // an end to place and without further damage.
  laser->Hide();
  laser->t2.Reset();
  Frames(5);
  EXPECT_FLOAT_EQ(Lost(enemies[0]), before);
}

// Damage dealt is damage - factor x steps, held at 0. At 3 m the square is 9, giving 8 steps and
// 10 - 8 = 2; at 3.5 m it is 12.25, giving 11 steps, and 10 - 11 is cut to 0. At 0 m the steps
// would be -1 and are held at 0, so the blast deals no more than its full damage.
TEST_F(WeaponEffectsTest, BlastsFallOffBySquaredDistance) {
  struct Case {
    float damage, factor, distance, dealt;
  };
  // The mine's and the vial's rule: steps = round-half-even(d²) - 1, at least 0.
  const Case cases[] = {
      {10, 1, 0.0f, 10}, {10, 1, 1.5f, 9}, {10, 1, 2.0f, 7},  {10, 1, 3.0f, 2},
      {10, 1, 3.5f, 0},  {10, 2, 1.5f, 8}, {10, 1, 1.58f, 9},  // 2.4964 rounds to 2
  };
  // The function takes the squared distance, so the distance of each case is multiplied by itself
  // before the call.
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(hits::SquaredFalloffDamage(c.damage, c.factor, c.distance * c.distance), c.dealt)
        << c.distance << " m";
  // 2.5 rounds to 2 and leaves 1 step, where rounding halves up would leave 2. 3.5 rounds to 4 and
  // leaves 3 either way, so the first line is the one that tells the two roundings apart.
  EXPECT_EQ(hits::SquaredFalloffSteps(2.5f), 1) << "a half goes to the even neighbour";
  EXPECT_EQ(hits::SquaredFalloffSteps(3.5f), 3);
}

TEST_F(WeaponEffectsTest, AMineTouchedByAnEnemyBlowsUpAfterItsCountdownAndHurtsByDistance) {
  // The three distances from the mine at the origin are 3, 3.5 and 1.5 m, all inside the blast
  // radius of 4, so an enemy left unhurt owes it to the fall-off and not to being out of reach.
  auto enemies = Enemies({glm::vec3(0, 0, 3), glm::vec3(3.5f, 0, 0), glm::vec3(-1.5f, 0, 0)});
  CameraController* camera = CameraRig(glm::vec3(0, 10, -5));
  auto* mine = Make<MineController>("Mine");
  mine->explosionRadius = 4.0f;
  mine->damage = 10.0f;
  mine->damageFalloffFactor = 1.0f;
  mine->countdown = 0.5f;
  mine->affectedEntities = kEnemyMask;
  // The reference reads false once the mine is destroyed, which makes it the way to ask whether
  // the mine has gone off without touching a dead pointer.
  engine::Ref<MineController> armed(mine);
  Frames(1);

  // A wall is outside the enemy mask. Sixty frames are twice the countdown of 0.5 s, so a
  // countdown wrongly begun by this touch would have run out by the check.
  engine::Object* wall = Wall(glm::vec3(5, 0, 5), glm::vec3(1, 1, 1));
  engine::Contact touch;
  touch.collider = wall->GetComponent<engine::Collider>();
  mine->OnContactEnter(touch);
  Frames(60);
  ASSERT_TRUE(armed) << "a wall's touch leaves it armed";

  // The contact is handed over directly instead of waiting for physics, so the countdown begins at
  // a known frame. The same contact is reused with the enemy's capsule in it.
  touch.collider = enemies[0]->capsuleCollider.get();
  mine->OnContactEnter(touch);
  Frames(27);  // 0.45 s
  ASSERT_TRUE(armed);
  EXPECT_FLOAT_EQ(Lost(enemies[0]), 0.0f);
  // 27 + 6 = 33 frames, or 0.55 s, just past the countdown of 0.5 s.
  Frames(6);
  EXPECT_FALSE(armed);
  EXPECT_FLOAT_EQ(Lost(enemies[0]), 2.0f) << "3 m: 9 square metres, 8 steps";
  EXPECT_FLOAT_EQ(Lost(enemies[1]), 0.0f) << "3.5 m: nothing, not a heal";
  EXPECT_FLOAT_EQ(Lost(enemies[2]), 9.0f);
  // Trauma above zero shows that the blast also shook the camera, which is why the test sets up a
  // camera rig at all.
  EXPECT_GT(camera->cameraShake->trauma, 0.0f);
}

TEST_F(WeaponEffectsTest, AVialBurstsOnceOnEachEnemyWithFallOffAndItsStatus) {
  // Seen from the first vial at (0, 0, 4) the enemies are 1.5 m and 2 m away, both within its
  // radius of 2.5.
  auto enemies = Enemies({glm::vec3(1.5f, 0, 4), glm::vec3(0, 0, 6)});
  auto* vial = Make<VialBulletController>("Vial", glm::vec3(0, 0, 4));
  vial->object().SetLayer(BulletController::kPlayerBulletsLayer);
  vial->bulletType = BulletController::BulletType::Scientist;
  vial->initialBulletDamage = 10.0f;
  vial->explosionRadius = 2.5f;
  vial->affectedByExplosion = kEnemyMask;
  vial->isExploding = true;
  // With no distance to travel and no speed the vial bursts where it was made, so the blast
  // distances are known exactly. Poison is off so that the losses come from the blast alone.
  vial->distanceToTravel = 0.0f;
  vial->travelSpeed = 0.0f;
  vial->poisonStrength = 0.0f;
  engine::Ref<VialBulletController> flying(vial);
  Frames(2);
  EXPECT_FALSE(flying) << "a vial with nowhere to go lands at once";
  EXPECT_FLOAT_EQ(Lost(enemies[0]), 9.0f) << "1.5 m away: one step of fall-off";
  EXPECT_FLOAT_EQ(Lost(enemies[1]), 7.0f) << "2 m away (the blast is at the body's feet): three steps";

  // The second vial is the reverse of the first: no blast damage, only poison. It lies on the
  // first enemy, while the other is 2.5 m away and outside its radius of 1.
  auto* poisoned = Make<VialBulletController>("Vial", glm::vec3(1.5f, 0, 4));
  poisoned->object().SetLayer(BulletController::kPlayerBulletsLayer);
  poisoned->initialBulletDamage = 0.0f;
  poisoned->explosionRadius = 1.0f;
  poisoned->affectedByExplosion = kEnemyMask;
  poisoned->isExploding = true;
  poisoned->poisonStrength = 2.0f;
  poisoned->travelSpeed = 0.0f;
  Frames(2);
  // Read after the burst, so that only what is lost during the following 130 frames, a little over
  // 2 s, counts as lasting poison.
  const float right = Lost(enemies[0]);
  Frames(130);
  EXPECT_GT(Lost(enemies[0]), right) << "the poison goes on hurting";
  EXPECT_FLOAT_EQ(Lost(enemies[1]), 7.0f) << "out of the second cloud";
}

TEST_F(WeaponEffectsTest, AFragGrenadeBurstsIntoEvenlySpreadFragmentsTheFrameItStartsToFall) {
  struct Case {
    int fragments;
    std::vector<int> yaws;
  };
  // The angle between fragments is cut to whole degrees before it is multiplied: 360 / 7 gives 51,
  // and the fourth fragment flies at 3 x 51 = 153, where cutting last would give 154. The
  // remainder ends up in the gap between the last fragment and the first, 54 degrees here.
  const Case cases[] = {{4, {0, 90, 180, 270}}, {7, {0, 51, 102, 153, 204, 255, 306}}};
  for (const Case& c : cases)
    for (int i = 0; i < c.fragments; ++i)
      EXPECT_EQ(FragGrenadeController::FragmentYaw(i, c.fragments), c.yaws[i]);

  engine::Object* fragmentShape =
      Template("T_FRAGMENT", {{"name", "Fragment"}, {"components", {{{"type", "FragmentController"}}}}});
  auto* grenade = Make<FragGrenadeController>("Grenade", glm::vec3(0, 1, 0));
  grenade->object().SetLayer(BulletController::kPlayerBulletsLayer);
  grenade->initialBulletDamage = 6.0f;
  grenade->travelSpeed = 5.0f;
  grenade->distanceToTravel = 10.0f;
  // The curve peaks halfway, so the grenade begins to fall after 5 of its 10 m. At 5 m/s that is 1
  // s, or 60 frames.
  grenade->trajectory = engine::AnimationCurve({{0.0f, 0.0f}, {0.5f, 2.0f}, {1.0f, 0.0f}});
  grenade->numberOfFragments = 4;
  grenade->fragmentPrefab = fragmentShape->GetComponent<FragmentController>();
  engine::Ref<FragGrenadeController> flying(grenade);
  int frames = 0;
  // The reference is tested before the grenade's flag is read, since the grenade may be destroyed
  // during the frame just run. The limit of 200 frames ends the loop if it does not burst.
  for (; frames < 200 && flying && !grenade->hasFragemented; ++frames) Frames(1);
  // 10 m at 5 m/s: the top of the arc is 1 s out, and the first frame after it is the burst.
  EXPECT_NEAR(frames, 61, 2);
  EXPECT_FALSE(flying) << "it explodes as it bursts";
  // Exactly four are expected, which also shows that the template the fragments were copied from
  // is not counted among the live objects.
  std::vector<FragmentController*> fragments = engine::FindObjectsOfType<FragmentController>();
  ASSERT_EQ(fragments.size(), 4u);
  // Each fragment carries the grenade's full 6 points; the damage is not divided by their number.
  for (FragmentController* fragment : fragments) EXPECT_FLOAT_EQ(fragment->damage, 6.0f);
  EXPECT_NEAR(fragments[1]->transform().eulerAngles().y, 90.0f, 0.01f);

  // The enemy is put on the first fragment after the burst, so the grenade itself cannot have hurt
  // it. A loss of exactly 6 is then that one fragment's explosion.
  auto enemies = Enemies({fragments[0]->transform().position()});
  fragments[0]->Explode();
  Frames(1);
  EXPECT_FLOAT_EQ(Lost(enemies[0]), 6.0f);
}

TEST_F(WeaponEffectsTest, AChainLightningWeakensWithEachStrikeAndNeverStrikesTwice) {
  // All four stand in one line within the strike range of 10, a metre apart. The fourth is
  // therefore spared by the limit on strikes and not by distance.
  auto enemies = Enemies({glm::vec3(1, 0, 0), glm::vec3(2, 0, 0), glm::vec3(3, 0, 0), glm::vec3(4, 0, 0)});
  // The level raises the first strike by the inflation per level: 10 + 2 x 1 = 12. Each later
  // strike is 3 weaker, which gives 9 and then 6. A second strike on the same enemy would spoil
  // these sums.
  squad->SetDamageLevel(2);
  auto* bolt = Make<LightningController>("Lightning", glm::vec3(0, 0.9f, 0));
  bolt->initialStrikeDamage = 10.0f;
  bolt->strikeDamageInflation = 1.0f;
  bolt->strikeDamageReduction = 3.0f;
  bolt->maxStrikesAmount = 3;
  bolt->strikeRange = 10.0f;
  bolt->strikeDistance = 0.2f;
  bolt->strikeSpeed = 30.0f;
  bolt->targets = kEnemyMask;
  engine::Ref<LightningController> alive(bolt);
  Frames(60);
  EXPECT_FALSE(alive);
  EXPECT_FLOAT_EQ(Lost(enemies[0]), 12.0f);
  EXPECT_FLOAT_EQ(Lost(enemies[1]), 9.0f);
  EXPECT_FLOAT_EQ(Lost(enemies[2]), 6.0f);
  EXPECT_FLOAT_EQ(Lost(enemies[3]), 0.0f) << "three strikes at most";

  auto* weak = Make<LightningController>("Lightning", glm::vec3(0, 0.9f, 0));
  weak->initialStrikeDamage = 1.0f;
  weak->strikeDamageReduction = 5.0f;
  // Filling the list of struck enemies by hand stands in for an earlier strike. The reduction of 5
  // outweighs the starting 1, and the amount stops at 0 instead of turning negative.
  weak->strokeEnemies.emplace_back(enemies[3]);
  EXPECT_FLOAT_EQ(weak->StrikeAmount(), 0.0f) << "a strike never heals";
}

TEST_F(WeaponEffectsTest, ABurningFieldBurnsForItsLifeThenFadesHalfASecondAndIsGone) {
  engine::Object* field = engine::Object::Create("Fire");
  field->SetTag("Fire");
  field->transform().SetPosition(glm::vec3(2, 1, 2));
  // The trigger is the part that burns. It is added before the controller, which has to find it to
  // switch it off when the fade begins.
  auto* area = field->AddComponent<engine::CapsuleCollider>();
  area->isTrigger = true;
  auto* fire = field->AddComponent<FireFieldController>();
  fire->maxLifeTime = 1.0f;
  fire->verticalOffset = 0.1f;
  engine::Ref<FireFieldController> burning(fire);
  Frames(1);
  // The field started at a height of 1 and now lies at 0.1: the offset replaces the height and is
  // not added to it.
  EXPECT_FLOAT_EQ(field->transform().position().y, 0.1f);
  // The checks fall on either side of the two limits. 56 frames are 0.93 s and 66 are 1.1 s,
  // around the life of 1 s; 86 are 1.43 s and 96 are 1.6 s, around the end of the fade at 1.5 s.
  Frames(55);
  EXPECT_FALSE(fire->isFading);
  EXPECT_TRUE(area->enabled());
  Frames(10);
  EXPECT_TRUE(fire->isFading);
  EXPECT_FALSE(area->enabled());
  Frames(20);
  EXPECT_TRUE(burning) << "still fading";
  Frames(10);
  EXPECT_FALSE(burning);
}

TEST_F(WeaponEffectsTest, ACarsBlastLosesItsFallOffPerMetreAndAFrozenCarStaysPut) {
  auto* car = Make<RemoteCarController>("Car");
  car->explosionDamage = 10.0f;
  car->explosionDamageFalloff = 5.0f;
  // Unlike the mine, the car's fall-off is linear in the distance: 10 - 5 x 1 = 5 at 1 m. At 3 m
  // the result would be -5 and is held at 0.
  for (auto [distance, dealt] : {std::pair{0.0f, 10.0f}, {1.0f, 5.0f}, {2.0f, 0.0f}, {3.0f, 0.0f}})
    EXPECT_FLOAT_EQ(car->DamageAt(distance), dealt) << distance;

  // The first enemy is inside the car's range of 1 and keeps it chasing. The second, at 5 m, is
  // too far to be chased and serves the last part of the test.
  auto enemies = Enemies({glm::vec3(0.5f, 0, 0), glm::vec3(5, 0, 0)});
  car->targets = kEnemyMask;
  car->range = 1.0f;
  car->explosionRange = 6.0f;
  engine::Ref<RemoteCarController> live(car);
  car->Attack();
  Frames(2);
  EXPECT_TRUE(live) << "a target in range: it chases";

  // Freezing comes before the enemy is moved away. An active car with no target left in range
  // would blow up, as the lonely one below does, so surviving these frames shows the freeze at
  // work.
  car->Deactivate();
  enemies[0]->transform().SetPosition(glm::vec3(50, 0, 0));
  Frames(10);
  EXPECT_TRUE(live) << "a frozen car neither chases nor blows up";

  // The remaining enemy is 1 m off, beyond the range of 0.5 but inside the explosion range of 2.
  // It loses 10 - 5 x 1 = 5.
  auto* lonely = Make<RemoteCarController>("Car", glm::vec3(4, 0, 0));
  lonely->targets = kEnemyMask;
  lonely->range = 0.5f;
  lonely->explosionRange = 2.0f;
  lonely->explosionDamage = 10.0f;
  lonely->explosionDamageFalloff = 5.0f;
  lonely->Attack();
  Frames(2);
  EXPECT_FLOAT_EQ(Lost(enemies[1]), 5.0f) << "nothing in range: it blows up where it is, 1 m from the enemy";
}

TEST_F(WeaponEffectsTest, AStickyBombWithNothingInRangeBlowsUpWhereItIsAfterAboutFourTenths) {
  auto enemies = Enemies({glm::vec3(3, 0, 0)});
  auto* bomb = Make<FutureSoliderBulletController>("Bomb");
  bomb->detectionRadius = 4.0f;
  // The mask names the obstacles' layer alone, so the enemy 3 m away is not taken as a target and
  // the countdown begins on the first frame.
  bomb->affectedEntities = 1 << squadtest::kObstacles;  // finds nothing to chase
  engine::Ref<FutureSoliderBulletController> ticking(bomb);
  Frames(1);
  EXPECT_TRUE(bomb->countingDown());
  Frames(20);  // 0.33 s
  EXPECT_TRUE(ticking);
  // The blast looks for its victims through the same mask, so the mask has to admit enemies before
  // the countdown ends. The swap comes after the search for a target, and the enemy at 3 m is
  // within the radius of 4.
  bomb->affectedEntities = kEnemyMask;
  Frames(12);  // 0.53 s
  EXPECT_FALSE(ticking);
  EXPECT_FLOAT_EQ(Lost(enemies[0]), 10.0f) << "its own damage, no fall-off";
}

TEST_F(WeaponEffectsTest, AStickyBombWhoseTargetFallsEndsItsCountdownAndBlowsUpAtTheBody) {
  // The second enemy stands half a metre beside the target and is the witness: its loss shows
  // where the bomb went off once the target has fallen.
  auto enemies = Enemies({glm::vec3(0, 0, 2), glm::vec3(0.5f, 0, 2)});
  auto* bomb = Make<FutureSoliderBulletController>("Bomb", glm::vec3(0, 1, 0));
  bomb->target = &enemies[0]->object();
  bomb->affectedEntities = kEnemyMask;
  bomb->detectionRadius = 2.0f;
  bomb->maxSpeed = 20.0f;
  engine::Ref<FutureSoliderBulletController> ticking(bomb);
  // Waits for the bomb to reach its target, for at most 120 frames. The assertion after the loop
  // tells arriving from running out of time.
  for (int frame = 0; frame < 120 && !bomb->countingDown(); ++frame) Frames(1);
  ASSERT_TRUE(bomb->countingDown());
  Frames(6);
  ASSERT_TRUE(ticking) << "a 2 s countdown";
  enemies[0]->GetHit(1000.0f);
  // Only 28 frames, about 0.47 s, pass after the landing, far short of the full countdown of 2 s.
  // The bomb can be gone by now only because its target fell.
  Frames(22);  // the shrink of 0.3 s
  EXPECT_FALSE(ticking);
  EXPECT_GT(Lost(enemies[1]), 0.0f);
}

TEST_F(WeaponEffectsTest, ASkyBeamBurnsWithinItsWidthForItsWholeLifeAndIsThenGone) {
  auto enemies = Enemies({glm::vec3(1.2f, 0, 0), glm::vec3(1.6f, 0, 0)});
  auto* beam = Make<BeamController>("SkyBeam");
  beam->beam = engine::Object::Create("Shaft", &beam->object());
  beam->affectedEntities = kEnemyMask;
  beam->damage = 10.0f;
  beam->time = 1.5f;
  engine::Ref<BeamController> standing(beam);
  beam->Activate();
  // The three phases add up to 2.5 s, or 150 frames. The beam is looked at after 145 and again
  // after 155.
  Frames(60 * 2 + 25);
  EXPECT_TRUE(standing) << "0.7 s growing, 1.5 s held, 0.3 s shrinking";
  Frames(10);
  EXPECT_FALSE(standing);
  // At full size it reaches 0.9 x the diagonal of its unit width, about 1.27: the body at 1.2 (radius 0.4)
  // burns from early in the growth to late in the shrink; the one at 1.6 only while the beam is nearly full.
  EXPECT_NEAR(Lost(enemies[0]), 10.0f * 2.3f, 10.0f * 0.5f);
  EXPECT_GT(Lost(enemies[0]), Lost(enemies[1]));
  EXPECT_GT(Lost(enemies[1]), 10.0f * 1.5f) << "the hold";
  EXPECT_LT(Lost(enemies[1]), 10.0f * 2.0f) << "not the ramps";
}

TEST_F(WeaponEffectsTest, AHomingMissileLandsWhereItsTargetStoodAtLaunchAndBlowsUpOnce) {
  // The second enemy stands half a metre beside the spot where the missile will land, inside the
  // blast radius of 1.
  auto enemies = Enemies({glm::vec3(0, 0, 6), glm::vec3(0.5f, 0, 7.3f)});
  Template("T_MISSILE_BLAST", {{"name", "Blast"},
                               {"layer", 7},
                               {"components",
                                {{{"type", "BulletController"},
                                  {"bulletType", "HomingMissile"},
                                  {"initialBulletDamage", 20.0},
                                  {"explosionRadius", 1.0},
                                  {"affectedByExplosion", kEnemyMask}}}}});
  auto* missile = Make<HomingMissile>("Missile", glm::vec3(0, 1.5f, 0));
  // The missile is given the bullet of the template, whose fields hold the damage, radius and mask
  // of the blast.
  missile->bulletController = world().templates()["T_MISSILE_BLAST"]->GetComponent<BulletController>();
  missile->duration = 1.0f;
  missile->Shoot(enemies[0]->object());
  engine::Ref<HomingMissile> flying(missile);
  // The spot lies 1.3 m beyond the target and 0.15 m up, at (0, 0.15, 7.3). It is worked out
  // before the kill, while the target still has a position to read.
  const glm::vec3 end = enemies[0]->transform().position() + glm::vec3(0, 0.15f, 1.3f);
  Kill(enemies[0]);
  // Three frames more than the flight of 1 s, enough for the landing and the blast to be done.
  Frames(63);
  EXPECT_TRUE(missile->exploded);
  EXPECT_LT(glm::distance(missile->transform().position(), end), 0.3f) << "the spot fixed at launch";
  EXPECT_FLOAT_EQ(Lost(enemies[1]), 20.0f) << "the whole damage, no fall-off";
  Frames(60 * 2);
  EXPECT_FALSE(flying) << "gone a second after its flight";
}

TEST_F(WeaponEffectsTest, AnOrbBouncesOffWallsWhileItShrinksAndIsGoneWhenItHasShrunkAway) {
  Wall(glm::vec3(0, 1, 3), glm::vec3(4, 2, 0.2f));
  auto* orb = Make<TelepathBulletController>("Orb", glm::vec3(0, 1, 0));
  // The wall's near face is at 2.9. At 6 m/s even the orb's centre would need only 0.48 s, or 29
  // frames, to get there, so after 40 frames the orb must have turned.
  orb->object().AddComponent<engine::SphereCollider>()->radius = 0.5f;
  orb->bouncingOnLayers = 1 << squadtest::kObstacles;
  orb->travelSpeed = 6.0f;
  orb->sizeDecrease = 0.5f;
  // A tenth of a second is 6 frames. An orb that obeyed the bullet's life time would be gone long
  // before the first check.
  orb->lifeTime = 0.1f;  // an orb keeps none of the bullet's flight rules
  engine::Ref<TelepathBulletController> flying(orb);
  Frames(40);
  EXPECT_LT(orb->transform().forward().z, -0.99f) << "turned back by the wall";
  EXPECT_LT(orb->transform().position().z, 2.9f);
  // Size shrinks evenly with time: 40 frames are 0.67 s, and 1 - 0.5 x 0.67 leaves 0.67. It
  // reaches zero at 1 / 0.5 = 2 s, which is 120 frames.
  EXPECT_NEAR(orb->transform().localScale().x, 1.0f - 0.5f * 40.0f / 60.0f, 0.02f);
  Frames(80);
  EXPECT_FALSE(flying) << "shrunk away after 2 s";
}

TEST_F(WeaponEffectsTest, ABoomerangOrbitsFiveQuartersOfATurnThenComesBackAndIsCaught) {
  // The squad's units have to exist before one can be named as the thrower, to whom the boomerang
  // returns.
  squad->Initialize();
  Frames(1);
  UnitController* thrower = squad->units.front().get();
  engine::Object* whole = engine::Object::Create("Boomerang");
  whole->transform().SetPosition(glm::vec3(0, 0.9f, 0));
  engine::Object* blade = engine::Object::Create("Blade", whole);
  auto* boomerang = whole->AddComponent<BoomerangController>();
  boomerang->boomerangObject = blade;
  boomerang->unit = thrower;
  engine::Ref<BoomerangController> flying(boomerang);
  float farthest = 0.0f;
  int snappedAt = -1;
  for (int frame = 0; frame < 600 && flying; ++frame) {
    Frames(1);
    // The boomerang may be caught during the frame just run, and its blade goes with it, so the
    // reference is asked again before either is read.
    if (!flying) break;
    farthest = std::max(farthest, blade->transform().position().z);
    if (snappedAt < 0 && boomerang->hasSnapped) snappedAt = frame;
  }
  EXPECT_NEAR(farthest, 4.0f, 0.05f) << "twice the radius ahead";
  // The frame index counts from zero, hence the + 1 to get frames run. The expected time is 5 x
  // 3.1416 / 4 / 2 = 1.96 s, around frame 118, with three frames of slack. If it had not snapped
  // at all the value would be 0 and the check would fail.
  EXPECT_NEAR(static_cast<float>(snappedAt + 1) / 60.0f, 5.0f * std::numbers::pi_v<float> / 4.0f / 2.0f,
              0.05f);
  EXPECT_FALSE(flying) << "caught and gone";
}

}  // namespace
