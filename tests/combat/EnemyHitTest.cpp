// What happens to an enemy from the outside: its health under hits and its one death (counted once, off its
// roster and off the squad's candidates, gone 2.9 s later, with its rewards and its corpse), pushes, speed
// effects and damage over time.
#include "CombatFixture.h"
#include "combat/BulletController.h"
#include "combat/EnemiesManager.h"
#include "economy/BattlePassManager.h"
#include "engine/kernel/Find.h"
#include "engine/media/Material.h"
#include "engine/media/SkinnedMeshRenderer.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "shop/PiggyBankManager.h"

using namespace game;
using squadtest::SquadTest;

namespace {

// Builds on SquadTest, not CombatTest, so its enemies come from Enemy() and a squad exists just
// where a test asks for one. Damage arrives as real bullets through Shoot() or as direct GetHit
// calls, and the roster's count shows whether the death was registered.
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
    // The manager goes on after the enemy has joined its group, so it finds the finished
    // hierarchy. `manager` is null until this runs.
    manager = roster->AddComponent<EnemiesManager>();
    return enemy;
  }
  // Builds a bullet by hand. No rotation is given, so it flies along +z, where the tests put the
  // enemy; at 20 m/s it covers the 2 m to an enemy at z = 4 in about 0.1 s, well within its 10 m
  // of travel.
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
  // A reach of 10 m covers the enemy 4 m away, so it becomes one of the squad's targets; the list
  // must hold it first for its removal to mean something.
  all[0]->shootRange = 10.0f;
  EnemyController* enemy = RosteredEnemy(glm::vec3(0, 0, 4), 30.0f);
  // A reference that turns false when the object is destroyed, so the end of the corpse can be
  // checked without touching a dead pointer.
  engine::Ref<EnemyController> alive(enemy);
  Frames(1);
  ASSERT_EQ(manager->currentEnemiesAmount, 1);
  ASSERT_EQ(squad->squadTargets.size(), 1u);
  // The counter is static and may hold kills from earlier tests, so it is compared with its value
  // here.
  const int kills = PiggyBankManager::killCount;
  // Asleep while the volley lands, so that no think of its own comes between the hits and the check.
  enemy->isEnabled = false;
  Shoot(glm::vec3(-0.15f, 1, 2), 20.0f);
  // The bullets fly side by side and arrive together. Their damage of 20 + 20 exceeds the 30
  // points of health, so without the clamp the result would be -10.
  Shoot(glm::vec3(0.15f, 1, 2), 20.0f);
  // One frame now lasts as long as one physics step, so the loop below looks at the enemy after
  // each step.
  world().SetFrameSeconds(0.02);
  for (int frame = 0; frame < 30 && enemy->currentHealthPoints > 0.0f; ++frame) Frames(1);
  EXPECT_FLOAT_EQ(enemy->currentHealthPoints, 0.0f) << "clamped at 0";
  EXPECT_NE(enemy->CurrentState(), EnemyController::State::Dead) << "a hit never kills by itself";
  enemy->Enable();
  // 15 frames of 0.02 s are 0.3 s, enough for one think at the 0.2 s interval. Stopping in the
  // frame of the death lets the next checks see the squad's targets and the roster at that very
  // moment.
  for (int frame = 0; frame < 15 && enemy->CurrentState() != EnemyController::State::Dead; ++frame) Frames(1);
  ASSERT_EQ(enemy->CurrentState(), EnemyController::State::Dead) << "at its next 0.2-s think";
  EXPECT_TRUE(squad->squadTargets.empty()) << "no unit aims at a corpse, not even in the frame it died";
  EXPECT_EQ(Int("EnemiesKilled"), 1);
  EXPECT_EQ(PiggyBankManager::killCount, kills + 1);
  EXPECT_EQ(manager->currentEnemiesAmount, 0) << "off its roster once";
  EXPECT_TRUE(manager->AllEnemies().empty());
  EXPECT_FALSE(enemy->capsuleCollider->enabled());
  // 50 frames make 1 s and the later 110 another 2.2 s, so the two looks at the corpse, at 1 s and
  // 3.2 s, lie on either side of its 2.9 s. The kill count is read again to show that lying dead
  // adds nothing.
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
  // A second hit on empty health must leave it at 0.
  enemy->GetHit(5.0f);
  EXPECT_FLOAT_EQ(enemy->currentHealthPoints, 0.0f);
  // IsDead() already answers true here although the Dead state has not been entered; the roster
  // lets go of the enemy on the state, not on the health.
  EXPECT_TRUE(enemy->IsDead());
  // Half a second would hold two thinks of an enabled enemy, so an unchanged roster shows that a
  // disabled one does not die.
  Frames(30);
  EXPECT_EQ(manager->currentEnemiesAmount, 1);
  enemy->Enable();
  Frames(15);
  EXPECT_EQ(enemy->CurrentState(), EnemyController::State::Dead);
  EXPECT_EQ(manager->currentEnemiesAmount, 0);
}

}  // namespace

