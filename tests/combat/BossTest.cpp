// The boss of the sample content: it walks or shoots by the squad's distance, fires one marked missile a
// cycle, and its death takes every shot in flight and clears its room 5 s later. Its arm posing too.
#include <set>

#include "CombatFixture.h"
#include "combat/AreaOfEffectDisplayer.h"
#include "combat/BulletController.h"
#include "combat/IKControl.h"
#include "combat/MechaController.h"
#include "engine/anim/Animator.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/Resources.h"
#include "engine/nav/NavFloor.h"
#include "engine/nav/NavMeshSurface.h"
#include "flow/RoomController.h"

using namespace game;
using combattest::CombatTest;
using State = MechaController::State;

namespace {

class BossTest : public CombatTest {
 protected:
  void SetUp() override { MakeFight(); }
  // The sample boss, facing the squad from `distance` metres, started.
  MechaController* Boss(float distance) {
    // The boss stands on +z and is turned by 180 degrees, so it looks back along -z to the squad
    // near the origin.
    auto* made = engine::InstantiateComponent(
        *engine::Resources::LoadTemplate("BOSS_MECHA")->GetComponent<MechaController>(),
        glm::vec3(0, 0, distance), engine::Quat::Euler(glm::vec3(0, 180, 0)));
    Frames(1);
    return made;
  }
  // A level (that builds nothing) whose current room is a boss room.
  RoomController* BossRoom() {
    Template("T_LEVEL", {{"name", "Level"}, {"components", {{{"type", "LevelController"}, {"isSandbox", true}}}}});
    auto* level = engine::Instantiate(*world().templates()["T_LEVEL"])->GetComponent<LevelController>();
    auto* room = engine::Object::Create("Room_Boss", &level->object())->AddComponent<RoomController>();
    room->roomType = RoomType::Boss;
    level->currentRoom = room;
    return room;
  }
  // The list holds plain pointers to the bullets alive at the call; ask again after each frame,
  // since a bullet may be destroyed in it.
  static std::vector<BulletController*> Bullets() { return engine::FindObjectsOfType<BulletController>(); }
};

TEST_F(BossTest, ItWalksOrShootsByTheSquadsDistanceAndStandsWhileTheRunWaits) {
  struct Case {
    const char* name;
    State from;
    GameState run;
    // The margin keeps the boss from flickering between two states. A walker stops only inside 10
    // - 2 = 8 m, a shooter walks again only beyond 10 m, and between the two each goes on as it
    // was: at 9 m both the walker and the shooter keep their state.
    float distance;  // shoot range 10, margin 2
    State to;
  };
  const Case cases[] = {
      {"far: it walks", State::Waiting, GameState::IN_GAME, 12, State::Chasing},
      {"near: it shoots", State::Waiting, GameState::IN_GAME_REVIVED, 9, State::Shooting},
      {"a walker within the margin walks on", State::Chasing, GameState::IN_GAME, 9, State::Chasing},
      {"a walker stops inside the margin", State::Chasing, GameState::IN_GAME, 7, State::Shooting},
      {"a shooter within range shoots on", State::Shooting, GameState::IN_GAME, 9, State::Shooting},
      {"a shooter out of range walks", State::Shooting, GameState::IN_GAME, 11, State::Chasing},
      {"a lost run stops the shooting", State::Shooting, GameState::GAME_OVER, 9, State::Waiting},
      {"the revive offer too, a far squad is walked to", State::Shooting, GameState::ASK_REVIVE, 11,
       State::Chasing},
      {"a pause stands it", State::Chasing, GameState::PAUSED, 12, State::Waiting},
      {"out of play it waits", State::Waiting, GameState::ASK_REVIVE, 5, State::Waiting},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Boss() runs a frame, and with the run paused the new boss neither walks nor shoots in it.
    // The starting state and the run state are then set by hand, so the single Think() below makes
    // the one decision under test.
    run->CurrentGameState = GameState::PAUSED;
    MechaController* boss = Boss(c.distance);
    boss->SetCurrentState(c.from);
    run->CurrentGameState = c.run;
    boss->Think();
    EXPECT_EQ(boss->CurrentState(), c.to);
    // The boss goes at once, not at the end of a frame, so the next case starts with no other boss
    // in the scene.
    engine::DestroyImmediate(&boss->object());
  }
  run->CurrentGameState = GameState::IN_GAME;
  MechaController* boss = Boss(12);
  ASSERT_EQ(boss->unitsTransforms.size(), 1u);
  UnitController* recruit = squad->RecruitUnitRet(*UnitTemplate("Rifle"));
  EXPECT_EQ(boss->unitsTransforms.size(), 1u) << "a recruit is aimed at from the next run start";
  // The boss collects its targets when a run starts, so this event is what adds the recruit to the
  // list. The event is static and outlives any boss: one that stayed subscribed after its end
  // would be called on a destroyed object.
  GameManager::OnGameStarted.Raise();
  EXPECT_EQ(boss->unitsTransforms.size(), 2u);
  engine::DestroyImmediate(&hero->object());
  engine::DestroyImmediate(&recruit->object());
  // The list still holds the two destroyed units here. Think() has to pass over them, and although
  // the run is in play a walker with nothing to measure to falls back to Waiting.
  boss->SetCurrentState(State::Chasing);
  boss->Think();
  EXPECT_EQ(boss->CurrentState(), State::Waiting) << "with no unit left to measure from";
  engine::DestroyImmediate(&boss->object());
  GameManager::OnGameStarted.Raise();  // reaches no boss that is gone
}

TEST_F(BossTest, EachFootfallOfItsWalkShakesTheCamera) {
  CameraController* camera = CameraRig(glm::vec3(0, 12, -8));
  // Without recovery the trauma does not fade between the step and the check, so the exact amount
  // one footfall adds can be compared.
  camera->cameraShake->recoverySpeed = 0.0f;
  MechaController* boss = Boss(40);
  boss->SetCurrentState(State::Chasing);
  // The loop ends on the first frame with trauma, before a second step can add to it. From 40 m
  // the boss is far outside its shooting range and keeps walking.
  for (int frame = 0; frame < 180 && camera->cameraShake->trauma == 0.0f; ++frame) Frames(1);
  EXPECT_FLOAT_EQ(camera->cameraShake->trauma, 0.375f) << "its first step";
}

TEST_F(BossTest, EveryCycleOneMissileFliesToTheMarkerItAnnouncesAndHurtsTheSquad) {
  engine::Object* ground = engine::Object::Create("Floor");
  ground->AddComponent<engine::NavMeshSurface>();
  engine::Object* slab = engine::Object::Create("Ground", ground);
  // The slab is 0.2 thick and centred at -0.1, so its top lies at y = 0.
  slab->transform().SetPosition(glm::vec3(0, -0.1f, 0));
  slab->AddComponent<engine::NavFloor>()->size = glm::vec3(30, 0.2f, 30);
  MechaController* boss = Boss(7);
  world().SetFrameSeconds(0.05);
  std::set<uint64_t> missiles;  // by id: a new missile may take a gone one's place in memory
  int announced = 0;
  engine::Ref<AreaOfEffectDisplayer> marker;  // gone once its missile has landed
  float grown = -1.0f;
  // At 0.05 s a frame, 20 x 9 frames are 9 s. Missiles leave at about 2, 5 and 8 s; the next would
  // come at 11 s, so the count of three does not hang on a single frame.
  for (int frame = 0; frame < 20 * 9; ++frame) {
    Frames(1);
    for (BulletController* bullet : Bullets())
      if (missiles.insert(bullet->instanceId()).second) {
        // The marker of the newest missile replaces the one before. The link must hold both ways:
        // the missile's target is the marker, and the marker names that missile as its projectile.
        marker = bullet->target->GetComponent<AreaOfEffectDisplayer>();
        ASSERT_TRUE(marker) << "a missile flies to its marker";
        announced += marker->incomingProjectile.get() == &bullet->object();
      }
    // Both references turn false once their object is destroyed, so the scale is read only while
    // the marker exists, and the largest value seen is kept.
    if (marker && marker->growingRadius) grown = std::max(grown, marker->growingRadius->transform().localScale().x);
  }
  EXPECT_EQ(boss->CurrentState(), State::Shooting);
  EXPECT_EQ(missiles.size(), 3u) << "one at 2 s of ready time, then one every 2 s plus 1 s of recovery";
  EXPECT_EQ(announced, 3);
  EXPECT_GT(grown, 0.5f) << "the marker grows as its missile closes in";
  EXPECT_LT(squad->HealthPoints(), squad->maxHealthPoints) << "the blasts reach the squad";
  EXPECT_NE(static_cast<engine::Animator*>(boss->animator.get())
                ->GetBoneLocalRotation(engine::HumanBodyBones::Chest),
            engine::Quat::Identity())
      << "its chest turns toward the squad";
}

TEST_F(BossTest, ItsDeathDropsItsCoinsTakesEveryShotInFlightAndClearsTheRoomFiveSecondsLater) {
  RoomController* room = BossRoom();
  MechaController* boss = Boss(7);
  UnitController* pooling = squad->RecruitUnitRet(*UnitTemplate("Minigun", {{"bulletPooling", true}}));
  Template("T_POOLED", {{"name", "Pooled"}, {"layer", 7}, {"components", {{{"type", "BulletController"}}}}});
  pooling->bulletPrefab = world().templates()["T_POOLED"]->GetComponent<BulletController>();
  // Two bullets of one pool, one left in flight and one handed back, so the boss's death can be
  // seen to tell them apart.
  BulletController* flying = pooling->SpawnBullet(*pooling->weaponCanons.front());
  BulletController* resting = pooling->SpawnBullet(*pooling->weaponCanons.front());
  resting->ResetBulletForPool();
  // These references turn false when their bullets are destroyed; the plain pointers would not
  // show it and must not be followed after the death.
  engine::Ref<BulletController> flyingRef(flying), restingRef(resting);
  EnemyShotTemplate("T_SHOT");
  BulletController* enemyShot = BulletController::Fire(world().templates()["T_SHOT"]->GetComponent<BulletController>(),
                                                       glm::vec3(0, 1, 30), engine::Quat::Identity(), 50);
  engine::Ref<BulletController> enemyShotRef(enemyShot);
  // Only the difference matters, so collectibles already in the scene do not disturb the count of
  // 25.
  const size_t coinsBefore = engine::FindObjectsOfType<CollectibleController>().size();
  AchievementsManager* achievements = Achievements({"MECHA_KILLED"});

  // The hit is far larger than the boss's health, which stops at 0 instead of going negative. The
  // death itself follows in the boss's next frame.
  boss->GetHit(5000.0f);
  EXPECT_FLOAT_EQ(boss->currentHealthPoints, 0.0f);
  EXPECT_NE(boss->CurrentState(), State::Dead) << "a hit never kills by itself";
  world().SetFrameSeconds(0.25);
  Frames(1);
  EXPECT_EQ(boss->CurrentState(), State::Dead);
  EXPECT_EQ(engine::FindObjectsOfType<CollectibleController>().size(), coinsBefore + 25);
  EXPECT_EQ(Progress(*achievements, "MECHA_KILLED"), 1);
  EXPECT_FALSE(flyingRef) << "every shot in flight goes, the squad's pooled ones too";
  EXPECT_FALSE(enemyShotRef);
  EXPECT_TRUE(restingRef) << "a bullet waiting in its pool stays";
  EXPECT_FALSE(boss->mechaCollider->enabled());
  // The flying bullet is destroyed, so its pointer is compared only as an address. A pool that did
  // not skip its gone entries would hand out a dead bullet here.
  EXPECT_NE(pooling->SpawnBullet(*pooling->weaponCanons.front()), flying) << "the pool passes over it";
  // At 0.25 s a frame these 16 frames are 4 s after the death, too early for the room. The 5
  // frames that follow bring it to 5.25 s, just past the delay.
  Frames(4 * 4);
  EXPECT_EQ(Int("HasClearedRoom"), 0);
  Frames(5);
  EXPECT_EQ(Int("HasClearedRoom"), 1) << "5 s after the boss fell";
  EXPECT_TRUE(room->eventSend);
}

TEST_F(BossTest, TheArmsHoldTheirHandlesAndEverythingLetsGoWhenThePosingIsOff) {
  MechaController* boss = Boss(7);
  IKControl& posing = *boss->ikControl;
  auto* body = static_cast<engine::Animator*>(posing.animator.get());
  ASSERT_TRUE(body);
  // Only the right hand gets a handle; the left one shows that an arm without a handle keeps
  // weight 0.
  posing.rightHandle = engine::Object::Create("Grip", &boss->object());
  posing.rightHandle->transform().SetPosition(glm::vec3(1, 2, 3));
  Frames(2);
  EXPECT_FLOAT_EQ(body->GetIKPositionWeight(engine::AvatarIKGoal::RightHand), 1.0f);
  EXPECT_EQ(body->GetIKPosition(engine::AvatarIKGoal::RightHand), glm::vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(body->GetIKPositionWeight(engine::AvatarIKGoal::LeftHand), 0.0f) << "no handle";
  // The handle stays assigned, so it is the switch alone that lets go. Position and rotation
  // weights must both return to 0, or the arm would stay bent to its last target.
  posing.ikActive = false;
  Frames(1);
  EXPECT_FLOAT_EQ(body->GetIKPositionWeight(engine::AvatarIKGoal::RightHand), 0.0f);
  EXPECT_FLOAT_EQ(body->GetIKRotationWeight(engine::AvatarIKGoal::RightHand), 0.0f);
}

}  // namespace
