// Systems run in the phases they are listed for, in list order; every engine system exists from the start.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/device/DevicePoller.h"
#include "engine/input/InputState.h"
#include "engine/media/MediaSystem.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventRouter.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Filled by the hooks of the systems below. It outlives each Systems object, so a test clears it
// before the calls it wants to compare.
std::vector<std::string> gTrace;

struct Reader : WorldSystem {
  void OnInput() override { gTrace.push_back("reader input"); }
};
struct Painter : WorldSystem {
  bool fail = false;
  void OnInput() override {
    gTrace.push_back("painter input");
    if (fail) throw std::runtime_error("no window");
  }
  void OnDraw() override { gTrace.push_back("painter draw"); }
};
struct Unlisted : WorldSystem {};

TEST(SystemsTest, EachPhaseCallsItsSystemsInListOrderAndAFailingOneOnlyEndsItsOwnHook) {
  LogCapture log;
  gTrace.clear();
  Systems systems;
  // Added before the reader, so its input hook is the first entry of that phase in the trace.
  Painter& painter = systems.Add<Painter, SystemPhase::Input | SystemPhase::Draw>();
  systems.Add<Reader, Phases(SystemPhase::Input)>();
  systems.Run(SystemPhase::Input);
  systems.Run(SystemPhase::Draw);
  // Neither system is listed for this phase, so the run adds nothing to the trace.
  systems.Run(SystemPhase::Tweens);
  EXPECT_EQ(gTrace, (std::vector<std::string>{"painter input", "reader input", "painter draw"}));

  gTrace.clear();
  painter.fail = true;
  // The painter traces its call and then throws, yet the reader still runs. The second run calls
  // the painter again, so a throw does not take it off the list, but two throws leave one log
  // entry.
  systems.Run(SystemPhase::Input);
  systems.Run(SystemPhase::Input);
  EXPECT_EQ(gTrace, (std::vector<std::string>{"painter input", "reader input", "painter input", "reader input"}));
  EXPECT_EQ(log.Count("no window"), 1);

  // For a system that was not added, Get throws and Find returns null. Adding a second system of
  // the same type is refused.
  EXPECT_THROW(systems.Get<Unlisted>(), std::logic_error);
  EXPECT_EQ(systems.Find<Unlisted>(), nullptr);
  EXPECT_THROW((systems.Add<Reader, Phases(SystemPhase::Input)>()), std::logic_error);
}

class WorldSystemsTest : public testing_support::WorldTest {};

// No frame is run first, so a system created on a later frame would fail here.
TEST_F(WorldSystemsTest, EveryEngineSystemExistsAsSoonAsTheWorldIsMade) {
  EXPECT_NE(world().FindSystem<DevicePoller>(), nullptr);
  EXPECT_NE(world().FindSystem<RenderSystem>(), nullptr);
  EXPECT_NE(world().FindSystem<InputState>(), nullptr);
  EXPECT_NE(world().FindSystem<EventRouter>(), nullptr);
  EXPECT_NE(world().FindSystem<PhysicsWorld>(), nullptr);
  EXPECT_NE(world().FindSystem<TweenManager>(), nullptr);
  EXPECT_NE(world().FindSystem<AnimationSystem>(), nullptr);
  EXPECT_NE(world().FindSystem<NavSystem>(), nullptr);
  EXPECT_NE(world().FindSystem<MediaSystem>(), nullptr);
}

}  // namespace
