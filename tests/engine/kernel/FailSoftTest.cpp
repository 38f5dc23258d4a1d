// A step that throws ends only its own call: the error is logged once, naming the object and the type, and
// everything after it in the same phase still runs.
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/kernel/Event.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Shared by the Recorders, which subscribe in OnStart. The handlers capture their component, so
// the event has to be emptied before the next case builds new ones.
Event<> gSignal;

// Writes every step it gets into `seen`; the thrower throws from the one step it is given instead.
class Recorder : public Component {
 public:
  // The list is borrowed and must outlive the component; null means that nothing is recorded.
  Recorder(Step failing, std::vector<std::string>* seen) : failing_(failing), seen_(seen) {}

  void OnCreate() override { Hit(Step::Create); }
  void OnEnable() override { Hit(Step::Enable); }
  void OnStart() override {
    // Comes first, so a Recorder that fails in Start never subscribes, schedules its call or
    // starts its routine.
    Hit(Step::Start);
    gSignal.Add([this] { Hit(Step::EventHandler); }, this);
    Invoke("call", 0.0f, [this] { Hit(Step::ScheduledCall); });
    StartRoutine(Run());
  }
  void OnFixedUpdate() override { Hit(Step::FixedUpdate); }
  void OnUpdate() override { Hit(Step::Update); }
  void OnLateUpdate() override { Hit(Step::LateUpdate); }
  void OnDisable() override { Hit(Step::Disable); }
  void OnDestroy() override { Hit(Step::Destroy); }
  void OnApplicationPause(bool) override { Hit(Step::ApplicationPause); }
  void OnApplicationQuit() override { Hit(Step::ApplicationQuit); }
  void OnContactEnter(const Contact&) override { Hit(Step::ContactEnter); }
  void OnTriggerEnter(Collider&) override { Hit(Step::TriggerEnter); }
  void OnTriggerExit(Collider&) override { Hit(Step::TriggerExit); }

 private:
  Routine Run() {
    // Waiting a frame first makes the throw come out of a resumed routine and not out of the
    // StartRoutine call.
    co_await NextFrame{};
    Hit(Step::Routine);
  }
  void Hit(Step step) {
    // Throws before recording, so a failing step never reaches the list. Step::Count is never
    // passed in here, which is why the witness can use it to mean "fail nowhere".
    if (step == failing_) throw std::runtime_error(std::string("boom in ") + StepName(step));
    if (seen_) seen_->push_back(StepName(step));
  }
  Step failing_;
  std::vector<std::string>* seen_;
};

class FailSoftTest : public testing_support::WorldTest {
 protected:
  // The thrower and, after it on the same object, a witness that fails nowhere; a solid box beside them.
  void Build(Step failing, bool triggerWall) {
    holder = Object::Create("Holder");
    // Kept inactive until everything is added, so both Recorders and the colliders are in place
    // when the object is switched on.
    holder->SetActive(false);
    Object* o = Object::Create("Thrower", holder);
    o->AddComponent<Rigidbody>();
    o->AddComponent<SphereCollider>()->radius = 0.5f;
    o->AddComponent<Recorder>(failing, nullptr);
    o->AddComponent<Recorder>(Step::Count, &witnessSaw);
    Object* wall = Object::Create("Wall");
    // The sphere reaches x = 0.5, so the two overlap if the box extends more than 0.3 from its
    // centre. The wall is not under the holder and stays put when that is moved or disabled.
    wall->transform().SetPosition({0.8f, 0, 0});
    wall->AddComponent<BoxCollider>()->isTrigger = triggerWall;
    holder->SetActive(true);
  }
  Object* holder = nullptr;
  std::vector<std::string> witnessSaw;
};

TEST_F(FailSoftTest, AThrowingStepIsLoggedOnceAndSkippedAndTheRestOfThePhaseRuns) {
  struct Case {
    Step step;
    std::function<void()> act;  // after the build and two frames
  };
  // Together with the two frames before it, this lets a step such as Update throw repeatedly,
  // while the log must still hold its message once.
  const auto frames = [this] { Frames(3); };
  const Case cases[] = {
      {Step::Create, frames},
      {Step::Enable, frames},
      {Step::Start, frames},
      {Step::FixedUpdate, frames},
      {Step::Update, frames},
      {Step::LateUpdate, frames},
      {Step::Disable, [this] { holder->SetActive(false); }},
      {Step::Destroy, [this] { Destroy(holder), Frames(1); }},
      {Step::ApplicationPause, [this] { world().SetApplicationPaused(true); }},
      {Step::ApplicationQuit, [this] { world().Quit(); }},
      {Step::EventHandler, [] { gSignal.Raise(), gSignal.Raise(); }},
      {Step::ScheduledCall, frames},
      {Step::Routine, frames},
      {Step::ContactEnter, frames},
      {Step::TriggerEnter, frames},
      {Step::TriggerExit,
       [this] {
         // Carries the sphere away from the wall, which ends the overlap; the frames after it let
         // the exit be reported.
         holder->transform().SetPosition({0, 50, 0});
         Frames(3);
       }},
  };
  for (const Case& c : cases) {
    const std::string name = StepName(c.step);
    SCOPED_TRACE(name);
    const bool trigger = c.step == Step::TriggerEnter || c.step == Step::TriggerExit;
    Build(c.step, trigger);
    Frames(2);
    c.act();

    EXPECT_EQ(log().Count("boom in " + name), 1);
    EXPECT_TRUE(log().Contains(LogLevel::Error, name + " of (anonymous namespace)::Recorder on \"Holder/Thrower\""))
        << (log().Lines().empty() ? std::string("nothing logged") : log().Lines().back().text);
    // The witness must have received the very step that threw in the component before it.
    EXPECT_TRUE(std::find(witnessSaw.begin(), witnessSaw.end(), name) != witnessSaw.end()) << "the witness missed it";
    Frames(1);  // the world goes on

    gSignal.Clear();
    // The log and the witness list are cleared only after this, so whatever the relaunch adds to
    // them cannot leak into the next case.
    Relaunch();
    log().Clear();
    witnessSaw.clear();
  }
}

// ContentError is the exception to the rule tested above: it is not swallowed at the step but
// travels out through Frames to the caller.
TEST_F(FailSoftTest, BadContentStillEndsTheFrame) {
  struct Loader : Component {
    const TypeInfo& GetType() const override { return Component::StaticType(); }
    void OnUpdate() override { throw ContentError("level.json: rooms: expected an array"); }
  };
  Object::Create("Loader")->AddComponent<Loader>();
  EXPECT_THROW(Frames(1), ContentError);
}

}  // namespace
