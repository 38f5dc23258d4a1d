// A shield bearer's shield: plain bullets wear it and its bar, blasts pass it by and reach the carrier, and
// once it breaks the carrier is an ordinary enemy. Then the level helpers' placement rules.
#include <set>

#include "CombatFixture.h"
#include "combat/BulletController.h"
#include "combat/EnemyShieldController.h"
#include "combat/LevelBuilding.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/Resources.h"
#include "engine/media/MeshFilter.h"
#include "engine/nav/NavFloor.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"

using namespace game;
using combattest::CombatTest;

namespace {

// Fights a hand-built shield bearer and runs the level building helpers, reading the results back
// from the scene. The shield fixture wires carrier, prop and health bar together before the prop
// is switched on; a shot is then fired from in front and frames are stepped until it has landed.
// The second fixture supplies only the fight and plain props; its tests fill in a helper's fields,
// run it, and compare the copies it leaves in the scene.
class EnemyShieldTest : public CombatTest {
 protected:
  void SetUp() override {
    MakeFight();
    carrier = Enemy(glm::vec3(0, 0, 6), 30.0f);
    carrier->type = EnemyType::Shield;
    engine::Object* prop = engine::Object::Create("Shield", &carrier->object());
    prop->SetTag("Shield");
    // Lower z is the side the shots come from, so the shield stands between them and the carrier.
    prop->transform().SetLocalPosition(glm::vec3(0, 0.9f, -0.8f));
    prop->AddComponent<engine::BoxCollider>()->size = glm::vec3(1.0f, 1.4f, 0.2f);
    bar = engine::Object::Create("Bar", prop);
    bar->SetActive(false);
    fill = engine::Object::Create("Fill", bar);
    // Off while the controller is added and its fields are filled, so it wakes with its carrier,
    // bar and fill already set.
    prop->SetActive(false);
    shield = prop->AddComponent<EnemyShieldController>();
    // With bullets of 10 damage the first hit leaves 5 and the second breaks the shield.
    shield->maxHealthPoints = 15.0f;
    shield->enemyController = carrier;
    shield->healthBar = bar;
    shield->fillPivot = fill;
    prop->SetActive(true);
    carrier->accessories.emplace_back(prop);
    Frames(1);
  }

  // A player bullet flying at the shield from 3 m in front of it.
  BulletController* Shot(bool exploding = false) {
    engine::Object* body = engine::Object::Create("Bullet");
    body->SetTag("Bullet");
    body->SetLayer(7);
    body->transform().SetPosition(shield->transform().position() - glm::vec3(0, 0, 3));
    body->AddComponent<engine::Rigidbody>();
    body->AddComponent<engine::SphereCollider>()->radius = 0.1f;
    auto* bullet = body->AddComponent<BulletController>();
    bullet->bulletType = BulletController::BulletType::Rifle;
    bullet->initialBulletDamage = 10.0f;
    bullet->travelSpeed = 20.0f;
    bullet->distanceToTravel = 10.0f;
    bullet->isExploding = exploding;
    // The carrier's origin is about 1.2 from the shield's middle (0.8 back, 0.9 down), so a blast
    // of 2 set off at the shield reaches it.
    bullet->explosionRadius = 2.0f;
    bullet->affectedByExplosion = squadtest::kEnemyMask;
    // A third of a second at 60 frames a second: at speed 20 the bullet can cover about 6.7, past
    // the 3 to the shield and within its travel of 10.
    Frames(20);
    return bullet;
  }

