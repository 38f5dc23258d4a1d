// The squad of the sample content on a floor: steered by a scripted stick it walks in formation to where
// the stick sends it and shoots down the enemy waiting there.
#include "SquadFixture.h"
#include "engine/input/InputScript.h"
#include "engine/kernel/Resources.h"
#include "engine/nav/NavFloor.h"
#include "engine/nav/NavMeshSurface.h"

using namespace game;
using squadtest::SquadTest;

namespace {

// Plays one short session of the sample content from scripted input to its outcome. The floor,
// run, rally point and joystick are built first, then the saved unit amounts and the templates
// give the squad, and only then do the session and the touch script start. The touch moves the
// stick, the stick moves the rally point, and the units follow the spots they have as targets.
// Nothing is checked until all frames have run, so the assertions describe the settled end state.
class SquadSceneTest : public SquadTest {
 protected:
  // Hands back the component on the loaded template itself, not on an instance. A template that
  // fails to load gives null.
  static UnitController* Unit(const char* templateName) {
    engine::Object* found = engine::Resources::LoadTemplate(templateName);
    return found ? found->GetComponent<UnitController>() : nullptr;
  }
};

TEST_F(SquadSceneTest, ASquadOfEightWalksWhereTheStickSendsItInFormationAndShootsItsTargetDead) {
  engine::Object* ground = engine::Object::Create("Floor");
  ground->AddComponent<engine::NavMeshSurface>();
  engine::Object* slab = engine::Object::Create("Ground", ground);
  // The slab is 0.2 thick and centred at -0.1, so its top lies at y = 0, the height the anchor is
  // checked against.
  slab->transform().SetPosition(glm::vec3(0, -0.1f, 10));
  slab->AddComponent<engine::NavFloor>()->size = glm::vec3(40, 0.2f, 60);

  GameManager::gameMode = GameMode::Normal;
  run = engine::Object::Create("Run")->AddComponent<GameManager>();
  rally = engine::Instantiate(*engine::Resources::LoadTemplate("RALLY_POINT"))
              ->GetComponent<RallyPointController>();
  engine::Object* stickRoot = engine::Object::Create("Joystick");
  joystick = stickRoot->AddComponent<VirtualJoystickController>();
  joystick->stickRange = 100.0f;
  joystick->visual = engine::Object::Create("Visual", stickRoot);
  joystick->stick = engine::Object::Create("Stick", joystick->visual.get());
  rally->joystick = joystick;

  // 3 + 2 + 1 + 1 units plus the hero make the eight that are expected after Initialize.
  SetInt("RiflesAmount", 3);
  SetInt("ShotgunsAmount", 2);
  SetInt("SnipersAmount", 1);
  SetInt("GrenadesAmount", 1);
  MakeSquad(Unit("UNIT_HERO"),
            {Unit("UNIT_RIFLE"), Unit("UNIT_SHOTGUN"), Unit("UNIT_SNIPER"), Unit("UNIT_GRENADE")});
  squad->Initialize();
  ASSERT_EQ(squad->units.size(), 8u);

  EnemyController* target = engine::InstantiateComponent(
      *engine::Resources::LoadTemplate("ENEMY_NORMAL")->GetComponent<EnemyController>(), glm::vec3(0, 0, 17),
      engine::Quat::Identity());
  engine::Ref<EnemyController> standing(target);
  run->StartSession(1);

  // Up on the screen is north on the ground: the stick held fully up for 2.5 s, then let go.
  engine::InputScript::Parse(R"({"t": 0.2, "touch": {"id": 0, "phase": "began", "x": 540, "y": 600}}
{"t": 0.25, "touch": {"id": 0, "phase": "moved", "x": 540, "y": 750}}
{"t": 2.75, "touch": {"id": 0, "phase": "ended", "x": 540, "y": 750}})",
                             "stick")
      .Play();
  // 360 frames are 6 s at 60 frames a second. The touch ends at 2.75 s, which leaves over 3 s to
  // close up and finish the enemy.
  for (int frame = 0; frame < 60 * 6; ++frame) Frames(1);

  const glm::vec3 anchor = rally->transform().position();
  EXPECT_NEAR(anchor.x, 0.0f, 0.5f);
  // 4 m/s for 2.5 s would be 10 m. The upper bound also shows that the anchor stops on release,
  // since 3 s more would carry it far past 11.
  EXPECT_GT(anchor.z, 8.0f) << "about 4 m/s for 2.5 s";
  EXPECT_LT(anchor.z, 11.0f);
  EXPECT_FLOAT_EQ(anchor.y, 0.0f);
  for (UnitController* unit : Units()) {
    SCOPED_TRACE(unit->name());
    ASSERT_TRUE(unit->target);
    const glm::vec3 spot = unit->target->transform().position();
    EXPECT_LT(glm::length(glm::vec2(unit->transform().position().x - spot.x,
                                    unit->transform().position().z - spot.z)),
              0.35f)
        << "in its formation spot";
  }
  EXPECT_EQ(Int("EnemiesKilled"), 1);
  EXPECT_EQ(target->CurrentState(), EnemyController::State::Dead);
  EXPECT_EQ(squad->units.size(), 8u);
}

}  // namespace
