// The floating joystick (touches, the mouse standing in, pauses, interruptions) and the screen-edge
// direction marker.
#include "FlowFixture.h"
#include "engine/input/InputInjector.h"
#include "engine/kernel/Camera.h"
#include "engine/kernel/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/DirectionMarkerController.h"
#include "flow/InterestPointController.h"
#include "flow/VirtualJoystickController.h"
#include "squad/RallyPointController.h"

using namespace game;
using engine::InputInjector;
using engine::TouchPhase;

namespace {

// Builds a joystick by hand, without the game scene. Injected input is meant for the next frame,
// so each injection is followed by Frames before anything is checked.
class JoystickTest : public flowtest::FlowTest {
 protected:
  void SetUp() override {
    gm = MakeRun();
    engine::Object* root = engine::Object::Create("Joystick");
    joystick = root->AddComponent<VirtualJoystickController>();
    // A range of 100 makes the numbers easy to follow: a drag of 50 gives an input of 0.5.
    joystick->stickRange = 100.0f;
    joystick->visual = engine::Object::Create("Visual", root);
    joystick->stick = engine::Object::Create("Stick", joystick->visual.get());
    joystick->visual->SetActive(false);
    // The stick follows the finger only while the run is playing, so a session has to be started
    // first.
    gm->StartSession(1);
    Frames(1);
  }
  // A finger down at `from`, then dragged to `to` over the next frame.
  void Drag(glm::vec2 from, glm::vec2 to) {
    // The two phases need a frame each: the first fixes the starting point, the second gives the
    // offset from it. The finger is still down on return, and the caller has to end the touch if
    // it wants another.
    InputInjector::NextTouch(0, TouchPhase::Began, from);
    Frames(1);
    InputInjector::NextTouch(0, TouchPhase::Moved, to);
    Frames(1);
  }
  bool Shown() const { return joystick->visual->activeSelf(); }
  GameManager* gm = nullptr;
  VirtualJoystickController* joystick = nullptr;
};

TEST_F(JoystickTest, TheStickOffsetOverItsRangeIsTheInputAtMostOneLong) {
  struct Case {
    glm::vec2 drag;
    glm::vec2 input;
  };
  // The offset is divided by 100 and then cut to length one. (200, 0) would be 2 long and becomes
  // (1, 0); (-60, -80) is exactly one long and stays; (-300, 400) is 5 long and keeps its
  // direction as (-0.6, 0.8).
  for (const Case& c : {Case{{200, 0}, {1, 0}}, Case{{0, 50}, {0, 0.5f}}, Case{{-60, -80}, {-0.6f, -0.8f}},
                        Case{{-300, 400}, {-0.6f, 0.8f}}}) {
    SCOPED_TRACE(testing::Message() << c.drag.x << "," << c.drag.y);
    Drag({500, 500}, glm::vec2(500, 500) + c.drag);
    EXPECT_TRUE(Shown());
    EXPECT_NEAR(joystick->input.x, c.input.x, 1e-5f);
    EXPECT_NEAR(joystick->input.y, c.input.y, 1e-5f);
    EXPECT_EQ(joystick->transform().position(), glm::vec3(500, 500, 0)) << "it came up where the finger did";
    // Ends the touch so that the next case begins with a new one and gets its own starting point.
    InputInjector::NextTouch(0, TouchPhase::Ended, glm::vec2(500, 500) + c.drag);
    Frames(1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(joystick->input, glm::vec2(0.0f)) << "released: the stick is back at the centre";
  }
}

TEST_F(JoystickTest, APauseReleasesTheStickButKeepsTheInputUntilPlayResumes) {
  Drag({300, 300}, {300, 400});
  ASSERT_NEAR(joystick->input.y, 1.0f, 1e-5f);
  gm->Pause();
  Frames(2);
  EXPECT_FALSE(Shown());
  EXPECT_NEAR(joystick->input.y, 1.0f, 1e-5f);
  gm->Resume();
  // The offset is 350 - 300 = 50, hence 0.5. A starting point taken anew at the finger's place
  // would give 0, so this shows that the old one outlives the pause.
  InputInjector::NextTouch(0, TouchPhase::Moved, {300, 350});  // the same finger, still down
  Frames(1);
  EXPECT_NEAR(joystick->input.y, 0.5f, 1e-5f) << "from the old starting point";
  EXPECT_FALSE(Shown()) << "without the picture";
}

TEST_F(JoystickTest, AFingerTheSystemTakesAwayLetsGoOfTheStick) {
  Drag({300, 300}, {400, 300});
  // A canceled touch has to act like an ended one, or the squad would keep walking with no finger
  // on the screen.
  InputInjector::NextTouch(0, TouchPhase::Canceled, {400, 300});
  Frames(1);
  EXPECT_FALSE(joystick->isTouching);
  EXPECT_EQ(joystick->input, glm::vec2(0.0f));
}

TEST_F(JoystickTest, WithoutTouchesThePrimaryMouseButtonDrivesIt) {
  InputInjector::NextMouseButton(0, true, {100, 100});
  Frames(1);
  // 50 below the point of the press, over the range of 100, gives -0.5.
  InputInjector::NextMouseMove({100, 50});
  Frames(1);
  EXPECT_NEAR(joystick->input.y, -0.5f, 1e-5f);
  InputInjector::NextMouseButton(0, false, {100, 50});
  Frames(1);
  EXPECT_FALSE(joystick->isTouching);
}

TEST_F(JoystickTest, TheEndOfARunSwitchesTheJoystickOff) {
  Drag({300, 300}, {400, 300});
  // Raised by hand, with no frame after it: the joystick's object has to be off as soon as the
  // event returns.
  GameManager::OnGameEnded.Raise();
  EXPECT_FALSE(joystick->object().activeSelf());
}

TEST_F(JoystickTest, ADirectionMarkerStaysInsideTheMarginsAndShowsTheDistanceInWholeMetres) {
  engine::Object* eye = engine::Object::Create("Camera");
  eye->SetTag("MainCamera");
  eye->transform().SetPosition(glm::vec3(0, 20, 0));
  // Looks straight down from a height of 20, so that moves along x and z on the ground become
  // moves across the screen.
  eye->transform().SetEulerAngles(glm::vec3(90, 0, 0));
  eye->AddComponent<engine::Camera>();
  auto* anchor = engine::Object::Create("RallyPoint")->AddComponent<RallyPointController>();
  engine::Object* markerObject = engine::Object::Create("Marker");
  auto* rect = markerObject->AddComponent<engine::RectTransform>();
  rect->sizeDelta = glm::vec2(80, 60);
  engine::Object::Create("Arrow", markerObject);
  auto* marker = markerObject->AddComponent<DirectionMarkerController>();
  marker->horizontalMargin = 0.1f;
  marker->verticalMargin = 0.05f;
  marker->distance = engine::Object::Create("Distance", markerObject)->AddComponent<engine::Text>();
  auto* door = engine::Object::Create("Door")->AddComponent<InterestPointController>();
  marker->interestPoint = door;
  Frames(1);
  const float w = static_cast<float>(engine::Screen::width()),
              h = static_cast<float>(engine::Screen::height());
  door->transform().SetPosition(glm::vec3(-500, 0, -500));  // far off to the left and below
  Frames(1);
  // The margin is a share of the screen, and half the marker's size is added to keep its whole
  // rectangle inside: 80 / 2 = 40 across, 60 / 2 = 30 up.
  EXPECT_NEAR(marker->transform().position().x, 0.1f * w + 40.0f, 1e-3f);
  EXPECT_NEAR(marker->transform().position().y, 0.05f * h + 30.0f, 1e-3f);
  // Halves go to the even number: 11.5 and 12.5 both read 12M, while 13.5 reads 14M. Rounding
  // halves up would show 13M for 12.5.
  for (auto [metres, text] :
       {std::pair{11.5f, "12M"}, std::pair{12.5f, "12M"}, std::pair{13.5f, "14M"}, std::pair{12.4f, "12M"}}) {
    // Placed relative to the rally point, because the distance shown is measured from there and
    // not from the camera.
    door->transform().SetPosition(anchor->transform().position() + glm::vec3(metres, 0, 0));
    Frames(1);
    EXPECT_EQ(marker->distance->text, text) << metres;
  }
}

}  // namespace
