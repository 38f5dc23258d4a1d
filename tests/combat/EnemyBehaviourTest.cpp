// An enemy soldier's own behaviour: its scaling and tint at start-up, the decisions of its think, its group
// alert and its shots.
#include "CombatFixture.h"
#include "combat/BulletController.h"
#include "combat/EnemiesManager.h"
#include "engine/kernel/Find.h"
#include "engine/media/Material.h"
#include "engine/media/SkinnedMeshRenderer.h"

using namespace game;
using combattest::CombatTest;
using State = EnemyController::State;

namespace {

// Tests drive a soldier's decisions in one of two ways. Either frames run and it thinks by itself
// through the repeating "Be" call, or its own thinking is kept out of the way and Think() is
// called by hand, so that exactly one decision is measured. There is no SetUp, so a test calls
// MakeFight before it makes a soldier.
class EnemyBehaviourTest : public CombatTest {
 protected:
  // A soldier of `kind` that noticed the squad: chasing the rally point.
  EnemyController* Chaser(const std::string& kind, float distance, engine::Json fields = engine::Json::object()) {
    EnemyController* enemy = Soldier(kind, glm::vec3(0, 0, distance), fields);
    Frames(1);
    enemy->currentTarget = &rally->object();
    enemy->SetCurrentState(State::Chasing);
    return enemy;
  }
};

TEST_F(EnemyBehaviourTest, HealthAndContactDamageFollowTheCumulativeLevelInNormalModeOnly) {
  struct Case {
    GameMode mode;
    int level;
    float health, damage;
  };
  // The level is an index into the lists, and each level past the last entry adds the linear
  // bonus. Level 5 is three past index 2, so health is 42 + 3 * 6 = 60 and damage 14 + 3 * 2 = 20.
  const Case cases[] = {
      {GameMode::Normal, 0, 30, 10},
      {GameMode::Normal, 2, 42, 14},
      {GameMode::Normal, 3, 42 + 6, 14 + 2},      // one past the end of the lists
      {GameMode::Normal, 5, 42 + 3 * 6, 14 + 3 * 2},
      {GameMode::Endless, 5, 30, 10},             // other modes take the first entries
      {GameMode::SoloRun, 2, 30, 10},
  };
  MakeFight();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + (c.mode == GameMode::Normal ? " Normal" : " other"));
    // Mode and level have to be set before the soldier starts, since its numbers are worked out at
    // start-up, during the frame below.
    GameManager::gameMode = c.mode;
    SetLevel(c.level);
    EnemyController* enemy = Soldier("Normal", glm::vec3(0, 0, 20),
                                     {{"maxHealthPointsPerLevel", {30, 36, 42}},
                                      {"linearScalingBonusHealthPointsPerLevel", 6},
                                      {"damagePerLevel", {10, 12, 14}},
                                      {"linearScalingBonusDamagePerLevel", 2}});
    Frames(1);
    EXPECT_FLOAT_EQ(enemy->maxHealthPoints, c.health);
    EXPECT_FLOAT_EQ(enemy->currentHealthPoints, c.health) << "starts full";
    EXPECT_FLOAT_EQ(enemy->damage, c.damage);
  }
}

TEST_F(EnemyBehaviourTest, WithoutPrestigeEachEnemyTintsItsOwnCopyRedTheGrenadierItsSecondSlot) {
  MakeFight();
  auto* shared = engine::Object::Create("Look")->AddComponent<engine::SkinnedMeshRenderer>();
  std::vector<engine::Material*> looks;
  for (const std::string kind : {"Normal", "Grenade"}) {
    EnemyController* enemy = Soldier(kind, glm::vec3(0, 0, 20));
    auto* skin = enemy->object().child(0)->AddComponent<engine::SkinnedMeshRenderer>();
    auto base = engine::Material::Create("Toon");
    base->SetColor("_Color", glm::vec4(0, 1, 0, 1));
    // The same material fills both slots and also sits on a second renderer, so tinting it in
    // place would turn the other slot and `base` red as well.
    skin->SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>>{base, base});
    shared->SetSharedMaterial(base);
    enemy->skinnedMeshRenderer = skin;
    // The renderer is assigned before this frame because the tint is applied at start-up.
    Frames(1);
    // The Grenade kind is tinted in slot 1 and the Normal kind in slot 0; the remaining slot must
    // stay green.
    const size_t slot = kind == "Grenade" ? 1 : 0;
    engine::Material* tinted = skin->sharedMaterials()[slot];
    EXPECT_EQ(tinted->GetColor("_Color"), glm::vec4(1, 0, 0, 1)) << kind;
    EXPECT_EQ(tinted->GetColor("_ColorDim"), glm::vec4(0.5f, 0, 0, 1)) << kind;
    EXPECT_EQ(skin->sharedMaterials()[1 - slot]->GetColor("_Color"), glm::vec4(0, 1, 0, 1)) << kind;
    EXPECT_EQ(base->GetColor("_Color"), glm::vec4(0, 1, 0, 1)) << "the shared material is left alone";
  }
}

