// The weapon units, each by the rule its kind states in numbers: the melee chain and its return, the
// paladin's two radii, the vacuum's heal, the telepath's bursts, the laser beam's tracking, the shock
// unit's ready cue, the missiles' launches, the spy's one turret, the lob's length, the minigun's wind-up
// and the car operator's last act.
#include "SquadFixture.h"
#include "combat/BulletController.h"
#include "combat/HomingMissile.h"
#include "combat/LaserController.h"
#include "combat/MechaController.h"
#include "combat/RemoteCarController.h"
#include "engine/kernel/Resources.h"
#include "engine/media/ParticleSystem.h"
#include "squad/BeamUnits.h"
#include "squad/GadgetUnits.h"
#include "squad/GunUnits.h"
#include "squad/MeleeUnits.h"
#include "squad/PremiumUnits.h"
#include "squad/WeaponSupport.h"

using namespace game;
using squadtest::kEnemyMask;
using squadtest::SquadTest;

namespace {

// Builds one weapon unit at a time beside a hero, steps the scene frame by frame and measures what
// enemies lose or what the unit has sent out. SetUp starts a session, so that units fight, and
// makes a shared bullet template. Shooter turns a JSON description into a unit template and
// returns the live unit from the squad. The enemies come after that, then Frames lets the unit aim
// and fire. Expected damage is the bullet's 10 plus 1 per card level.
class WeaponUnitsTest : public SquadTest {
 protected:
  void SetUp() override {
    MakeScene();
    run->StartSession(1);
    // The bullet does not travel and lives for 100 s, longer than a test runs, so counting bullets
    // in the scene counts the shots. Its kind, MetalArms, decides which saved card level adds to
    // the damage.
    Template("T_BULLET", {{"name", "Bullet"},
                          {"layer", 7},
                          {"components",
                           {{{"type", "BulletController"},
                             {"bulletType", "MetalArms"},
                             {"initialBulletDamage", 10.0},
                             {"bulletDamageInflation", 1.0},
                             {"travelSpeed", 0.0},
                             {"lifeTime", 100.0},
                             {"killThreshold", -1.0}}}}});
    bullet = world().templates()["T_BULLET"]->GetComponent<BulletController>();
  }

  // A started squad of the hero and one unit of the component `type` and kind, with a model child (id
  // "model", the kind's model) and the given extra children; it shoots without waiting for a pose.
  template <class T>
  T* Shooter(const std::string& type, const std::string& kind, engine::Json fields = engine::Json::object(),
             engine::Json children = engine::Json::array()) {
    // The counter keeps template names apart when one kind is built more than once.
    const std::string name = "T_WEAPON_" + kind + std::to_string(made_++);
    engine::Json unit = {{"type", type},
                         {"fields", {{"type", kind}}},
                         {"visualObstacles", squadtest::kSightMask},
                         {"targets", kEnemyMask},
                         {"noAiming", true},
                         {"head", {{"ref", "head"}}},
                         {"weaponCanons", {{{"ref", "canon"}}}}};
    // Merged after the defaults, so a field given by the test replaces the default of the same
    // name as a whole.
    unit.update(fields);
    // These ids are what the unit's head, weaponCanons and model references point at; they must
    // match the names used in the fields.
    children.push_back({{"name", "Head"}, {"id", "head"}, {"position", {0, 1.5, 0}}});
    children.push_back({{"name", "Canon"}, {"id", "canon"}, {"position", {0, 1.2, 0.5}}});
    children.push_back({{"name", "Model"}, {"id", "model"}});
    engine::Json node = {
        {"name", kind}, {"layer", squadtest::kUnits}, {"components", {unit}}, {"children", children}};
    auto* shape = Template(name, node)->GetComponent<UnitController>();
    // The hero takes index 0 and the weapon unit index 1, which is the one armed and returned.
    std::vector<UnitController*> all = Squad(UnitTemplate("Rifle", {{"isHero", true}}), {shape});
    all[1]->bulletPrefab = bullet;
    // Gives null if the component named by `type` is not a T, so the type string and the template
    // argument have to agree.
    return dynamic_cast<T*>(all[1]);
  }
  // The health given must be the one the enemy was made with; 100 is only the default.
  static float Lost(const EnemyController* enemy, float health = 100.0f) {
    return health - enemy->currentHealthPoints;
  }
  // For the kinds whose only extra field is a reference to the model child.
  static engine::Json ModelOf(const char* field) { return {{field, {{"ref", "model"}}}}; }
  // A laser object (start and end points, a ray on the enemies' layer) for the given owner id.
  static engine::Json LaserNode(const std::string& id) {
    // The owner id is the prefix of the two end points' ids, so a unit can carry two lasers
    // without their references clashing. The object starts inactive, and its active flag then
    // tells whether the unit has its laser on.
    return {{"name", "Laser_" + id},
            {"id", id},
            {"active", false},
            {"position", {0, 1.2, 0.3}},
            {"components",
             {{{"type", "LaserController"},
               {"affectedEntities", kEnemyMask},
               {"t1", {{"ref", id + "_a"}}},
               {"t2", {{"ref", id + "_b"}}}}}},
            {"children", {{{"name", "A"}, {"id", id + "_a"}}, {{"name", "B"}, {"id", id + "_b"}}}}};
  }
  // The component of the template itself, shared by the units made from it, not a bullet in
  // flight.
  BulletController* bullet = nullptr;

