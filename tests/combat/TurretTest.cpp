// What stands beside the squad: the spy's suitcase turret (deployment, scan and aim by the distance to its
// spy, one bullet per due shot), the telepath's pulsing bubble, and the rigs that pose a unit's weapons.
#include <memory>
#include <vector>

#include "CombatFixture.h"
#include "combat/AkimboController.h"
#include "combat/BowController.h"
#include "combat/BulletController.h"
#include "combat/ShieldController.h"
#include "combat/SpyTurretController.h"
#include "combat/TelepathShieldController.h"
#include "engine/kernel/Find.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "squad/UnitStats.h"
#include "squad/UnitsManager.h"

using namespace game;
using combattest::CombatTest;
using TurretState = SpyTurretController::State;

namespace {

// Tests a spy's turret, the telepath's and the squad's bubbles, and the weapon rigs, on small
// templates and objects made here. The turret fixture registers the bullet, then the stats that
// point at it, then the turret that names those stats, so the order matters. Its tests move the
// spy or an enemy and step enough frames for the turret's timed checks to act. The bubble tests
// step through a pulse or a fade, while the rig tests call the update by hand, so no frame passes
// between setting a target and checking the pose.
class SpyTurretTest : public CombatTest {
 protected:
  void SetUp() override {
    MakeFight();
    auto stats = std::make_unique<UnitStats>();
    stats->shootRange = 6.0f;
    stats->initialShootRate = 2.0f;
    stats->shootRateInflation = 0.5f;
    Template("T_TURRET_SHOT", {{"name", "Shot"},
                               {"tag", "Bullet"},
                               {"layer", 7},
                               {"components",
                                {{{"type", "BulletController"}, {"enabled", false}},  // stays where it was fired, to be counted
                                 {{"type", "SphereCollider"}, {"radius", 0.05}},
                                 {{"type", "Rigidbody"}}}}});
    stats->bulletPrefab = world().templates()["T_TURRET_SHOT"]->GetComponent<BulletController>();
    // Ownership moves to the asset table here, so stats is empty from this line on.
    world().assets()["T_SPY_STATS"] = std::move(stats);
    // Each ref is tied to the child with the same id. The gun starts at scale 0, folded away until
    // the turret unfolds.
    Template("T_TURRET",
             {{"name", "Turret"},
              {"components",
               {{{"type", "SpyTurretController"},
                 {"targets", squadtest::kEnemyMask},
                 {"signalCheckFrequency", 0.25},
                 {"targetAcquisitionFrequency", 0.1},
                 {"deactivationRange", 5.0},
                 {"destroyRange", 10.0},
                 {"stats", {{"asset", "T_SPY_STATS"}}},
                 {"suitcase", {{"ref", "case"}}},
                 {"topPivot", {{"ref", "lid"}}},
                 {"turret", {{"ref", "gun"}}},
                 {"bodyPivot", {{"ref", "head"}}},
                 {"canon", {{"ref", "canon"}}}},
                {{"type", "AudioSource"}}}},
              {"children",
               {{{"name", "Suitcase"}, {"id", "case"}, {"children", {{{"name", "Lid"}, {"id", "lid"}}}}},
                {{"name", "Gun"},
                 {"id", "gun"},
                 {"scale", {0, 0, 0}},
                 {"children",
                  {{{"name", "Head"},
                    {"id", "head"},
                    {"children", {{{"name", "Canon"}, {"id", "canon"}, {"position", {0, 0.5, 0.3}}}}}}}}}}}});
    spy = hero;
    spy->unitLevel = 2;
    squad->shootRateLevel = 1;
    turret = engine::InstantiateComponent(*world().templates()["T_TURRET"]->GetComponent<SpyTurretController>(),
                                          glm::vec3(0, 0, 2), engine::Quat::Identity());
    // Set before the turret is started, since its distance checks and its fire rate depend on the
    // spy.
    turret->spyController = spy;
    turret->OnSuitcaseLost.Add([this] { ++lost; }, turret);
  }
  // The turret stands at z 2, so z is the spy's distance from it. Twenty frames are a third of a
  // second, longer than the 0.25 between signal checks.
  void MoveSpy(float z) {
    spy->transform().SetPosition(glm::vec3(0, 0, 2 + z));
    Frames(20);
  }
  // Counts inactive bullets too; fired ones stay in the scene, so the number only grows.
  static size_t Shots() { return engine::FindObjectsOfType<BulletController>(true).size(); }

