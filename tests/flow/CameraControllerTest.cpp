// The squad camera: framing the squad, pulling back as it spreads, leaning toward aimed enemies, shaking.
#include <vector>

#include <gmock/gmock.h>

#include "FlowFixture.h"
#include "flow/CameraController.h"
#include "flow/CameraShake.h"
#include "flow/FollowObject.h"
#include "squad/UnitController.h"
#include "squad/UnitsManager.h"

using namespace game;

namespace {

// Builds the squad camera as a chain of objects, rig over pivot over zoom holder over camera, then
// feeds it units and runs frames until it settles. The rig carries the framing position, the pivot
// the lean toward enemies, the holder the pull-back and the camera object the shake, so each
// effect can be read on its own.
class CameraControllerTest : public flowtest::FlowTest {
 protected:
  CameraControllerTest() {
    engine::Object* rig = engine::Object::Create("Rig");
    // The rig stays off until its references and offset are set, so that switching it on finds the
    // controller complete.
    rig->SetActive(false);
    controller = rig->AddComponent<CameraController>();
    engine::Object* pivot = engine::Object::Create("Pivot", rig);
    engine::Object* holder = engine::Object::Create("Zoom", pivot);
    engine::Object* camera = engine::Object::Create("Camera", holder);
    controller->cameraPivot = pivot;
    controller->cam = camera->AddComponent<engine::Camera>();
    controller->cameraShake = camera->AddComponent<CameraShake>();
    controller->offset = {0, 12, -8};
    rig->SetActive(true);
  }
  // The new unit also becomes a target, so controller->targets holds the units in the order of
  // creation and a test can move them by index.
  engine::Object* Unit(glm::vec3 at) {
    engine::Object* unit = engine::Object::Create("Unit");
    unit->transform().SetPosition(at);
    controller->AddTarget(unit);
    return unit;
  }
  glm::vec3 Rig() const { return controller->transform().position(); }
  // Read as a local position, so the travel of the rig above the holder does not show in the
  // pull-back.
  glm::vec3 Zoom() const { return controller->cam->object().parent()->transform().localPosition(); }