TEST_F(EnemyBehaviourTest, ANoticingEnemyChasesAlertsItsWholeGroupAndAGunnerInRangeAimsAndFires) {
  MakeFight();
  EnemyShotTemplate("T_SHOT");
  engine::Object* roster = engine::Object::Create("Enemies");
  engine::Object* group = engine::Object::Create("Group_0", roster);
  EnemyController* near = Soldier("Gun", glm::vec3(0, 0, 4), {{"shootRate", 2.0}, {"bulletPrefab", {{"template", "T_SHOT"}}}});
  EnemyController* far = Soldier("Normal", glm::vec3(30, 0, 0));
  EnemyController* farther = Soldier("Normal", glm::vec3(-40, 0, 0));
  // The stranger is left out of the group, which is what shields it from the alert.
  for (EnemyController* member : {near, far, farther}) member->object().SetParent(group);
  EnemyController* stranger = Soldier("Normal", glm::vec3(0, 0, 25));
  // Added once the group and its members are in place, so the manager finds the hierarchy
  // complete.
  roster->AddComponent<EnemiesManager>();
  Frames(1);
  for (EnemyController* enemy : {near, far, farther, stranger}) EXPECT_EQ(enemy->CurrentState(), State::Roaming);

  world().SetFrameSeconds(0.05);
  // 5 frames of 0.05 s are 0.25 s, a little more than the 0.2 s between two thinks.
  Frames(5);  // every enemy has thought at least once
  EXPECT_EQ(near->currentTarget.get(), &rally->object()) << "the rally point came within its chase range";
  EXPECT_NE(near->CurrentState(), State::Roaming);
  Frames(5);
  EXPECT_EQ(far->CurrentState(), State::Chasing) << "alerted, far beyond its own chase range";
  EXPECT_EQ(farther->CurrentState(), State::Chasing);
  EXPECT_EQ(stranger->CurrentState(), State::Roaming) << "another group hears nothing";
  // Aiming begins within 6 - 1 = 5 m of the target.
  EXPECT_EQ(near->CurrentState(), State::Aiming) << "4 m is inside the range less its margin";

  const size_t before = engine::FindObjectsOfType<BulletController>().size();
  // Stops at the first frame that has a bullet, so the shot timer checked below has had no time to
  // move on from 0. The limit is 40 frames, or 2 s.
  for (int frame = 0; frame < 40 && near->activeBullets.empty(); ++frame) Frames(1);
  ASSERT_EQ(near->activeBullets.size(), 1u);
  EXPECT_EQ(engine::FindObjectsOfType<BulletController>().size(), before + 1);
  EXPECT_FLOAT_EQ(near->timeSinceLastShoot, 0.0f);
}