  EnemyController* carrier = nullptr;
  EnemyShieldController* shield = nullptr;
  engine::Object* bar = nullptr;
  engine::Object* fill = nullptr;
};

TEST_F(EnemyShieldTest, PlainBulletsWearTheShieldAndItsBreakMakesTheCarrierNormal) {
  Shot();
  EXPECT_FLOAT_EQ(shield->currentHealthPoints, 5.0f);
  EXPECT_FLOAT_EQ(carrier->currentHealthPoints, 30.0f) << "the shield stopped the bullet";
  EXPECT_TRUE(bar->activeSelf());
  // The fill is scaled in x by the share of health left, here 5 of 15, or a third.
  EXPECT_NEAR(fill->transform().localScale().x, 5.0f / 15.0f, 1e-5f);
  EXPECT_EQ(carrier->type, EnemyType::Shield);

  // The reference turns false once the shield is destroyed; the raw pointer must not be read after
  // the second shot.
  engine::Ref<EnemyShieldController> prop(shield);
  Shot();
  EXPECT_FALSE(prop) << "broken";
  EXPECT_EQ(carrier->type, EnemyType::Normal);
  EXPECT_TRUE(carrier->accessories.empty()) << "nothing left to fall off at death";
  // The second bullet brings 10 damage against 5 left, and the surplus does not pass through to
  // the carrier.
  EXPECT_FLOAT_EQ(carrier->currentHealthPoints, 30.0f);
}

TEST_F(EnemyShieldTest, ABlastPassesTheShieldByAndReachesTheCarrier) {
  Shot(true);
  EXPECT_FLOAT_EQ(shield->currentHealthPoints, 15.0f);
  EXPECT_LT(carrier->currentHealthPoints, 30.0f);
}

TEST_F(EnemyShieldTest, TheBarHidesWhenTheCarrierDiesWithItsShieldWhole) {
  // A light hit brings the bar up and leaves 14 of 15 points, so there is a visible bar to hide.
  shield->GetHit(1.0f);
  ASSERT_TRUE(bar->activeSelf());
  carrier->currentState = EnemyController::State::Dead;
  Frames(1);
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_TRUE(shield->object().activeSelf()) << "a dead carrier keeps its shield";
}

class LevelBuildingTest : public CombatTest {
 protected:
  void SetUp() override { MakeFight(); }
  // The box collider lets a test find the copies by searching the whole scene.
  engine::Object* Thing(const char* name = "Crate") {
    engine::Object* thing = engine::Object::Create(name);
    thing->AddComponent<engine::BoxCollider>();
    return thing;
  }
};

TEST_F(LevelBuildingTest, TheGridCloneLaysOneCopyPerCellAndRefusesBadCounts) {
  auto* repeater = engine::Object::Create("Grid")->AddComponent<ObjectRepeater>();
  repeater->Target = Thing();
  repeater->CloneCount = glm::vec3(2, 1, 3);
  repeater->DistanceBetweenClones = glm::vec3(1.5f, 9, 2);
  repeater->CloneTarget();
  // A set drops equal cells, so six cells and six children together prove that no two copies share
  // a place.
  std::set<std::pair<float, float>> cells;
  for (engine::Object* copy : repeater->object().children()) {
    EXPECT_FLOAT_EQ(copy->transform().localPosition().y, 0.0f);
    cells.insert({copy->transform().localPosition().x, copy->transform().localPosition().z});
  }
  EXPECT_EQ(repeater->object().children().size(), 6u);
  // The offset is index times spacing: x index 1 gives 1.5, z index 2 gives 4.
  EXPECT_EQ(cells, (std::set<std::pair<float, float>>{{0, 0}, {1.5f, 0}, {0, 2}, {1.5f, 2}, {0, 4}, {1.5f, 4}}));

  repeater->CloneCount = glm::vec3(2, 0, 3);
  repeater->CloneTarget();
  EXPECT_TRUE(log().Contains("Clone count must be at least 1 in X,Y,Z"));
  // The count is still bad here, yet the missing target is reported.
  repeater->Target = nullptr;
  repeater->CloneTarget();
  EXPECT_TRUE(log().Contains("Must Specify Target"));
  EXPECT_EQ(repeater->object().children().size(), 6u) << "nothing more was made";
}

TEST_F(LevelBuildingTest, TheStartSpawnersMakeTheirCopies) {
  engine::Object* crate = Thing();
  engine::Object* holder = engine::Object::Create("Spawner");
  // Off until both spawners are filled in, since they make their copies on starting.
  holder->SetActive(false);
  auto* spawner = holder->AddComponent<SpawnAtStart>();
  spawner->SpawnCount = 3;
  spawner->SpawnTarget = crate;
  auto* grid = holder->AddComponent<SpawnManager>();
  grid->spawnPrefab = Thing("Marker");
  grid->gridWidth = 2;
  grid->gridHeight = 3;
  holder->SetActive(true);
  Frames(1);
  // Only the three crates hang under the holder; the grid's markers do not, so they are looked up
  // across the scene.
  EXPECT_EQ(holder->children().size(), 3u);
  int markers = 0;
  for (auto* box : engine::FindObjectsOfType<engine::BoxCollider>()) {
    if (box->object().name() != "Marker(Clone)") continue;
    ++markers;
    const glm::vec3 p = box->transform().position();
    EXPECT_TRUE(p.x >= -3 && p.x <= 3 && p.y >= -3 && p.y <= 3 && p.z == 0) << p.x << " " << p.y << " " << p.z;
  }
  EXPECT_EQ(markers, 6);

  auto* empty = engine::Object::Create("Empty")->AddComponent<SpawnAtStart>();
  Frames(1);
  EXPECT_TRUE(empty->object().children().empty());
  EXPECT_TRUE(log().Contains("the target to spawn is missing"));
}

TEST_F(LevelBuildingTest, TheReplacerPutsACopyOnEveryEnemyOfTheTypeAsleepOrAwake) {
  engine::Object* room = engine::Object::Create("Room");
  EnemyController* awake = Enemy(glm::vec3(1, 0, 1));
  EnemyController* asleep = Enemy(glm::vec3(-2, 0, 3));
  EnemyController* other = Enemy(glm::vec3(4, 0, 0));
  for (EnemyController* e : {awake, asleep, other}) e->object().SetParent(room);
  awake->type = asleep->type = EnemyType::Big;
  // A search of active objects alone would miss this one.
  asleep->object().SetActive(false);
  auto* replacer = engine::Object::Create("Replacer")->AddComponent<EnemyReplacer>();
  // One enemy is named as the sample, and its type picks out the sleeping one as well.
  replacer->enemyToReplace = awake;
  replacer->enemySpawner = Thing("Spawner");
  replacer->Replace();
  std::set<std::pair<float, float>> at;
  for (engine::Object* child : room->children())
    if (child->name() == "Spawner(Clone)") at.insert({child->transform().position().x, child->transform().position().z});
  EXPECT_EQ(at, (std::set<std::pair<float, float>>{{1, 1}, {-2, 3}}));
  EXPECT_EQ(room->children().size(), 5u) << "the old enemies stay";
}

TEST_F(LevelBuildingTest, ScatteredCopiesStandOnTheNavigationMeshNearTheirPoint) {
  engine::Object* roomObject = engine::Object::Create("NavRoom");
  auto* surface = roomObject->AddComponent<engine::NavMeshSurface>();
  engine::Object* floorObject = engine::Object::Create("Floor", roomObject);
  floorObject->AddComponent<engine::NavFloor>()->size = glm::vec3(8, 0.1f, 8);
  auto* scatter = engine::Object::Create("Scatter")->AddComponent<PopulateOnNavMesh>();
  engine::Object::Create("Leftover", &scatter->object());
  scatter->prefab = Thing();
  scatter->surface = surface;
  scatter->number = 5;
  scatter->radius = 2.0f;
  scatter->spawnPoints = {engine::Ref<engine::Object>(engine::Object::Create("Point"))};
  scatter->Populate();
  const auto copies = scatter->object().children();
  ASSERT_FALSE(copies.empty());
  for (engine::Object* copy : copies) {
    EXPECT_EQ(copy->name(), "Crate(Clone)") << "what was there before is cleared";
    const glm::vec3 p = copy->transform().position();
    // The limit is twice the scatter radius, so a copy may stand somewhat outside the radius and
    // still pass.
    EXPECT_LE(glm::length(glm::vec2(p.x, p.z)), 4.0f);
    // 0.05 is half the floor's thickness of 0.1.
    EXPECT_NEAR(p.y, 0.05f, 0.2f);
  }
}

TEST_F(LevelBuildingTest, TheDebugMenusToolControlsRunTheToolsOfTheRoomBeingPlayed) {
  engine::Object* room = engine::Instantiate(*engine::Resources::LoadTemplate("ROOM_NORMAL_B"));
  engine::Object* menu = engine::Instantiate(*engine::Resources::LoadTemplate("DEBUG_MENU"));
  Frames(1);
  // Runs the button's stored calls directly, with no pointer event. A failed assertion leaves only
  // this lambda, and the test goes on after it.
  const auto press = [&](const char* control) {
    engine::Object* button = menu->FindChild(std::string("DebugMenu/") + control);
    ASSERT_NE(button, nullptr) << control;
    for (const engine::PersistentCall& call : button->GetComponent<engine::Button>()->boundCalls)
      call.Invoke();
  };
  const auto made = [&](const char* tool) {
    return room->FindChild(std::string("LevelTools/") + tool)->children().size();
  };
  // Counts sleeping enemies too, because the replacer also serves those.
  const auto count = [](EnemyType type) {
    size_t n = 0;
    for (const EnemyController* enemy : engine::FindObjectsOfType<EnemyController>(true))
      n += enemy->type == type;
    return n;
  };
  const size_t normals = count(EnemyType::Normal), shields = count(EnemyType::Shield);
  // With no ordinary enemy in the room the sums below would hold even if nothing were replaced.
  ASSERT_GT(normals, 0u);

  press("Grid");
  EXPECT_EQ(made("CrateGrid"), 6u) << "two by three crates";
  press("Scatter");
  EXPECT_GT(made("ScatterCrates"), 0u);
  EXPECT_LE(made("ScatterCrates"), 6u) << "at most three around each of its two points";
  press("Replace");
  // With 4 ordinary enemies and 1 shield bearer before, say, there are now 5 shield bearers.
  EXPECT_EQ(count(EnemyType::Shield), shields + normals)
      << "a shield bearer where each ordinary enemy stands";
  EXPECT_EQ(count(EnemyType::Normal), normals) << "the old ones stay";
}

TEST_F(LevelBuildingTest, ARandomPointOnAPlaneLiesBetweenItsCorners) {
  engine::Object* plane = engine::Object::Create("Plane");
  plane->transform().SetPosition(glm::vec3(10, 1, 0));
  plane->transform().SetLocalScale(glm::vec3(2, 1, 2));
  auto* mesh = plane->AddComponent<engine::MeshFilter>();
  mesh->mesh = "Plane";
  // The point is random, so one draw would prove little.
  for (int i = 0; i < 50; ++i) {
    glm::vec3 p;
    ASSERT_TRUE(MeshOperation::GetRandomPointInPlane(*mesh, p));
    // The plane mesh is 10 wide: scaled by 2 and centred on x 10 it spans 0 to 20 in x and -10 to
    // 10 in z.
    EXPECT_TRUE(p.x >= 0 && p.x <= 20 && p.z >= -10 && p.z <= 10 && p.y == 1) << p.x << " " << p.z;
  }
  mesh->mesh = "Cube";
  glm::vec3 none;
  EXPECT_FALSE(MeshOperation::GetRandomPointInPlane(*mesh, none));
}

}  // namespace