  CameraController* controller = nullptr;
};

// Compares by distance, because the camera closes in on its goal over many frames and need not
// land on it exactly.
MATCHER_P(Near, expected, "") {
  return glm::length(arg - expected) < 0.01f;
}

TEST_F(CameraControllerTest, OneUnitIsFramedAtItsOwnPlaceWithoutPullBack) {
  engine::Object* unit = Unit({4, 0, 6});
  // Starting pulled back by 3 makes the later zero the controller's doing: a single unit has no
  // width, so the holder must come home.
  controller->cam->object().parent()->transform().SetLocalPosition({0, 0, -3});
  Frames(300);
  EXPECT_THAT(Rig(), Near(glm::vec3(4, 12, -2)));
  EXPECT_THAT(Zoom(), Near(glm::vec3(0)));
  unit->transform().SetPosition({-6, 0, 6});
  Frames(300);
  EXPECT_THAT(Rig(), Near(glm::vec3(-6, 12, -2)));
}

TEST_F(CameraControllerTest, ThirtyUnitsAreFramedAtTheCentreOfTheirBoxAndPullTheCameraBackByTheirWidth) {
  std::vector<glm::vec3> places;
  // Integer division makes three rows of ten: x runs from 0 to 18 and z from 1 to 7, hence the
  // centre (9, 0, 4), the width 18 and a pull-back of 3.6.
  for (int i = 0; i < 30; ++i) places.push_back({i % 10 * 2.0f, 0, i / 10 * 3.0f + 1});
  for (const glm::vec3& p : places) Unit(p);
  EXPECT_THAT(CameraController::Center(places), Near(glm::vec3(9, 0, 4)));
  EXPECT_FLOAT_EQ(CameraController::Width(places), 18.0f);
  Frames(300);
  EXPECT_THAT(Rig(), Near(glm::vec3(9, 12, -4)));
  EXPECT_THAT(Zoom(), Near(glm::vec3(0, 0, -10 * 18.0f / 50.0f)));

  // Fifty wide or more: the whole pull-back, no further.
  for (int i = 0; i < 30; ++i)
    controller->targets[static_cast<size_t>(i)]->transform().SetPosition({i * 3.0f, 0, 0});
  // The row is now 29 * 3 = 87 wide; without the limit the pull-back would reach 17.4.
  Frames(300);
  EXPECT_THAT(Zoom(), Near(glm::vec3(0, 0, -10)));
}

TEST_F(CameraControllerTest, LockedAxesKeepTheRigAndAnEmptySquadLeavesItWhereItIs) {
  controller->lockHorizontal = true;
  controller->transform().SetPosition({1, 2, 3});
  engine::Object* unit = Unit({10, 5, 10});
  Frames(300);
  // x keeps the rig's 1, while y is 5 + 12 = 17 and z is 10 - 8 = 2.
  EXPECT_THAT(Rig(), Near(glm::vec3(1, 17, 2)));
  // Both locked: only the height follows.
  controller->lockVertical = true;
  unit->transform().SetPosition({20, 6, 20});
  Frames(300);
  EXPECT_THAT(Rig(), Near(glm::vec3(1, 18, 2)));

  controller->lockHorizontal = controller->lockVertical = false;
  controller->RemoveTarget(unit);
  // The locks are off but no target is left, so a drift toward some default place would show here.
  Frames(60);
  EXPECT_THAT(Rig(), Near(glm::vec3(1, 18, 2)));
}

TEST_F(CameraControllerTest, TheFocusLeansTowardTheEnemiesTheUnitsAimAtButNotWhereTheDetonatorAims) {
  controller->focusEnemies = true;
  controller->enemiesWeight = 0.5f;
  Unit({0, 0, 0});
  Unit({2, 0, 0});
  // Units that hold still (their objects are off) with the enemies they aim at.
  auto* squad = engine::Object::Create("Squad")->AddComponent<UnitsManager>();
  std::vector<engine::Object*> enemies;
  auto aiming = [&](UnitType kind, glm::vec3 enemyAt) {
    engine::Object* body = engine::Object::Create("Unit");
    body->SetActive(false);
    auto* unit = body->AddComponent<UnitController>();
    unit->SetType(kind);
    engine::Object* enemy = engine::Object::Create("Enemy");
    enemy->transform().SetPosition(enemyAt);
    enemies.push_back(enemy);
    unit->nearestVisibleTarget = enemy;
    squad->units.emplace_back(unit);
  };
  aiming(UnitType::Rifle, {1, 0, 10});
  aiming(UnitType::Shotgun, {5, 0, 14});
  // Counting this target would drag the aimed centre far to the negative side, so the expected
  // lean holds only if it is left out.
  aiming(UnitType::Detonator, {-40, 0, -40});
  Frames(300);
  // Aimed centre (3, 0, 12) minus the squad's centre (1, 0, 0), halved, from the rig.
  EXPECT_THAT(controller->cameraPivot->transform().position(), Near(Rig() + glm::vec3(1, 0, 6)));
  for (engine::Object* enemy : enemies) engine::Destroy(enemy);
  Frames(300);
  EXPECT_THAT(controller->cameraPivot->transform().position(), Near(Rig()));
}

TEST_F(CameraControllerTest, HitsAddTraumaUpToOneAndItWearsOffAtTheRecoverySpeed) {
  CameraShake& shake = *controller->cameraShake;
  controller->ShakeCamera(0.5f);
  controller->ShakeCamera(0.5f);
  controller->ShakeCamera(0.5f);
  // Three hits of 0.5 sum to 1.5 and are capped at 1.
  EXPECT_FLOAT_EQ(shake.trauma, 1.0f);
  EXPECT_FLOAT_EQ(shake.Strength(), 1.0f);
  Frames(1);
  EXPECT_GT(glm::length(shake.transform().localPosition()), 0.0f);
  Frames(19);  // a third of a second: 1.5 per second gone
  EXPECT_NEAR(shake.trauma, 0.5f, 0.01f);
  // Strength falls with the square of the trauma: 0.5 * 0.5 = 0.25.
  EXPECT_NEAR(shake.Strength(), 0.25f, 0.01f);
  // After 41 frames the recovery amounts to 1.025, more than the full trauma, so the value must
  // stop at 0.
  Frames(21);
  EXPECT_FLOAT_EQ(shake.trauma, 0.0f);
}

TEST_F(CameraControllerTest, AFollowerKeepsItsOffsetPerAxisOneWayAxesNeverGoBack) {
  engine::Object* target = engine::Object::Create("Target");
  auto* follower = engine::Object::Create("Follower")->AddComponent<FollowObject>();
  follower->Target = target;
  follower->StartFollow();
  follower->offset = {0, -2, 0};
  follower->OneWay_Z = true;
  follower->Y = false;
  // Goal takes the follower's place first and the target's second; y stays at 7 because that axis
  // is off, whatever its offset.
  EXPECT_THAT(follower->Goal({0, 7, 5}, {3, 1, 9}), Near(glm::vec3(3, 7, 9)));
  // The target's z of 2 lies behind the follower's 5, so the one-way axis holds at 5.
  EXPECT_THAT(follower->Goal({0, 7, 5}, {3, 1, 2}), Near(glm::vec3(3, 7, 5)));
  follower->LimitX = true;
  EXPECT_THAT(follower->Goal({0, 7, 5}, {10, 1, 9}), Near(glm::vec3(3.6f, 7, 9)));
  follower->Follow_Local = true;
  EXPECT_THAT(follower->Goal({0, 7, 5}, {10, 1, 9}), Near(glm::vec3(6, 7, 9)));
}

}  // namespace