// Each case puts a soldier into a state while the run is in play, changes the run and calls
// Think() once, then checks the new state and whether the target was kept.
TEST_F(EnemyBehaviourTest, TheThinkFollowsTheRunAndTheRanges) {
  struct Case {
    const char* name;
    const char* kind;
    State from;
    GameState run;
    float distance;  // from the rally point; shoot range 6, margin 1, chase range 5
    State to;
    bool keepsTarget;
  };
  // A chaser starts to aim within 6 - 1 = 5 m, and an aimer goes back to chasing beyond 6 m. At
  // 5.5 m both stay as they are, which keeps a soldier at the edge from flipping between the two.
  // The revive offer uses the same inner limit: 4.5 m leads to Aiming, 5.5 m to Roaming, with the
  // target kept in both.
  const Case cases[] = {
      {"a chaser in range aims", "Gun", State::Chasing, GameState::IN_GAME, 4.5f, State::Aiming, true},
      {"a chaser between the ranges chases", "Gun", State::Chasing, GameState::IN_GAME, 5.5f, State::Chasing,
       true},
      {"an aimer between the ranges aims on", "Gun", State::Aiming, GameState::IN_GAME, 5.5f, State::Aiming,
       true},
      {"an aimer out of range chases", "Gun", State::Aiming, GameState::IN_GAME, 7.0f, State::Chasing, true},
      {"a sniper out of range aims on", "Sniper", State::Aiming, GameState::IN_GAME, 7.0f, State::Aiming, true},
      {"a pause drops the target", "Gun", State::Chasing, GameState::PAUSED, 4.5f, State::Roaming, false},
      {"the revive offer passes through aiming", "Gun", State::Chasing, GameState::ASK_REVIVE, 4.5f,
       State::Aiming, true},
      {"the revive offer sends far chasers roaming", "Gun", State::Chasing, GameState::ASK_REVIVE, 5.5f,
       State::Roaming, true},
      {"a lost run is celebrated", "Gun", State::Chasing, GameState::GAME_OVER, 4.5f, State::Celebrating, true},
      {"a roamer notices only in play", "Normal", State::Roaming, GameState::PAUSED, 4.5f, State::Roaming,
       false},
  };
  MakeFight();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case may have left the run paused or over, so play is restored before the next
    // soldier is set up.
    run->CurrentGameState = GameState::IN_GAME;
    // Made with isEnabled off, so that the call to Think() below is the decision being measured
    // and not one made during the frame.
    EnemyController* enemy = Soldier(c.kind, glm::vec3(0, 0, c.distance), {{"isEnabled", false}});
    Frames(1);
    // Roaming is the state a soldier starts in, so those cases need no set-up and begin without a
    // target.
    if (c.from != State::Roaming) {
      enemy->currentTarget = &rally->object();
      enemy->SetCurrentState(c.from);
    }
    run->CurrentGameState = c.run;
    enemy->Think();
    EXPECT_EQ(enemy->CurrentState(), c.to);
    EXPECT_EQ(static_cast<bool>(enemy->currentTarget), c.keepsTarget);
    if (c.to == State::Celebrating) {
      EXPECT_FALSE(enemy->IsInvoking("Be")) << "it thinks no more";
    }
    engine::DestroyImmediate(&enemy->object());
  }
}

TEST_F(EnemyBehaviourTest, AStunEndsAtItsThinkAndASecondStunOnlyChangesItsLength) {
  MakeFight();
  EnemyController* enemy = Soldier("Normal", glm::vec3(0, 0, 20), {{"isEnabled", false}});
  Frames(1);
  enemy->isEnabled = true;
  // From here on it thinks when the test calls Think(), while frames still move its stun timer.
  enemy->CancelInvoke("Be");
  world().SetFrameSeconds(0.25);
  enemy->GetStunned(1.0f);
  Frames(2);
  // Two frames of 0.25 s have passed. The new length of 0.75 s is measured from the first stun, so
  // one more frame ends it; had the timer restarted, three would be needed.
  enemy->GetStunned(0.75f);
  EXPECT_FLOAT_EQ(enemy->stunnedElapsedTime, 0.5f) << "the timer runs on";
  enemy->Think();
  EXPECT_EQ(enemy->CurrentState(), State::Stunned);
  Frames(1);
  enemy->Think();
  EXPECT_EQ(enemy->CurrentState(), State::Roaming);
  EXPECT_FLOAT_EQ(enemy->stunnedElapsedTime, 0.0f);
  enemy->GetStunned(5.0f);
  // The stun has nearly 5 s left, so leaving it here can come from the empty health alone.
  enemy->currentHealthPoints = 0.0f;
  enemy->Think();
  EXPECT_EQ(enemy->CurrentState(), State::Dead) << "a stunned enemy dies at its think";
}

}  // namespace
