// The developers' tools: the two-finger camera, the room skip, the prop switches.
#include "FlowFixture.h"
#include "engine/device/PublisherSdk.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/kernel/Camera.h"
#include "engine/kernel/Resources.h"
#include "engine/kernel/Screen.h"
#include "engine/media/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "flow/CameraCtrl/CameraController.h"
#include "flow/InputManager.h"
#include "flow/RoomSkip.h"

using namespace game;

namespace {

// Runs the developers' tools against small hand-built scenes: injected touches drive the camera
// tool, a skip is read back from the stored keys and the loaded scene, and the prop switches are
// read from the renderers. The camera tool and the publisher configuration are switched through
// static calls, so the destructor puts both back; otherwise one test's setup would reach the next,
// even after an ASSERT ended it early.
class DebugToolsTest : public flowtest::FlowTest {
 protected:
  ~DebugToolsTest() override {
    CameraCtrl::CameraController::SetIsEnable(false);
    engine::PublisherSdk::UseDefaults();
  }
};

TEST_F(DebugToolsTest, TwoFingersApartZoomInTogetherZoomOutAlongsideOrbitAndOneFingerDoesNothing) {
  ASSERT_TRUE(
      engine::PublisherSdk::ConfigureFromText(R"({"switches": {"CameraMoveRateSpeed": 0.5}})", "test"));
  engine::Screen::SetDpi(400);
  engine::Object* eye = engine::Object::Create("Main Camera");
  eye->SetTag("MainCamera");
  eye->transform().SetPosition({0, 0, -10});
  auto* camera = eye->AddComponent<engine::Camera>();
  // Stands at the origin, 10 in front of the camera, and gives the orbit its centre.
  engine::Object::Create("Crate")->AddComponent<engine::BoxCollider>();
  CameraCtrl::CameraController::SetIsEnable(true);
  EXPECT_TRUE(engine::Input::multiTouchEnabled());
  Frames(2);

  // Each phase gets a frame of its own, and both fingers are lifted at the end, so the next
  // gesture starts without touches left over.
  auto gesture = [&](glm::vec2 from1, glm::vec2 to1, glm::vec2 from2, glm::vec2 to2) {
    engine::InputInjector::NextTouch(0, engine::TouchPhase::Began, from1);
    engine::InputInjector::NextTouch(1, engine::TouchPhase::Began, from2);
    Frames(1);
    engine::InputInjector::NextTouch(0, engine::TouchPhase::Moved, to1);
    engine::InputInjector::NextTouch(1, engine::TouchPhase::Moved, to2);
    Frames(1);
    engine::InputInjector::NextTouch(0, engine::TouchPhase::Ended, to1);
    engine::InputInjector::NextTouch(1, engine::TouchPhase::Ended, to2);
    Frames(1);
  };
  gesture({500, 900}, {480, 900}, {600, 900}, {620, 900});  // apart
  // The gap between the fingers grows from 100 to 140 pixels; 40 * 10 / 400 narrows the view by 1
  // degree, to 59.
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f - 40.0f * 10.0f / 400.0f);
  gesture({480, 900}, {500, 900}, {620, 900}, {600, 900});  // together
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);

  gesture({500, 900}, {540, 900}, {600, 900}, {640, 900});  // alongside: turns about the crate
  // An orbit keeps its radius, so the distance from the crate stays 10; at 40 degrees the sideways
  // part is 10 * sin(40), about 6.4, which clears the bound of 5 below.
  EXPECT_NEAR(glm::length(eye->transform().position()), 10.0f, 1e-3f);
  EXPECT_GT(std::abs(eye->transform().position().x), 5.0f);  // 40 degrees round

  const glm::vec3 before = eye->transform().position();
  engine::InputInjector::NextTouch(0, engine::TouchPhase::Began, {500, 900});
  Frames(1);
  engine::InputInjector::NextTouch(0, engine::TouchPhase::Moved, {560, 960});
  Frames(1);
  // Exact equality is right here: with one finger down the tool must not write the position at
  // all, so no rounding can creep in.
  EXPECT_EQ(eye->transform().position(), before);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
}

TEST_F(DebugToolsTest, SkippingToARoomWritesItsKeysAndItsTemplatesIdentifierAndReloadsTheGameScene) {
  engine::Object::Create("Levels")->AddComponent<LevelManager>()->levelsData =
      engine::Resources::Load<LevelsData>("LevelsData");
  auto* skip = engine::Object::Create("Skip")->AddComponent<RoomSkip>();
  skip->SkipRoom(3, 1, 1);
  EXPECT_EQ(Int("HasClearedRoom"), 1);
  EXPECT_EQ(Int("CurrentRoomIndex"), 1);
  EXPECT_EQ(Int("LM_CurrentTheme"), 3);
  EXPECT_EQ(Str("CurrentRoomID"), "NORMAL_A");  // world 3 replays world 1's first level; slot 1 is Normal
  // The keys are readable straight after the call, but the scene change is checked only after a
  // frame has run.
  Frames(1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 2);
}

TEST_F(DebugToolsTest, PropsOnLayersOneAndNineSwitchOffAndAllComeBackOn) {
  LevelController* level = engine::Object::Create("Level")->AddComponent<LevelController>();
  // InputManager is handed no room, so the level is published through Instance and the props hang
  // under its currentRoom.
  LevelController::Instance = level;
  engine::Object* roomObject = engine::Object::Create("Room", &level->object());
  level->currentRoom = roomObject->AddComponent<RoomController>();
  auto prop = [&](const char* name, int layer, bool active) {
    engine::Object* o = engine::Object::Create(name, roomObject);
    o->SetLayer(layer);
    auto* renderer = o->AddComponent<engine::MeshRenderer>();
    o->SetActive(active);
    return renderer;
  };
  auto* crate = prop("Crate", 9, true);
  auto* rock = prop("Rock", 1, true);
  auto* floor = prop("Floor", 0, true);
  auto* hidden = prop("Hidden", 9, false);
  // This prop is off in two ways, an inactive object and a disabled renderer, to show below that
  // switching on reaches inactive objects too.
  hidden->SetEnabled(false);
  auto* tools = engine::Object::Create("Tools")->AddComponent<InputManager>();
  tools->SwicthPropsOff();
  EXPECT_FALSE(crate->enabled());
  EXPECT_FALSE(rock->enabled());
  EXPECT_TRUE(floor->enabled());
  tools->SwicthPropsOn();
  EXPECT_TRUE(crate->enabled());
  EXPECT_TRUE(rock->enabled());
  // Switching on does not restore the earlier state: a renderer that was disabled before the tool
  // ran comes back enabled as well.
  EXPECT_TRUE(hidden->enabled());
}

}  // namespace