 private:
  int made_ = 0;
};

TEST_F(WeaponUnitsTest, AMetalArmsChainStrikesEnemyAfterEnemyAroundItsStrikePointThenComesBack) {
  // The enemies stand about 3.6 apart, three times the swing range of 1.2, so a strike on one
  // cannot reach the other.
  auto* fighter = Shooter<MetalArmsController>(
      "MetalArmsController", "MetalArms",
      {{"metalArmsModel", {{"ref", "model"}}}, {"swingRange", 1.2}, {"affectedEntities", kEnemyMask}});
  fighter->shootRange = 10.0f;
  // Stored before the first frame, so that the first shot already counts the card.
  SetInt("METAL ARMSLevel", 2);
  // At 12 a strike, 25 health lasts for two strikes, 12 and 24, and the third kills. That leaves
  // time to see the chain stay on the nearest enemy before it moves on.
  EnemyController* first = Enemy(glm::vec3(0, 0, 3), 25.0f);
  EnemyController* second = Enemy(glm::vec3(3, 0, 5), 100.0f);
  Frames(2);
  ASSERT_FALSE(fighter->canAttack) << "the first shot starts the swing";
  EXPECT_EQ(fighter->model->parent(), nullptr) << "the model leaves the unit";
  const float damage = fighter->damage;
  EXPECT_FLOAT_EQ(damage, 10.0f + 1.0f * 2.0f) << "the template's rule with the kind's card";
  Frames(20);  // 0.33 s: the first strike
  EXPECT_FLOAT_EQ(Lost(first, 25.0f), damage);
  EXPECT_FLOAT_EQ(Lost(second), 0.0f);

  // The chain goes on while an enemy is in sight: a link every 0.6 s, the nearest first.
  Frames(40);
  EXPECT_FLOAT_EQ(Lost(first, 25.0f), 2.0f * damage);
  // 36 frames are 0.6 s, one link of the chain; two links are enough for the third strike.
  Frames(36 * 2);
  EXPECT_TRUE(first->IsDead());
  Frames(30);
  EXPECT_GE(Lost(second), damage) << "then on to the next";
  EXPECT_FALSE(fighter->canAttack);

  // With no enemy left the chain must end by itself. Two seconds leave time for the way back,
  // after which the model is a child of the unit again.
  Kill(second);
  Frames(60 * 2);
  EXPECT_TRUE(fighter->canAttack) << "no enemy left: back, and ready again";
  EXPECT_EQ(fighter->model->parent(), &fighter->object());
  EXPECT_FALSE(fighter->katana);
}

TEST_F(WeaponUnitsTest, ABossStruckByAMeleeUnitTakesOneHitPerStrikeHoweverManyOfItsPartsTheStrikeFinds) {
  auto* fighter = Shooter<MetalArmsController>(
      "MetalArmsController", "MetalArms",
      {{"metalArmsModel", {{"ref", "model"}}}, {"swingRange", 3.0}, {"affectedEntities", kEnemyMask}});
  fighter->shootRange = 10.0f;
  // The shipped boss stands 3.5 ahead and is turned by 180 degrees to face the squad.
  auto* boss = engine::InstantiateComponent(
      *engine::Resources::LoadTemplate("BOSS_MECHA")->GetComponent<MechaController>(), glm::vec3(0, 0, 3.5f),
      engine::Quat::Euler(glm::vec3(0, 180, 0)));
  // Two more colliders on the enemies' layer, both children of the boss and within the swing range
  // of 3. The strike finds several parts but must count their owner once.
  for (float side : {-1.0f, 1.0f}) {
    engine::Object* arm = engine::Object::Create("Arm", &boss->object());
    arm->SetLayer(squadtest::kEnemies);
    arm->SetTag("Enemy");
    arm->transform().SetLocalPosition(glm::vec3(side, 1.5f, 0));
    arm->AddComponent<engine::BoxCollider>()->size = glm::vec3(0.4f);
  }
  Frames(1);
  // Read after one frame and before the first strike lands, so the difference holds the strike
  // alone.
  const float health = boss->currentHealthPoints;
  // 22 frames in all reach the first strike but not the second, which comes 0.6 s later.
  Frames(21);
  EXPECT_FLOAT_EQ(health - boss->currentHealthPoints, fighter->damage);
}

TEST_F(WeaponUnitsTest, ANinjaStrikesItsTargetAloneWithItsCardsDamage) {
  SetInt("NINJALevel", 4);
  auto* ninja = Shooter<NinjaController>("NinjaController", "Ninja", ModelOf("ninjaModel"));
  ninja->shootRange = 10.0f;
  EnemyController* target = Enemy(glm::vec3(0, 0, 3), 100.0f);
  // Less than 0.6 from the target, close enough that a strike over an area would catch both.
  EnemyController* beside = Enemy(glm::vec3(0.4f, 0, 3.4f), 100.0f);
  Frames(22);
  EXPECT_FLOAT_EQ(ninja->damage, 10.0f + 1.0f * 4.0f);
  const float hitOne = Lost(target), hitTwo = Lost(beside);
  // The sum is checked, so it does not matter which of the two was chosen: one strike gives 10 + 4
  // = 14, two would give 28.
  EXPECT_FLOAT_EQ(hitOne + hitTwo, 14.0f) << "one strike on one enemy";
}

TEST_F(WeaponUnitsTest, AMeleeUnitFallingMidSwingGetsItsModelBackAndCanSwingAgain) {
  auto* fighter = Shooter<MetalArmsController>("MetalArmsController", "MetalArms", ModelOf("metalArmsModel"));
  fighter->shootRange = 10.0f;
  Enemy(glm::vec3(0, 0, 3), 1000.0f);
  Frames(5);
  ASSERT_FALSE(fighter->canAttack);
  // No frame follows before the checks, so the state change itself has to end the swing and bring
  // the model home. Otherwise a revived unit would come back without its weapon, unable to attack.
  fighter->SetCurrentState(UnitController::State::Dead);
  EXPECT_TRUE(fighter->canAttack);
  EXPECT_EQ(fighter->model->parent(), &fighter->object());
}

TEST_F(WeaponUnitsTest, APaladinSmashesFullInsideOneAndHalfWithAKnockBackInsideTwo) {
  // The model also serves as the hammer head, so placing it sets the centre of the smash.
  auto* paladin =
      Shooter<PaladinController>("PaladinController", "Paladin",
                                 {{"paladinModel", {{"ref", "model"}}}, {"hammerHead", {{"ref", "model"}}}});
  bullet->bulletDamage = 20.0f;
  paladin->bulletDamage = 20.0f;
  // Measured from the centre, 0.5 lies inside the first radius, 1.6 between the two and 2.6 beyond
  // both. From a damage of 20 they take 20, 10 and 0.
  EnemyController* inner = Enemy(glm::vec3(0.5f, 0, 0), 100.0f);
  EnemyController* ring = Enemy(glm::vec3(1.6f, 0, 0), 100.0f);
  EnemyController* outside = Enemy(glm::vec3(2.6f, 0, 0), 100.0f);
  Frames(1);
  // Placed after the frame, so that nothing the unit does in its update moves the centre before
  // the direct call to Smash.
  paladin->model->transform().SetPosition(glm::vec3(0));
  paladin->Smash();
  EXPECT_FLOAT_EQ(Lost(inner), 20.0f);
  EXPECT_FLOAT_EQ(Lost(ring), 10.0f);
  EXPECT_FLOAT_EQ(Lost(outside), 0.0f);
}

TEST_F(WeaponUnitsTest, TheLifeVacuumHealsTheSquadByOneEachTimeItsDrainReachesTheThreshold) {
  auto* vacuum = Shooter<LifeVacuumController>(
      "LifeVacuumController", "LifeVacuum",
      {{"attackRadius", 1.0}, {"attackSphereOffset", 1.5}, {"lifeNeeded", 25.0}});
  // Half a pool leaves room for the heal, which the cap would swallow if the pool were full.
  squad->SetHealthPoints(50.0f);
  const float health = squad->HealthPoints();
  // Two enemies in the sphere at 10 each make 20 a drain, below the 25 needed for a heal.
  vacuum->damage = 10.0f;
  Enemy(glm::vec3(0, 0, 2), 1000.0f);
  Enemy(glm::vec3(0.3f, 0, 2), 1000.0f);
  Frames(1);
  vacuum->DrainOnce();  // 20 caught
  EXPECT_FLOAT_EQ(squad->HealthPoints(), health);
  vacuum->DrainOnce();  // 40: one heal, the 15 over dropped
  EXPECT_FLOAT_EQ(squad->HealthPoints(), health + 1.0f);
  // The meter goes back to 0 instead of keeping what exceeds the threshold, so the next heal needs
  // a whole 25 again.
  EXPECT_FLOAT_EQ(vacuum->lifeCaught, 0.0f);
}

TEST_F(WeaponUnitsTest, TheVacuumDrainsEveryFrameWhileAimingAndStopsAtTheStateChange) {
  auto* vacuum = Shooter<LifeVacuumController>("LifeVacuumController", "LifeVacuum",
                                               {{"attackRadius", 1.0}, {"attackSphereOffset", 1.5}});
  EnemyController* enemy = Enemy(glm::vec3(0, 0, 2), 1000.0f);
  // Eleven frames should give about ten drains, as the unit first has to take aim. The tolerance
  // of two drains covers where exactly the first one falls.
  Frames(11);
  const float card = weapons::CardDamage(*vacuum);
  EXPECT_NEAR(Lost(enemy, 1000.0f), 10.0f * card, 2.0f * card) << "once a frame";
  // Leaving the aiming state switches the drain off. The frame after it may add one drain at most,
  // hence the tolerance of a single card's damage.
  vacuum->SetCurrentState(UnitController::State::Resting);
  const float after = Lost(enemy, 1000.0f);
  Frames(1);
  EXPECT_FALSE(vacuum->canAttack);
  EXPECT_NEAR(Lost(enemy, 1000.0f), after, card);
}

TEST_F(WeaponUnitsTest, ATelepathBurstEndsAfterThreeSecondsAndTheNextNeedsANewShotAfterAPause) {
  auto* telepath =
      Shooter<TelepathController>("TelepathController", "Telepath",
                                  {{"laserRight", {{"ref", "right"}}}, {"laserLeft", {{"ref", "left"}}}},
                                  {LaserNode("right"), LaserNode("left")});
  telepath->shootRange = 10.0f;
  telepath->initialShootRate = 0.01f;  // one shot, then a long wait
  // Charged from the start, so the first shot does not have to wait out the slow rate.
  telepath->timeSinceLastShoot = 1.0f;
  EnemyController* enemy = Enemy(glm::vec3(0, 0, 4), 10000.0f);
  Frames(30);
  EXPECT_TRUE(telepath->isShooting);
  EXPECT_TRUE(telepath->laserRight->object().activeSelf());
  EXPECT_TRUE(telepath->laserLeft->object().activeSelf()) << "both on the nearest";
  EXPECT_GT(Lost(enemy, 10000.0f), 0.0f);
  // With the first 30 frames this makes 3.5 s, past the limit of 3 s. The enemy still stands in
  // range with most of its health, so only the limit can have ended the burst.
  Frames(60 * 3);
  EXPECT_FALSE(telepath->isShooting) << "3 s at most";
  EXPECT_FALSE(telepath->laserRight->object().activeSelf());
  // The slow rate allows no second shot within this second, and an enemy in sight must not restart
  // the burst by itself.
  Frames(60);
  EXPECT_FALSE(telepath->isShooting) << "no new shot yet";
}

TEST_F(WeaponUnitsTest, TheLaserBeamFollowsTheNearestTargetUntilTheUnitStopsAiming) {
  auto* cyclop = Shooter<CyclopController>("CyclopController", "LaserBeam", {{"laser", {{"ref", "eye"}}}},
                                           {LaserNode("eye")});
  cyclop->shootRange = 10.0f;
  SetInt("LASER BEAMLevel", 2);
  EnemyController* enemy = Enemy(glm::vec3(2, 0, 4), 10000.0f);
  // About half a second holds 25 physics steps. At 12 a step the enemy should lose 300, give or
  // take two steps.
  Frames(31);
  EXPECT_FLOAT_EQ(cyclop->laser->damage, 10.0f + 1.0f * 2.0f);
  EXPECT_TRUE(cyclop->laser->object().activeSelf());
  EXPECT_NEAR(Lost(enemy, 10000.0f), 12.0f * 25.0f, 12.0f * 2.0f) << "every physics step of half a second";
  cyclop->SetCurrentState(UnitController::State::Resting);
  EXPECT_FALSE(cyclop->laser->object().activeSelf()) << "hidden at once";
}

TEST_F(WeaponUnitsTest, TheShockUnitShowsItsReadyCueOncePerChargeAndFiresAVolleyATenthLater) {
  // Neither effect plays by itself, so any playing seen below was started by the unit.
  auto* shock = Shooter<ShockController>(
      "ShockController", "Shock",
      {{"ps_impact", {{"ref", "impact"}}}, {"ps_lightning_ready", {{"ref", "ready"}}}},
      {{{"name", "Impact"},
        {"id", "impact"},
        {"components", {{{"type", "ParticleSystem"}, {"main", {{"playOnAwake", false}}}}}}},
       {{"name", "Ready"},
        {"id", "ready"},
        {"components", {{{"type", "ParticleSystem"}, {"main", {{"playOnAwake", false}}}}}}}});
  // Half charged and filling at 1 a second: after 21 frames the charge is 0.5 + 0.35 = 0.85, past
  // the 0.8 at which the cue is due.
  shock->timeSinceLastShoot = 0.5f;
  shock->initialShootRate = 1.0f;
  Frames(1);
  EXPECT_FLOAT_EQ(shock->ps_lightning_ready->emission.rateOverTime, 2.0f);
  EXPECT_FALSE(shock->shownImpact);
  Frames(20);  // past 0.8
  EXPECT_TRUE(shock->shownImpact);
  EXPECT_TRUE(shock->ps_impact->isPlaying());
  // Stopped by hand while the charge is still above 0.8. If the unit did not remember that it had
  // shown the cue, the next frames would start it again.
  shock->ps_impact->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  Frames(3);
  EXPECT_FALSE(shock->ps_impact->isPlaying()) << "once per charge";

  shock->shootRange = 10.0f;
  // The enemy arrives only now, so the charge could be watched without a shot resetting it.
  Enemy(glm::vec3(0, 0, 4));
  Frames(2);
  // Counted instead of assumed: bullets stay in the scene, and only the rise over the next tenth
  // of a second, 6 frames, matters.
  const size_t afterShot = engine::FindObjectsOfType<BulletController>().size();
  Frames(6);
  EXPECT_EQ(engine::FindObjectsOfType<BulletController>().size(), afterShot + 1)
      << "one canon, one more bullet";
}

TEST_F(WeaponUnitsTest, HomingMissilesLeaveOnePerLauncherAFewHundredthsApart) {
  // Missiles last 5 s, far beyond the test, so the counts show launches and none is lost to age.
  Template("T_MISSILE",
           {{"name", "Missile"}, {"components", {{{"type", "HomingMissile"}, {"duration", 5.0}}}}});
  // A pause of 0.05 s is 3 frames, the step between the counts of 1, 2 and 3 below. At a rate of
  // 0.01 no second volley can add to them.
  auto* launcher = Shooter<HomingMissileController>(
      "HomingMissileController", "HomingMissile",
      {{"launchers", {{{"ref", "l0"}}, {{"ref", "l1"}}, {{"ref", "l2"}}}},
       {"homingMisilePrefab", {{"template", "T_MISSILE"}}},
       {"pauseBetweenLaunches", 0.05}},
      {{{"name", "L0"}, {"id", "l0"}}, {{"name", "L1"}, {"id", "l1"}}, {{"name", "L2"}, {"id", "l2"}}});
  launcher->shootRange = 10.0f;
  launcher->initialShootRate = 0.01f;
  Enemy(glm::vec3(0, 0, 4));
  Frames(2);
  EXPECT_EQ(engine::FindObjectsOfType<HomingMissile>().size(), 1u);
  Frames(3);
  EXPECT_EQ(engine::FindObjectsOfType<HomingMissile>().size(), 2u);
  Frames(3);
  EXPECT_EQ(engine::FindObjectsOfType<HomingMissile>().size(), 3u);
  Frames(10);
  EXPECT_EQ(engine::FindObjectsOfType<HomingMissile>().size(), 3u) << "one per launcher";
}

// A turret that records what its spy asks of it.
class TestTurret : public engine::Component, public ThrownTurret {
 public:
  ENGINE_TYPE(TestTurret)

