// Every weapon kind of the sample content, built from its shipped template into a squad on a floor, brings
// down the soldier standing in front of it: the melee, premium, ranged and gadget kinds alike.
#include "SquadFixture.h"
#include "engine/kernel/Resources.h"
#include "engine/kernel/Time.h"
#include "engine/nav/NavFloor.h"
#include "engine/nav/NavMeshSurface.h"

using namespace game;
using squadtest::SquadTest;

namespace {

class WeaponSceneTest : public SquadTest {
 protected:
  static UnitController* Unit(const char* templateName) {
    engine::Object* found = engine::Resources::LoadTemplate(templateName);
    return found ? found->GetComponent<UnitController>() : nullptr;
  }
};

TEST_F(WeaponSceneTest, EachWeaponKindBringsDownTheSoldierInFrontOfIt) {
  struct Case {
    const char* unit;
    const char* family;
  };
  const Case cases[] = {
      {"UNIT_METAL_ARMS", "melee"},
      {"UNIT_NINJA", "melee"},
      {"UNIT_PALADIN", "premium"},
      {"UNIT_FUTURE_SOLDIER", "premium"},
      {"UNIT_SKY_BEAM_OPERATOR", "premium"},
      {"UNIT_LIFE_VACUUM", "ranged"},
      {"UNIT_TELEPATH", "ranged"},
      {"UNIT_LASER_BEAM", "ranged"},
      {"UNIT_SHOCK", "ranged"},
      {"UNIT_ICETHROWER", "ranged"},
      {"UNIT_HOMING_MISSILE", "ranged"},
      {"UNIT_RAILGUN", "ranged"},
      {"UNIT_MINIGUN", "ranged"},
      {"UNIT_SCIENTIST", "ranged"},
      {"UNIT_BOOMERANG", "ranged"},
      {"UNIT_MOLOTOV", "ranged"},
      {"UNIT_SPY", "gadget"},
      {"UNIT_DETONATOR", "gadget"},
      {"UNIT_CAR_OPERATOR", "gadget"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    Relaunch();
    engine::Object* ground = engine::Object::Create("Floor");
    ground->AddComponent<engine::NavMeshSurface>();
    engine::Object* slab = engine::Object::Create("Ground", ground);
    slab->transform().SetPosition(glm::vec3(0, -0.1f, 0));
    slab->AddComponent<engine::NavFloor>()->size = glm::vec3(40, 0.2f, 40);
    MakeScene();
    UnitController* shape = Unit(c.unit);
    ASSERT_NE(shape, nullptr);
    std::vector<UnitController*> all = Squad(Unit("UNIT_HERO"), {shape});
    // The hero looks no farther than its feet: the kill must be the weapon's.
    all[0]->shootRange = 0.0f;
    all[0]->visualObstacles = 0;
    all[0]->bulletPrefab.Reset();
    run->StartSession(1);
    EnemyController* soldier = Enemy(glm::vec3(0, 0, 3.5f), 30.0f);
    engine::Ref<EnemyController> standing(soldier);
    int frames = 0;
    for (; frames < 60 * 20 && standing && soldier->CurrentState() != EnemyController::State::Dead;
         ++frames) {
      Frames(1);
      // The soldier walks up to the squad, as soldiers do: onto mines and into cars.
      glm::vec3 at = soldier->transform().position();
      at.z = std::max(1.0f, at.z - engine::Time::deltaTime());
      soldier->transform().SetPosition(at);
    }
    EXPECT_TRUE(!standing || soldier->CurrentState() == EnemyController::State::Dead)
        << c.family << " kind: the soldier still has " << soldier->currentHealthPoints;
  }
}

}  // namespace
