// Calls a scene binds to a button: named operations of the target's components, with one argument.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/kernel/ContentLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/UiTestDriver.h"

namespace engine {
enum class Speed { Slow, Fast };
// Writes down what it was asked to do.
class Recorder : public Component {
  ENGINE_TYPE(Recorder)
 public:
  // Public so that the test can add the subscriber's entry to the same list, which makes the order
  // between the two visible.
  std::vector<std::string> calls;
  void Reset() { calls.push_back("Reset"); }
  void Jump(bool high) { calls.push_back(high ? "Jump high" : "Jump low"); }
  // The argument arrives as text in the scene data, so "12" must parse as a number before this
  // runs, and "many" never gets here.
  void Score(int points) { calls.push_back("Score " + std::to_string(points)); }
  void Run(Speed speed) { calls.push_back(speed == Speed::Fast ? "Run fast" : "Run slow"); }
};
// Adds no operations and inherits those of Recorder. Its separate type name lets a call pick it
// out when both sit on one object.
class OtherRecorder : public Recorder {
  ENGINE_TYPE(OtherRecorder)
};
}  // namespace engine

// Lets the text "Fast" in a bound call become Speed::Fast.
ENGINE_ENUM_NAMES(engine::Speed, {"Slow", engine::Speed::Slow}, {"Fast", engine::Speed::Fast})
ENGINE_REGISTER(engine::Recorder, engine::Component, "Recorder")
ENGINE_REGISTER(engine::OtherRecorder, engine::Recorder, "OtherRecorder")
ENGINE_OPERATIONS(engine::Recorder, ENGINE_OP(Reset), ENGINE_OP(Jump), ENGINE_OP(Score), ENGINE_OP(Run))

namespace {

using namespace engine;

class BoundCallTest : public ui_test::UiTest {};

TEST_F(BoundCallTest, APressRunsTheBoundOperationsInOrderAfterTheSubscribers) {
  // The seven calls cover no argument, bool, a method qualified by component type, an enum, an
  // argument that does not parse, an unknown method, and an operation of the object itself.
  Json node = {{"name", "Screen"},
               {"components", {{{"type", "RectTransform"}}}},
               {"children",
                {{{"name", "Target"},
                  {"id", "t"},
                  {"components", {{{"type", "Recorder"}}, {{"type", "OtherRecorder"}}}}},
                 {{"name", "Button"},
                  {"components",
                   {{{"type", "RectTransform"}, {"sizeDelta", {200, 200}}},
                    {{"type", "Image"}},
                    {{"type", "Button"},
                     {"onClick",
                      {{{"target", {{"ref", "t"}}}, {"method", "Reset"}},
                       {{"target", {{"ref", "t"}}}, {"method", "Jump"}, {"argument", "true"}},
                       {{"target", {{"ref", "t"}}}, {"method", "OtherRecorder.Score"}, {"argument", "12"}},
                       {{"target", {{"ref", "t"}}}, {"method", "Run"}, {"argument", "Fast"}},
                       {{"target", {{"ref", "t"}}}, {"method", "Score"}, {"argument", "many"}},
                       {{"target", {{"ref", "t"}}}, {"method", "Fly"}},
                       {{"target", {{"ref", "t"}}}, {"method", "SetActive"}, {"argument", "false"}}}}}}}}}}};
  Object* screen = world().Instantiate(
      *ContentLoader::BuildDormant(node, world().templateScene(), "test:bound"), canvasObject);
  // OtherRecorder is a Recorder too, so this lookup depends on the plain one being listed first.
  auto* first = screen->FindChild("Target")->GetComponent<Recorder>();
  auto* other = screen->FindChild("Target")->GetComponent<OtherRecorder>();
  auto* button = screen->FindChild("Button")->GetComponent<Button>();
  button->onClick.Add([&] { first->calls.push_back("subscriber"); });

  // Indices follow the order in the scene data: 0 is Reset, 5 is Fly.
  EXPECT_TRUE(button->boundCalls[0].Resolves());
  EXPECT_FALSE(button->boundCalls[5].Resolves());
  // Stops here if the press did not land, since no call would have run.
  ASSERT_TRUE(UiTestDriver::Press(button->object()).pressed);
  Frames(3);
  // Unqualified names go to the first component that offers them, while "OtherRecorder.Score"
  // skips to the second. The two failing calls add nothing to either list.
  EXPECT_EQ(first->calls, (std::vector<std::string>{"subscriber", "Reset", "Jump high", "Run fast"}));
  EXPECT_EQ(other->calls, (std::vector<std::string>{"Score 12"}));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "Bound call Score cannot take the argument \"many\""));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "Bound call Fly names no operation of Target"));
  // SetActive comes last, after both failures, so this also shows that a failed call does not stop
  // the ones behind it.
  EXPECT_FALSE(first->object().activeSelf());
}

}  // namespace