 public:
  void SetSpyController(SpyController* owner) override { spy = owner; }
  void OpenSuitcase() override { ++opened; }
  SpyController* spy = nullptr;
  // A count instead of a flag, so that a suitcase opened twice would show as 2.
  int opened = 0;
};
// Registered by name, because the turret template below asks for its component by that string.
ENGINE_REGISTER(TestTurret, engine::Component, "TestTurret")

TEST_F(WeaponUnitsTest, TheSpyThrowsOneTurretAndFiresOnlyWhileItStands) {
  Template("T_TURRET", {{"name", "Turret"}, {"components", {{{"type", "TestTurret"}}}}});
  auto* spy = Shooter<SpyController>(
      "SpyController", "Spy", {{"turretPrefab", {{"template", "T_TURRET"}}}, {"suitcase", {{"ref", "case"}}}},
      {{{"name", "Suitcase"}, {"id", "case"}}});
  spy->shootRange = 10.0f;
  // Five shots a second, one every 0.2 s, so shots are due several times in the waits below and a
  // second throw would have its chance.
  spy->initialShootRate = 5.0f;
  Enemy(glm::vec3(0, 0, 4), 10000.0f);
  Frames(2);
  ASSERT_EQ(engine::FindObjectsOfType<TestTurret>().size(), 1u);
  TestTurret* turret = engine::FindObjectsOfType<TestTurret>().front();
  EXPECT_EQ(turret->spy, spy);
  EXPECT_FALSE(spy->suitcase->activeSelf());
  EXPECT_EQ(engine::FindObjectsOfType<BulletController>().size(), 0u) << "the throw is the shot";
  // 0.75 s cover the flight, the landing and a few shots. The turret count must still be 1: later
  // shots fire bullets while the first turret stands.
  Frames(45);
  EXPECT_EQ(turret->opened, 1) << "it opens where it lands";
  EXPECT_NEAR(turret->transform().position().z, 2.0f, 0.05f) << "half way to a target 4 away";
  EXPECT_EQ(engine::FindObjectsOfType<TestTurret>().size(), 1u);
  EXPECT_GT(engine::FindObjectsOfType<BulletController>().size(), 0u) << "with a turret out it fires";

  // Gives the suitcase back, so the next shot is a throw again although the first turret is still
  // there. 20 frames are longer than the 0.2 s between shots.
  spy->GetNewSuitcase();
  EXPECT_TRUE(spy->suitcase->activeSelf());
  Frames(20);
  EXPECT_EQ(engine::FindObjectsOfType<TestTurret>().size(), 2u);
}

TEST_F(WeaponUnitsTest, AThrowLandsHalfWayToATargetAndNeverFartherThanThree) {
  UnitController* hero = Squad(UnitTemplate("Rifle", {{"isHero", true}}), {}).front();
  // The landing is the smaller of half the distance and 3: 5 gives 2.5, 6 reaches the limit
  // exactly, and 20 gives 3 instead of 10.
  for (auto [distance, landing] : {std::pair{2.0f, 1.0f}, {5.0f, 2.5f}, {6.0f, 3.0f}, {20.0f, 3.0f}}) {
    const glm::vec3 at = weapons::LobPoint(*hero, distance);
    EXPECT_FLOAT_EQ(at.z, landing) << distance;
    EXPECT_FLOAT_EQ(at.y, 0.15f);
  }
}

TEST_F(WeaponUnitsTest, EachNewAimStartsTheMinigunSlowAndEachShotWindsItUpToItsStatsRate) {
  auto* minigun = Shooter<MinigunController>("MinigunController", "Minigun", {{"ramp", 0.5}});
  // originalShootRate is the rate from the stats and the limit of the wind-up; initialShootRate is
  // the one in use, which aiming and shooting change.
  minigun->originalShootRate = 4.0f;
  minigun->initialShootRate = 4.0f;
  minigun->SetCurrentState(UnitController::State::Aiming);
  // A new aim starts at the stats rate times the ramp: 4 x 0.5 = 2. The shots then raise it to 3
  // and 4, and the third leaves it at 4.
  EXPECT_FLOAT_EQ(minigun->initialShootRate, 2.0f);
  for (float expected : {3.0f, 4.0f, 4.0f}) {
    minigun->Shoot();
    EXPECT_FLOAT_EQ(minigun->initialShootRate, expected);
  }
  // The unit is already aiming, but setting the state again counts as a new aim and drops the rate
  // back to 2.
  minigun->SetCurrentState(UnitController::State::Aiming);
  EXPECT_FLOAT_EQ(minigun->initialShootRate, 2.0f);
}

TEST_F(WeaponUnitsTest, ACarOperatorsFallStopsEveryCarItSent) {
  Template("T_CAR", {{"name", "Car"},
                     {"components",
                      {{{"type", "RemoteCarController"}, {"targets", kEnemyMask}},
                       {{"type", "SphereCollider"}, {"radius", 0.2}}}}});
  auto* driver = Shooter<OperatorCarController>("OperatorCarController", "CarOperator",
                                                {{"remoteCarController", {{"template", "T_CAR"}}}});
  driver->shootRange = 10.0f;
  // Three shots a second, so 25 frames, about 0.4 s, are enough for at least one car to leave.
  driver->initialShootRate = 3.0f;
  SetInt("METAL ARMSLevel", 3);  // the test template's bullet kind
  Enemy(glm::vec3(0, 0, 8), 10000.0f);
  Frames(25);
  ASSERT_GE(driver->carControllers.size(), 1u);
  EXPECT_FLOAT_EQ(driver->carControllers.front()->explosionDamage, 10.0f + 1.0f * 3.0f)
      << "by the bullet kind's card";
  // The car takes over its driver's shootRange, which the test set to 10.
  EXPECT_FLOAT_EQ(driver->carControllers.front()->range, 10.0f);
  // Copied before the fall, which empties the driver's own list. The cars must still exist
  // afterwards and merely be inactive.
  std::vector<engine::Ref<RemoteCarController>> cars = driver->carControllers;
  driver->SetCurrentState(UnitController::State::Dead);
  EXPECT_TRUE(driver->carControllers.empty());
  for (auto& car : cars) {
    ASSERT_TRUE(car);
    EXPECT_FALSE(car->active);
  }
}

}  // namespace
