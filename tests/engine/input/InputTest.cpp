/*
 * Queues touches, keys and mouse events through InputInjector, steps the world with Frames, and
 * then reads back what Input reports for the frame just run. Injected events change nothing by
 * themselves: a test has to run a frame before it can see them, so each check belongs to the last
 * Frames call before it. The later tests feed the same state from JSON lines, which InputScript
 * parses into events and Play queues. The script error tests need no frames, because Parse and
 * Load throw before anything is played.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputScript.h"
#include "engine/kernel/Screen.h"
#include "engine/kernel/Time.h"
#include "support/TestWorld.h"

namespace {

using engine::Input;
using engine::InputInjector;
using engine::KeyCode;
using engine::TouchPhase;

class InputTest : public testing_support::WorldTest {};

TEST_F(InputTest, TouchPhasesFollowTheFrames) {
  InputInjector::Touch(1, 0, TouchPhase::Began, {100, 200});
  // Frame 2 gets no event on purpose. The finger is still down, so Input has to fill the gap with
  // Stationary by itself.
  InputInjector::Touch(3, 0, TouchPhase::Moved, {130, 240});
  InputInjector::Touch(4, 0, TouchPhase::Ended, {130, 240});
  const std::vector<TouchPhase> expected{TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved,
                                         TouchPhase::Ended};
  for (TouchPhase phase : expected) {
    Frames(1);
    // Stops the test when the touch is lost, since GetTouch(0) would then return a placeholder and
    // log an error, which hides the real failure.
    ASSERT_EQ(Input::touchCount(), 1) << "frame " << engine::Time::frameCount();
    EXPECT_EQ(Input::GetTouch(0).phase, phase) << "frame " << engine::Time::frameCount();
  }
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  // A touch that ended is still listed in the frame of its Ended phase and leaves the list in the
  // next one.
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MovesCarryTheirDeltaForOneFrame) {
  // NextTouch takes no frame number; the event shows up in the next frame that runs.
  InputInjector::NextTouch(2, TouchPhase::Began, {10, 10});
  Frames(1);
  InputInjector::NextTouch(2, TouchPhase::Moved, {25, 5});
  Frames(1);
  // The delta is new minus old position: (25, 5) - (10, 10) = (15, -5). The raw position stays
  // where the finger first went down.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(15, -5));
  EXPECT_EQ(Input::GetTouch(0).rawPosition, glm::vec2(10, 10));
  Frames(1);
  // With no event in this frame the delta must fall back to zero, or code that adds up deltas
  // would keep dragging under a resting finger.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, ATapQueuedInOneFrameStillShowsBothPhases) {
  // Both halves of the tap are queued for frame 1. The release is held back to frame 2, because
  // code that polls once a frame would otherwise miss the press.
  InputInjector::Touch(1, 0, TouchPhase::Began, {5, 5});
  InputInjector::Touch(1, 0, TouchPhase::Ended, {5, 5});
  InputInjector::Key(1, KeyCode::Escape, true);
  InputInjector::Key(1, KeyCode::Escape, false);
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(InputTest, DownAndUpLastExactlyOneFrame) {
  InputInjector::Key(1, KeyCode::F, true);
  InputInjector::Key(3, KeyCode::F, false);
  InputInjector::MouseButton(1, 0, true, {300, 400});
  InputInjector::MouseButton(2, 0, false, {310, 400});
  struct Expect {
    bool keyDown, key, keyUp, mouseDown, mouse, mouseUp;
  };
  // One row per frame. The key goes down in frame 1 and up in frame 3, so it is merely held in
  // frame 2; the mouse button goes up in frame 2, so its "up" flag is set there while its "held"
  // flag is already false. The last row shows that no edge lasts into a second frame.
  const std::vector<Expect> frames{{true, true, false, true, true, false},
                                   {false, true, false, false, false, true},
                                   {false, false, true, false, false, false},
                                   {false, false, false, false, false, false}};
  for (size_t i = 0; i < frames.size(); ++i) {
    Frames(1);
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    EXPECT_EQ(Input::GetKeyDown(KeyCode::F), frames[i].keyDown);
    EXPECT_EQ(Input::GetKey(KeyCode::F), frames[i].key);
    EXPECT_EQ(Input::GetKeyUp(KeyCode::F), frames[i].keyUp);
    EXPECT_EQ(Input::GetMouseButtonDown(0), frames[i].mouseDown);
    EXPECT_EQ(Input::GetMouseButton(0), frames[i].mouse);
    EXPECT_EQ(Input::GetMouseButtonUp(0), frames[i].mouseUp);
  }
  // The pointer keeps the position of the last mouse event, here the release, after the button is
  // up.
  EXPECT_EQ(Input::mousePosition(), glm::vec3(310, 400, 0));
  EXPECT_FALSE(Input::GetKey(KeyCode::R));
}

TEST_F(InputTest, SingleTouchModeDropsOtherFingers) {
  // With multi-touch off, finger 1 is ignored both when it lands and when it moves. Finger 0 got
  // no event in the second frame, so it must read Stationary and not take over the move.
  Input::SetMultiTouchEnabled(false);
  InputInjector::NextTouch(0, TouchPhase::Began, {1, 1});
  InputInjector::NextTouch(1, TouchPhase::Began, {2, 2});
  Frames(1);
  InputInjector::NextTouch(1, TouchPhase::Moved, {3, 3});
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, AMissingTouchIsAnErrorNotACrash) {
  // No touch exists, so the caller gets a placeholder with finger -1 and phase Canceled, and the
  // log names the index asked for.
  engine::Touch t = Input::GetTouch(3);
  EXPECT_EQ(t.fingerId, -1);
  EXPECT_EQ(t.phase, TouchPhase::Canceled);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no touch at index 3"));
}

TEST_F(InputTest, ScreenDefaultsAndSafeArea) {
  EXPECT_EQ(engine::Screen::width(), 1080);
  engine::Screen::SetSafeArea({0, 0, 1080, 1800});
  EXPECT_FLOAT_EQ(engine::Screen::safeArea().height, 1800);
  // A new resolution discards the safe area set before: the 1800 high area gives way to the full
  // 720 by 1280 screen.
  engine::Screen::SetResolution(720, 1280);
  EXPECT_EQ(engine::Screen::safeArea(), (engine::Rect{0, 0, 720, 1280}));
}

TEST_F(InputTest, ScriptPlaysTimedAndFramedEvents) {
  auto script = engine::InputScript::Parse(
      "# a tap and the back key\n"
      "\n"
      "{\"frame\": 2, \"touch\": {\"id\": 0, \"phase\": \"began\", \"x\": 10, \"y\": 20}}\r\n"
      "{\"frame\": 3, \"touch\": {\"id\": 0, \"phase\": \"cancelled\", \"x\": 10, \"y\": 20}}\n"
      "{\"t\": 0.1, \"key\": \"escape\", \"down\": true}\n"
      "{\"t\": 0.1, \"mouse\": {\"x\": 7, \"y\": 8}}\n",
      "tap.jsonl");
  // Six lines give four events: the comment and the empty line are skipped, and the line ending in
  // \r\n parses like the rest.
  ASSERT_EQ(script.events().size(), 4u);
  script.Play();
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  // 0.1 s is reached in frame 6 at 60 frames a second.
  Frames(2);
  // Five frames have run, which is 5/60 = 0.083 s, so the events timed at 0.1 s must not have
  // fired yet.
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_EQ(Input::mousePosition(), glm::vec3(7, 8, 0));
}

// One rejected script line and a fragment that its error message must contain.
struct BadLine {
  const char* line;
  const char* message;
};
class ScriptErrors : public testing::TestWithParam<BadLine> {};

TEST_P(ScriptErrors, NameTheLineAndTheFault) {
  // The bad line is put third, behind a valid line and an empty one, so the expected prefix
  // "run.jsonl:3: " also proves that empty lines count in the numbering.
  const std::string text = std::string("{\"frame\": 1, \"key\": \"A\", \"down\": true}\n\n") + GetParam().line + "\n";
  try {
    engine::InputScript::Parse(text, "run.jsonl");
    FAIL() << "accepted: " << GetParam().line;
  } catch (const engine::InputScriptError& e) {
    const std::string what = e.what();
    // Searching backwards from position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(what.rfind("run.jsonl:3: ", 0), 0u) << what;
    EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
  }
}

// A line needs exactly one of "frame" and "t"; the cases with neither and with both expect the
// same fragment.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptErrors,
    testing::Values(BadLine{"{\"frame\": 1, \"key\": \"A\"", "not valid JSON"},
                    BadLine{"[1, 2]", "JSON object"},
                    BadLine{"{\"key\": \"A\", \"down\": true}", "\"frame\" and \"t\""},
                    BadLine{"{\"t\": 1, \"frame\": 2, \"key\": \"A\", \"down\": true}", "\"frame\" and \"t\""},
                    BadLine{"{\"t\": -1, \"key\": \"A\", \"down\": true}", "negative"},
                    BadLine{"{\"frame\": 1.5, \"key\": \"A\", \"down\": true}", "whole number"},
                    BadLine{"{\"t\": 1}", "\"touch\", \"key\" and \"mouse\""},
                    BadLine{"{\"t\": 1, \"key\": \"Hyper\", \"down\": true}", "unknown key \"Hyper\""},
                    BadLine{"{\"t\": 1, \"key\": \"A\"}", "needs \"down\""},
                    BadLine{"{\"t\": 1, \"key\": \"A\", \"down\": true, \"x\": 1}", "unknown key \"x\""},
                    BadLine{"{\"t\": 1, \"touch\": {\"id\": 0, \"phase\": \"tapped\", \"x\": 1, \"y\": 1}}",
                            "unknown phase"},
                    BadLine{"{\"t\": 1, \"touch\": {\"id\": 0, \"phase\": \"began\", \"x\": \"1\", \"y\": 1}}",
                            "\"x\" must be a number"},
                    BadLine{"{\"t\": 1, \"touch\": {\"id\": -1, \"phase\": \"began\", \"x\": 1, \"y\": 1}}",
                            "\"id\" must be from 0"},
                    BadLine{"{\"t\": 1, \"mouse\": {\"button\": 5, \"down\": true, \"x\": 1, \"y\": 1}}",
                            "\"button\" must be from 0 to 2"}));

TEST(InputScriptErrors, UserTextInMessagesIsCut) {
  // 1 << 20 is 1048576 characters, the size that the shortened message has to quote. The three
  // lines below put this text where a key name, a property name and a touch phase belong.
  const std::string huge(1 << 20, 'Q');
  for (const std::string& line :
       {"{\"t\": 1, \"key\": \"" + huge + "\", \"down\": true}",
        "{\"t\": 1, \"key\": \"A\", \"down\": true, \"" + huge + "\": 1}",
        "{\"t\": 1, \"touch\": {\"id\": 0, \"phase\": \"" + huge + "\", \"x\": 1, \"y\": 1}}"}) {
    try {
      engine::InputScript::Parse(line, "run.jsonl");
      ADD_FAILURE() << "accepted";
    } catch (const engine::InputScriptError& e) {
      const std::string what = e.what();
      EXPECT_LT(what.size(), 300u);
      EXPECT_NE(what.find("\"QQQQ"), std::string::npos) << what;
      EXPECT_NE(what.find("...\" (1048576 bytes)"), std::string::npos) << what;
    }
  }
}

TEST_F(InputTest, AMissingScriptFileIsAClearError) {
  EXPECT_THROW(engine::InputScript::Load(dataDir() / "none.jsonl"), engine::InputScriptError);
  // The temporary stream closes at the end of the statement, so the text is on disk before Load
  // opens the file.
  std::ofstream(dataDir() / "ok.jsonl") << "{\"frame\": 1, \"key\": \"Space\", \"down\": true}\n";
  EXPECT_EQ(engine::InputScript::Load(dataDir() / "ok.jsonl").events().size(), 1u);
}

}  // namespace