  UnitController* spy = nullptr;
  SpyTurretController* turret = nullptr;
  int lost = 0;
};

TEST_F(SpyTurretTest, ItOpensUnfoldsAndScansAtTheSpysRate) {
  turret->OpenSuitcase();
  Frames(30);
  EXPECT_FALSE(turret->initialized) << "still unfolding";
  // Seventy frames in all since the opening, enough for the unfolding to end.
  Frames(40);
  EXPECT_TRUE(turret->initialized);
  EXPECT_EQ(turret->CurrentState(), TurretState::Scanning);
  EXPECT_FALSE(turret->suitcase->activeSelf());
  // The squad's level 1 and the spy's level 2 add up: 2 + 0.5 * 3 = 3.5 shots a second.
  EXPECT_FLOAT_EQ(turret->shootRate, 2.0f + 0.5f * (1 + 2));
  EXPECT_EQ(Shots(), 0u) << "nothing to shoot at";
}

TEST_F(SpyTurretTest, TheDistanceToTheSpyDecidesBetweenScanningResting_AndPackingUp) {
  // Starts the turret's work directly, without waiting for the unfolding.
  turret->Initialize();
  EnemyController* enemy = Enemy(glm::vec3(0, 0, 20));  // out of reach for now
  // 7 lies between the deactivation range of 5 and the destroy range of 10.
  MoveSpy(7.0f);
  EXPECT_EQ(turret->CurrentState(), TurretState::Deactivated);
  EXPECT_TRUE(turret->IsInvoking("CheckSignal")) << "it keeps listening for its spy";
  EXPECT_FALSE(turret->IsInvoking("AcquireTarget"));
  // Now 3 from the turret, well inside its shooting range of 6.
  enemy->transform().SetPosition(glm::vec3(0, 0, 5));
  Frames(20);
  EXPECT_EQ(turret->CurrentState(), TurretState::Deactivated) << "no search while resting";
  MoveSpy(1.0f);
  EXPECT_EQ(turret->CurrentState(), TurretState::Aiming) << "scans again at once and finds the enemy";
  EXPECT_EQ(turret->CurrentTarget(), enemy);
  // Beyond the destroy range, but the turret has a target and so keeps working.
  MoveSpy(12.0f);
  EXPECT_TRUE(turret->object().activeSelf()) << "an aiming turret does not check its spy";
  enemy->transform().SetPosition(glm::vec3(0, 0, 30));
  // The next shot comes due within 0.29 seconds and a signal check about 0.25 after that, so one
  // second covers losing the target and packing up.
  Frames(60);
  EXPECT_EQ(lost, 1);
  EXPECT_TRUE(world().templates().count("T_TURRET"));
  EXPECT_TRUE(engine::FindObjectsOfType<SpyTurretController>().empty());
}

TEST_F(SpyTurretTest, ItFiresOneBulletPerDueShotAndDropsATargetThatLeftOnlyWhenTheShotIsDue) {
  turret->Initialize();
  EnemyController* enemy = Enemy(glm::vec3(0, 0, 5));
  Frames(2);
  ASSERT_EQ(turret->CurrentState(), TurretState::Aiming);
  // A first shot may already be out, so the later ones are counted from here.
  const size_t before = Shots();
  Frames(60);
  // At 3.5 shots a second one falls due every 0.286 seconds: three fit into the second, and a
  // fourth would need 1.14.
  EXPECT_EQ(Shots() - before, 3u);
  enemy->transform().SetPosition(glm::vec3(0, 0, 12));
  Frames(1);
  EXPECT_EQ(turret->CurrentState(), TurretState::Aiming) << "kept until the next due shot";
  const size_t beforeLast = Shots();
  // A third of a second is just longer than one shot interval, so one shot falls due, and it is
  // fired before the target is dropped.
  Frames(20);
  EXPECT_EQ(turret->CurrentState(), TurretState::Scanning);
  EXPECT_EQ(Shots() - beforeLast, 1u) << "one last shot along the old bearing";
}

class TelepathBubbleTest : public CombatTest {};

TEST_F(TelepathBubbleTest, ItPulsesAtTheSquadsSizeAndRestsBetweenPulses) {
  MakeFight();
  Squad(UnitTemplate("Rifle", {{"isHero", true}}), {UnitTemplate("Rifle"), UnitTemplate("Rifle")});
  engine::Object* bubble = engine::Object::Create("Telepath");
  engine::Object* look = engine::Object::Create("Look", bubble);
  auto* shield = bubble->AddComponent<TelepathShieldController>();
  EXPECT_FALSE(bubble->activeSelf()) << "hidden until activated";
  squad->telepathShield = shield;
  squad->UseTelepathShield();
  EXPECT_FLOAT_EQ(shield->frequency, 0.05f * 1.2f);
  Frames(60);
  EXPECT_NEAR(bubble->transform().localScale().x, TelepathShieldController::PulseScale(3), 1e-4f);
  EXPECT_TRUE(look->activeSelf());
  Frames(60 * 5);
  EXPECT_FALSE(look->activeSelf()) << "shrunk away after the hold";
  // The pause is one over the frequency: 1 / 0.06 is about 16.7 seconds. One second short of it
  // the bubble still rests, and two seconds later it shows again.
  const float pause = 1.0f / (0.05f * 1.2f);
  Frames(static_cast<int>((pause - 1.0f) * 60));
  EXPECT_FALSE(look->activeSelf()) << "still resting";
  Frames(2 * 60);
  EXPECT_TRUE(look->activeSelf()) << "the next pulse";
  EXPECT_FLOAT_EQ(TelepathShieldController::PulseScale(10), 0.5f);
}

class SquadShieldTest : public CombatTest {};

TEST_F(SquadShieldTest, TheBubbleCoversTheSquadAndFadesOutAsItGrowsToTwiceItsSize) {
  MakeFight();
  Squad(UnitTemplate("Rifle", {{"isHero", true}}), {UnitTemplate("Rifle")});
  squad->units[1]->transform().SetPosition(glm::vec3(4, 0, 2));
  engine::Object* bubble = engine::Object::Create("Bubble");
  auto* look = bubble->AddComponent<engine::MeshRenderer>();
  look->SetSharedMaterial(engine::Material::Create("Standard"));
  // Off until the renderer and target scale are set, so the controller wakes with both.
  bubble->SetActive(false);
  auto* shield = bubble->AddComponent<ShieldController>();
  shield->meshRenderer = look;
  shield->targetScale = glm::vec3(0.5f);
  bubble->SetActive(true);
  const auto opacity = [&] { return look->material()->GetFloat("_Globalopacity"); };
  Frames(1);
  EXPECT_FLOAT_EQ(opacity(), 0.0f) << "hidden at twice its size";
  // Halfway between the target 0.5 and its double 1.0, so the opacity is (1.0 - 0.75) / 0.5 = 0.5.
  bubble->transform().SetLocalScale(glm::vec3(0.75f));
  Frames(1);
  EXPECT_NEAR(opacity(), 0.5f, 1e-5f);
  shield->PopOut();
  Frames(40);
  EXPECT_NEAR(opacity(), 1.0f, 1e-4f);
  // The bubble sits at the middle of the box around the units' positions. With units at (0, 0, 0)
  // and (4, 0, 2) that would be (2, 0, 1).
  const glm::vec3 a = squad->units[0]->transform().position(), b = squad->units[1]->transform().position();
  EXPECT_NEAR(glm::distance(bubble->transform().position(), (glm::min(a, b) + glm::max(a, b)) * 0.5f), 0.0f, 1e-4f);
}

class RigTest : public CombatTest {
 protected:
  // Places the object in world space after parenting it, so the parent does not shift the given
  // point.
  engine::Object* At(const char* name, const glm::vec3& at, engine::Object* parent = nullptr) {
    engine::Object* o = engine::Object::Create(name, parent);
    o->transform().SetPosition(at);
    return o;
  }
  engine::Object* Target(const glm::vec3& at) { return &Enemy(at)->object(); }
};

TEST_F(RigTest, TwoGunsShareTwoTargetsByShoulderOrTakeTheOneTarget) {
  MakeFight();
  engine::Object* rigObject = engine::Object::Create("Rig");
  auto* rig = rigObject->AddComponent<AkimboController>();
  rig->unit = hero;
  hero->lookAtSpeed = 1e6f;  // the guns reach their aim in one frame
  rig->leftShoulder = At("LeftShoulder", glm::vec3(-0.3f, 1.4f, 0), rigObject);
  rig->rightShoulder = At("RightShoulder", glm::vec3(0.3f, 1.4f, 0), rigObject);
  rig->leftGun = At("LeftGun", glm::vec3(-0.3f, 1.4f, 0.5f), rigObject);
  rig->rightGun = At("RightGun", glm::vec3(0.3f, 1.4f, 0.5f), rigObject);
  rig->radius = 0.5f;
  engine::Object* onTheRight = Target(glm::vec3(4, 0, 3));
  engine::Object* onTheLeft = Target(glm::vec3(-5, 0, 4));
  // Where a gun should be: on the line from its shoulder to the middle of the target's capsule,
  // 0.5 out. That 0.5 must match the rig's radius.
  const auto aimOf = [&](const engine::Ref<engine::Object>& shoulder, const engine::Object* target) {
    const glm::vec3 s = shoulder->transform().position();
    return s + glm::normalize(target->GetComponent<engine::CapsuleCollider>()->bounds().center - s) * 0.5f;
  };
  const auto near = [](const glm::vec3& a, const glm::vec3& b) { return glm::distance(a, b) < 1e-3f; };

  // The nearest target is on the right: the right shoulder is nearer to it, so the right gun takes it.
  hero->nearestVisibleTarget = onTheRight;
  hero->secondNearestVisibleTarget = onTheLeft;
  rig->OnUpdate();
  EXPECT_TRUE(near(rig->rightGun->transform().position(), aimOf(rig->rightShoulder, onTheRight)));
  EXPECT_TRUE(near(rig->leftGun->transform().position(), aimOf(rig->leftShoulder, onTheLeft)));

  // The left gun must now swing across to the target on the right.
  hero->secondNearestVisibleTarget = nullptr;
  rig->OnUpdate();
  EXPECT_TRUE(near(rig->leftGun->transform().position(), aimOf(rig->leftShoulder, onTheRight)));
  EXPECT_TRUE(near(rig->rightGun->transform().position(), aimOf(rig->rightShoulder, onTheRight)));

  hero->nearestVisibleTarget = nullptr;
  rig->OnUpdate();
  // At rest ahead of the shoulders, spread sideways by armSpace.
  EXPECT_TRUE(near(rig->leftGun->transform().position(), glm::vec3(-0.4f, 1.4f, 0.5f)));
  // 0.3 to the shoulder plus 0.1 of spread gives 0.4; ahead, the gun is out by the radius of 0.5.
  EXPECT_TRUE(near(rig->rightGun->transform().position(), glm::vec3(0.4f, 1.4f, 0.5f)));
}

TEST_F(RigTest, ABowShowsItsArrowOnlyWhileItsUnitAims) {
  MakeFight();
  engine::Object* bowObject = engine::Object::Create("Bow");
  auto* bow = bowObject->AddComponent<BowController>();
  bow->bowman = hero;
  bow->restingRope = engine::Object::Create("Resting", bowObject);
  bow->tightRope = engine::Object::Create("Tight", bowObject);
  bow->arrow = engine::Object::Create("Arrow", bowObject);
  // Aiming comes first, so the second pass also proves that everything is switched back.
  for (const bool aiming : {true, false}) {
    hero->currentState = aiming ? UnitController::State::Aiming : UnitController::State::Resting;
    bow->OnUpdate();
    EXPECT_EQ(bow->arrow->activeSelf(), aiming);
    EXPECT_EQ(bow->tightRope->activeSelf(), aiming);
    EXPECT_EQ(bow->restingRope->activeSelf(), !aiming);
  }
}

}  // namespace