namespace {

// Here the effects on an enemy are called directly: pushes, slows, damage over time and death.
// Target() supplies a soldier whose own thinking is cancelled, so a change of position, speed or
// health comes from the effect under test, and a death happens when the test calls Think().
class EnemyStatusTest : public combattest::CombatTest {
 protected:
  void SetUp() override { MakeFight(); }
  // A soldier that has noticed the squad but thinks no more, so only what is done to it moves it.
  EnemyController* Target(const glm::vec3& at, engine::Json fields = engine::Json::object()) {
    EnemyController* enemy = Soldier("Normal", at, fields);
    // The frame lets the soldier start; its repeating think is cancelled after that, once it has
    // been scheduled.
    Frames(1);
    enemy->CancelInvoke("Be");
    // A push needs a target: without one KnockBack does nothing, as the wall test shows.
    enemy->currentTarget = &rally->object();
    return enemy;
  }
};

TEST_F(EnemyStatusTest, APushStopsATenthShortOfAWallAndAnAlertKeepsTheWallsInItsWay) {
  EnemyController* enemy = Target(glm::vec3(0, 0, 3), {{"visualObstacles", 1 << squadtest::kObstacles}});
  Wall(glm::vec3(0, 1, 5.5f), glm::vec3(4, 2, 1));  // its near face 2 m behind the enemy
  engine::Object* roster = engine::Object::Create("Enemies");
  enemy->object().SetParent(engine::Object::Create("Group_0", roster));
  auto* manager = roster->AddComponent<EnemiesManager>();
  Frames(1);
  // The alert adds the targets' layers to the mask that also stops a push. It comes before the
  // push on purpose: if it replaced the mask and did not extend it, the wall would drop out and
  // the enemy would slide through.
  manager->TriggerEnemies();
  EXPECT_EQ(enemy->visualObstacles, (1 << squadtest::kObstacles) | enemy->targets);
  enemy->KnockBack(5.0f);  // away from the rally point at the origin: toward the wall
  EXPECT_FALSE(enemy->agent->enabled()) << "the push takes over from the agent";
  Frames(40);
  // Unhindered, the push would end at z = 3 + 5 = 8. The wall's near face is at 5.5 - 0.5 = 5, and
  // the enemy stops 0.1 short of it, at 4.9.
  EXPECT_NEAR(enemy->transform().position().z, 3.0f + 2.0f - 0.1f, 1e-3f);
  EXPECT_TRUE(enemy->agent->enabled()) << "it recovers when the push ends";

  EnemyController* dormant = Target(glm::vec3(4, 0, 0));
  // Target() gives each soldier a target, so it is taken away again to get one that has noticed
  // nothing.
  dormant->currentTarget.Reset();
  dormant->KnockBack(3.0f, glm::vec3(0, 0, 0));
  Frames(40);
  EXPECT_EQ(dormant->transform().position(), glm::vec3(4, 0, 0)) << "no target, no push";
  EXPECT_TRUE(dormant->agent->enabled());
}

TEST_F(EnemyStatusTest, SlowAndShockTweenTheSpeedAndEndAtTheChaseSpeedWhateverTheState) {
  EnemyController* enemy = Target(glm::vec3(0, 0, 20), {{"chaseSpeed", 4.0}});
  engine::NavMeshAgent& legs = *enemy->agent;
  world().SetFrameSeconds(0.05);
  enemy->SlowDown(0.5f);  // to 2 over 1 s
  // 4 frames of 0.05 s are 0.2 s into the slow, so the speed is on its way from 4 to 2. The 18
  // after them bring it to 1.1 s, just past the end, where the chase speed returns.
  Frames(4);
  EXPECT_LT(legs.speed, 4.0f);
  EXPECT_GT(legs.speed, 2.0f);
  Frames(18);
  EXPECT_FLOAT_EQ(legs.speed, 4.0f) << "back to the chase speed";
  // The stun sets the speed to 0, so the jump to 4 below can come from the shock alone.
  enemy->SetCurrentState(EnemyController::State::Stunned);
  EXPECT_FLOAT_EQ(legs.speed, 0.0f);
  enemy->Shock(0.5f);  // to 0 over 0.5 s
  EXPECT_FLOAT_EQ(legs.speed, 4.0f) << "a shock starts from the chase speed";
  Frames(5);
  // After 0.25 s, half of the shock, an even fall would still be at 2; being under 0.5 already,
  // the speed drops fastest at the start.
  EXPECT_LT(legs.speed, 0.5f);
  Frames(6);
  // 11 frames are 0.55 s, past the shock's 0.5 s. The state is still Stunned, yet the speed goes
  // back to the chase speed and not to 0.
  EXPECT_FLOAT_EQ(legs.speed, 4.0f) << "even a stunned enemy walks again";
}

TEST_F(EnemyStatusTest, PoisonAndBurnHitAtOnceAndThenAtTheirRateUntilTheyRunOut) {
  world().SetFrameSeconds(1.0 / 80.0);
  EnemyController* poisoned = Target(glm::vec3(0, 0, 20), {{"maxHealthPointsPerLevel", {100}}});
  poisoned->Poison(1.0f);
  EXPECT_FLOAT_EQ(poisoned->currentHealthPoints, 99.0f) << "the first hit comes at once";
  // 4 s is well past the last hit at 2 s, so a poison that failed to stop would show: 100 - 3 hits
  // of 1 = 97.
  Frames(80 * 4);
  EXPECT_FLOAT_EQ(poisoned->currentHealthPoints, 97.0f) << "at 0, 1 and 2 s";

  EnemyController* burnt = Target(glm::vec3(3, 0, 20), {{"maxHealthPointsPerLevel", {100}}});
  burnt->Burn(2.0f);
  // A second burn runs alongside the first and does not replace it: 2 * 120 * 0.2 = 48 points,
  // leaving about 52. The tolerance of 0.45 allows for two hits more or less.
  burnt->Burn(2.0f);
  Frames(80 * 7);
  EXPECT_NEAR(burnt->currentHealthPoints, 100.0f - 2 * 120 * 0.2f, 0.45f) << "two burns of 120 hits of 0.2";
}

TEST_F(EnemyStatusTest, ADeathCountsForTheModeDropsItsRewardsAndLeavesACorpse) {
  struct Case {
    GameMode mode;
    const char* kind;
    const char* killedKey;
  };
  for (const Case& c : {Case{GameMode::Normal, "Normal", "EnemiesKilled"},
                        Case{GameMode::Endless, "Big", "EndlessEnemiesKilled"}}) {
    SCOPED_TRACE(c.killedKey);
    // The mode picks the kill counter and how much of the corpse is recoloured, so it is set
    // before the enemy is made.
    GameManager::gameMode = c.mode;
    Template("T_COIN", {{"name", "Coin"}, {"components", {{{"type", "CollectibleController"}}}}});
    Template("T_HEAL", {{"name", "Heal"},
                        {"components", {{{"type", "CollectibleController"}, {"collectibleType", "Heal"}}}}});
    Template("T_GEM", {{"name", "Gem"},
                       {"components", {{{"type", "CollectibleController"}, {"collectibleType", "gem"}}}}});
    auto dead = engine::Material::Create("Toon");
    engine::Object* room = engine::Object::Create("Room");
    // A new season pass for each case, destroyed at its end, so that one is there to receive the
    // point; its progress may not start at 0, hence the comparison with the value read here.
    auto* pass = engine::Object::Create("Pass")->AddComponent<BattlePassManager>();
    const int progress = pass->progress;
    // A heal rate of 100 takes chance out of the test, and the three prefabs carry different
    // collectible types so that the pickups can be told apart afterwards.
    EnemyController* enemy = Target(glm::vec3(0, 0, 20), {{"enemyType", c.kind},
                                                          {"currencyReward", 3},
                                                          {"healDropRate", 100},
                                                          {"skinMaterialIndex", 1},
                                                          {"coinPrefab", {{"template", "T_COIN"}}},
                                                          {"healPrefab", {{"template", "T_HEAL"}}},
                                                          {"gemPrefab", {{"template", "T_GEM"}}}});
    // The room is the root above the group, so a prop that leaves the body for the top of the
    // hierarchy must end up directly under it.
    enemy->object().SetParent(engine::Object::Create("Group_0", room));
    enemy->deadMaterial = dead.get();
    auto* skin = enemy->object().child(0)->AddComponent<engine::SkinnedMeshRenderer>();
    auto alive = engine::Material::Create("Toon");
    // Both slots start with the living look. The slot of skinMaterialIndex, here 1, turns dead in
    // both modes; slot 0 tells whether the whole body was recoloured.
    skin->SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>>{alive, alive});
    enemy->skinnedMeshRenderer = skin;
    engine::Object* helmet = engine::Object::Create("Helmet", &enemy->object().child(0)->transform().object());
    auto* box = helmet->AddComponent<engine::BoxCollider>();
    auto* mesh = helmet->AddComponent<engine::MeshCollider>();
    // The helmet starts with its box collider on and its mesh collider off; the death swaps the
    // two.
    mesh->SetEnabled(false);
    auto* fall = helmet->AddComponent<engine::Rigidbody>();
    enemy->accessories = {helmet};
    engine::Object* shot = engine::Object::Create("Shot");
    enemy->activeBullets = {shot};
    engine::Ref<engine::Object> shotRef(shot);

    enemy->currentHealthPoints = 0.0f;
    // Health is set to 0 by hand, so this single think carries out the whole death; the frame
    // after it lets delayed work, such as destroying the shot, finish.
    enemy->Think();
    Frames(1);
    EXPECT_EQ(Int(c.killedKey), 1);
    EXPECT_EQ(pass->progress, progress + 1) << "one season-pass point";
    int coins = 0, heals = 0, gems = 0;
    for (CollectibleController* pickup : engine::FindObjectsOfType<CollectibleController>()) {
      coins += pickup->type == CollectibleType::Coin;
      heals += pickup->type == CollectibleType::Heal;
      gems += pickup->type == CollectibleType::gem;
      // Destroyed as soon as it is counted, so that the next case does not find this one's
      // pickups.
      engine::DestroyImmediate(&pickup->object());
    }
    EXPECT_EQ(coins, 3);
    EXPECT_EQ(heals, 1) << "a 100 % heal rate";
    EXPECT_EQ(gems, 0) << "no gem chance without the hero's perks";
    const std::vector<engine::Material*> look = skin->sharedMaterials();
    EXPECT_EQ(look[1], dead.get());
    EXPECT_EQ(look[0] == dead.get(), c.mode == GameMode::Normal) << "only a Normal corpse is recoloured whole";
    EXPECT_FALSE(box->enabled());
    EXPECT_TRUE(mesh->enabled());
    EXPECT_FALSE(fall->isKinematic) << "the prop falls";
    EXPECT_EQ(helmet->parent(), room) << "off the body, at the top of its hierarchy";
    EXPECT_FALSE(shotRef) << "its shots go with it";
    engine::DestroyImmediate(&pass->object());
  }
}

// One manager sees three kills in a row, so the expected numbers add up from row to row and the
// order of the cases matters.
TEST_F(EnemyStatusTest, AKillCountsForTheAchievementsOfItsModeAndKind) {
  const std::vector<std::string> ids = {"ENEMIES_KILLED_ALLTIME", "ENEMIES_KILLED_ENDLESS", "GRENADE_ENEMIES_KILLED",
                                        "ENEMIES_KILLED_SOLORUN_ALLTIME"};
  AchievementsManager* achievements = Achievements(ids);
  struct Case {
    GameMode mode;
    const char* kind;
    std::vector<int> progress;  // of `ids`, after the kill
  };
  // The Endless kill raises the all-time and Endless entries, from {1, 0, 0, 0} to {2, 1, 0, 0}.
  // The SoloRun grenadier raises all-time, its kind and SoloRun, giving {3, 1, 1, 1}, and leaves
  // the Endless entry at 1.
  const Case cases[] = {{GameMode::Normal, "Normal", {1, 0, 0, 0}},
                        {GameMode::Endless, "Big", {2, 1, 0, 0}},
                        {GameMode::SoloRun, "Grenade", {3, 1, 1, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    GameManager::gameMode = c.mode;
    EnemyController* enemy = Target(glm::vec3(0, 0, 20), {{"enemyType", c.kind}});
    enemy->currentHealthPoints = 0.0f;
    enemy->Think();
    // The second think meets an enemy that is already dead and must not count it again.
    enemy->Think();
    Frames(1);
    std::vector<int> progress;
    // Progress() gives -1 for an id the manager does not hold, so a missing achievement fails the
    // comparison and does not pass as 0.
    for (const std::string& id : ids) progress.push_back(Progress(*achievements, id));
    EXPECT_EQ(progress, c.progress);
  }
}

}  // namespace
