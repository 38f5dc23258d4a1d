// The lifecycle rules the game code depends on: creation inside Instantiate, deferred starts in creation
// order, overrides, deactivation and routines, scheduled calls, deferred destroy and handles.
#include <string>
#include <vector>

#include "engine/kernel/Find.h"
#include "engine/kernel/Time.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Drives the object lifecycle through a shared trace: probe components append a line for each
// callback, and the tests compare the order of those lines after creating, toggling or destroying
// objects and stepping frames. The fixture points the global at its own vector, so callbacks from
// engine code reach the running test. Tests of routines, scheduled calls and events count in
// components or locals instead. Expected numbers rest on the fixture's fixed frame length, 60
// frames to one second of game time.
std::vector<std::string>* gTrace = nullptr;
void Trace(const std::string& s) {
  if (gTrace) gTrace->push_back(s);
}

class Probe : public Component {
  ENGINE_TYPE(Probe)
 public:
  std::string label = "probe";
  Ref<Object> other;
  int value = 0;
  // The tests expect all three fields to reach a copy made by Instantiate: label and value
  // unchanged, other redirected when its target was copied too.
  static void Reflect(FieldsBuilder<Probe>& b) {
    b.Field("label", &Probe::label);
    b.Field("other", &Probe::other);
    b.Field("value", &Probe::value);
  }
  void OnCreate() override { Trace(label + ".create"); }
  void OnEnable() override { Trace(label + ".enable"); }
  void OnStart() override { Trace(label + ".start value=" + std::to_string(value)); }
  void OnUpdate() override { Trace(label + ".update"); }
  void OnDisable() override { Trace(label + ".disable"); }
  void OnDestroy() override { Trace(label + ".destroy"); }
};

// Builds a child with its own probe inside its creation step.
class Spawner : public Component {
  ENGINE_TYPE(Spawner)
 public:
  void OnCreate() override {
    Trace("spawner.create");
    Object* child = Object::Create("spawned", &object());
    // AddComponent on an active object runs OnCreate at once, before the label could be set.
    // Switching the child off first holds creation back until SetActive(true), so the trace reads
    // "spawned.create" and not "probe.create".
    child->SetActive(false);
    child->AddComponent<Probe>()->label = "spawned";
    child->SetActive(true);
  }
  void OnStart() override { Trace("spawner.start"); }
};

class Base : public Component {
  ENGINE_TYPE(Base)
 public:
  void OnEnable() override { Trace("base.enable"); }
};
class Derived : public Base {
  ENGINE_TYPE(Derived)
 public:
  void OnEnable() override { Trace("derived.enable"); }
};

}  // namespace

ENGINE_REGISTER(Probe, engine::Component, "TestProbe")
ENGINE_REGISTER(Spawner, engine::Component, "TestSpawner")
ENGINE_REGISTER(Base, engine::Component, "TestBase")
ENGINE_REGISTER(Derived, Base, "TestDerived")

class LifecycleTest : public testing_support::WorldTest {
 protected:
  LifecycleTest() { gTrace = &trace; }
  // This body runs before the trace member and the base fixture are torn down, so a callback fired
  // later finds null and Trace does nothing, rather than writing into a dead vector.
  ~LifecycleTest() override { gTrace = nullptr; }
  std::vector<std::string> trace;
  // Empties the trace as it returns it, so each expectation sees only what happened since the last
  // call.
  std::vector<std::string> Take() { return std::exchange(trace, {}); }
};

TEST_F(LifecycleTest, CreationRunsInsideInstantiateAndStartWaitsForTheNextFrame) {
  Object* tmpl = Object::Create("tmpl");
  tmpl->SetActive(false);
  auto* p = tmpl->AddComponent<Probe>();
  p->label = "a";
  tmpl->AddComponent<Spawner>();
  Take();

  Object* copy = Instantiate(*tmpl);
  // The trace is read after both calls, so the expected order covers them together. Each component
  // gets its create and enable as a pair before the next component's turn.
  copy->SetActive(true);
  // Creation and enable ran inside the call, parent before the child it made; no start yet.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.create", "a.enable", "spawner.create", "spawned.create",
                                               "spawned.enable"}));
  EXPECT_EQ(copy->name(), "tmpl(Clone)");
  // A field written after the creating call is seen by start.
  copy->GetComponent<Probe>()->value = 7;
  Frames(1);
  auto t = Take();
  // Updates may follow the starts, so only the first three entries are checked; the assert stops
  // the test before indexing past the end.
  ASSERT_GE(t.size(), 3u);
  EXPECT_EQ(t[0], "a.start value=7");
  EXPECT_EQ(t[1], "spawner.start");
  EXPECT_EQ(t[2], "spawned.start value=0");
}

TEST_F(LifecycleTest, ObjectsCreatedDuringStartsStartInTheSamePass) {
  struct Maker : Component {
    // The local components have no registration and report the base type, so their reflected type
    // does not tell them from a plain Component.
    const TypeInfo& GetType() const override { return Component::StaticType(); }
    void OnStart() override {
      Trace("maker.start");
      Object* late = Object::Create("late");
      late->SetActive(false);
      late->AddComponent<Probe>()->label = "late";
      late->SetActive(true);
    }
  };
  Object::Create("m")->AddComponent<Maker>();
  Take();
  Frames(1);
  // The start pass must pick up objects added while it runs: putting off new starts by a frame
  // would lose the last two entries.
  EXPECT_EQ(Take(), (std::vector<std::string>{"maker.start", "late.create", "late.enable", "late.start value=0",
                                               "late.update"}));
}

TEST_F(LifecycleTest, AnOverrideReplacesTheBaseStep) {
  Object::Create("d")->AddComponent<Derived>();
  EXPECT_EQ(Take(), (std::vector<std::string>{"derived.enable"}));
}

TEST_F(LifecycleTest, ADisabledComponentNeverStartsUntilEnabled) {
  Object* o = Object::Create("o");
  o->SetActive(false);
  auto* p = o->AddComponent<Probe>();
  // Creation depends on the object being active, not on the component being enabled, so activation
  // still gives "probe.create" but neither enable nor start.
  p->SetEnabled(false);
  o->SetActive(true);
  Frames(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"probe.create"}));
  p->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"probe.enable", "probe.start value=0", "probe.update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesEmptyAfterwards) {
  struct SelfDestroyer : Component {
    const TypeInfo& GetType() const override { return Component::StaticType(); }
    bool ranAfter = false;
    void OnUpdate() override {
      Destroy(&object());
      ranAfter = true;  // the rest of the step still runs
      // The search already misses the object although its OnDestroy has not run yet, hence
      // "found=no" ahead of "gone".
      Trace(std::string("found=") + (FindObjectOfType<SelfDestroyer>() ? "yes" : "no"));
    }
    void OnDestroy() override { Trace("gone"); }
  };
  Object* o = Object::Create("o");
  auto* s = o->AddComponent<SelfDestroyer>();
  Ref<Object> handle(o);
  Ref<Component> comp(s);
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"found=no", "gone"}));
  EXPECT_FALSE(handle);
  EXPECT_FALSE(comp);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsOnGameTime) {
  Object* o = Object::Create("o");
  Ref<Object> handle(o);
  // At 60 frames a second, 20 frames are about 0.33 s, short of the delay, and 40 are about 0.67
  // s, past it.
  Destroy(o, 0.5f);
  Frames(20);
  EXPECT_TRUE(handle);
  Frames(20);
  EXPECT_FALSE(handle);
}

namespace {
class Waiter : public Component {
 public:
  const TypeInfo& GetType() const override { return Component::StaticType(); }
  int scaled = 0, unscaled = 0, frames = 0;
  Routine Scaled() {
    for (;;) {
      co_await WaitSeconds{0.1f};
      ++scaled;
    }
  }
  Routine Unscaled() {
    for (;;) {
      co_await WaitSecondsRealtime{0.1f};
      ++unscaled;
    }
  }
  Routine EveryFrame() {
    for (;;) {
      co_await NextFrame{};
      ++frames;
    }
  }
};
}  // namespace

TEST_F(LifecycleTest, DeactivationStopsRoutinesForGood) {
  Object* o = Object::Create("o");
  auto* w = o->AddComponent<Waiter>();
  // The routine runs to its first wait inside this call without counting, then resumes once a
  // frame, so three frames give 3.
  w->StartRoutine(w->EveryFrame());
  Frames(3);
  EXPECT_EQ(w->frames, 3);
  // No frame passes between off and on, yet the routine must not come back: the count stays at 3.
  o->SetActive(false);
  o->SetActive(true);
  Frames(3);
  EXPECT_EQ(w->frames, 3);
}

TEST_F(LifecycleTest, TimeScaleZeroFreezesScaledWaitsCallsAndFixedStepsButNotUnscaledWaits) {
  struct Counter : Component {
    const TypeInfo& GetType() const override { return Component::StaticType(); }
    int fixed = 0;
    void OnFixedUpdate() override { ++fixed; }
  };
  Object* o = Object::Create("o");
  auto* w = o->AddComponent<Waiter>();
  auto* c = o->AddComponent<Counter>();
  int invoked = 0;
  w->StartRoutine(w->Scaled());
  w->StartRoutine(w->Unscaled());
  w->InvokeRepeating("tick", 0.1f, 0.1f, [&] { ++invoked; });
  // One frame is about 0.017 s, far below the 0.1 s waits, so nothing scaled has fired when time
  // freezes.
  Frames(1);
  Time::SetTimeScale(0);
  // Steps taken before the freeze are kept out of the later count by comparing against this value.
  int fixedBefore = c->fixed;
  Frames(60);
  EXPECT_EQ(w->scaled, 0);
  EXPECT_EQ(invoked, 0);
  EXPECT_EQ(c->fixed, fixedBefore);
  // A 0.1 s wait is six frames, or seven if rounding costs one more. Each wait begins where the
  // last ended, so 60 frames give at least 60 / 7, which is 8.
  EXPECT_GE(w->unscaled, 8);
  Time::SetTimeScale(1);
  Frames(60);
  EXPECT_GE(w->scaled, 8);
  EXPECT_GE(invoked, 9);
  EXPECT_EQ(c->fixed - fixedBefore, 50);  // one second at 0.02 s a step
}

TEST_F(LifecycleTest, ScheduledCallsSurviveDeactivationAndDieWithDestruction) {
  Object* o = Object::Create("o");
  auto* w = o->AddComponent<Waiter>();
  int fired = 0;
  // Due after about three frames, so the five below are enough even though the object is inactive.
  w->Invoke("A", 0.05f, [&] { ++fired; });
  o->SetActive(false);
  EXPECT_TRUE(w->IsInvoking("A"));
  Frames(5);
  EXPECT_EQ(fired, 1);
  w->Invoke("B", 0.05f, [&] { ++fired; });
  // Adding 10 rather than 1 tells the culprits apart: a stray B would leave 2, a stray C 11.
  w->Invoke("C", 0.05f, [&] { fired += 10; });
  w->CancelInvoke("C");
  EXPECT_FALSE(w->IsInvoking("C"));
  Destroy(o);
  // The component is gone after this, so only the local counter may be read from here on.
  Frames(10);
  EXPECT_EQ(fired, 1);
}

TEST_F(LifecycleTest, RoutinesStartAtOnceUpToTheirFirstWaitAndCanAwaitChildren) {
  struct Nested : Component {
    const TypeInfo& GetType() const override { return Component::StaticType(); }
    std::vector<std::string> steps;
    Routine Child() {
      steps.push_back("child.begin");
      co_await NextFrame{};
      steps.push_back("child.end");
    }
    Routine Parent() {
      steps.push_back("parent.begin");
      // Awaiting the child runs it at once up to its own first wait, which is why "child.begin" is
      // there before any frame has passed.
      co_await Child();
      steps.push_back("parent.after");
      co_await EndOfFrame{};
      steps.push_back("parent.eof");
    }
  };
  auto* n = Object::Create("o")->AddComponent<Nested>();
  n->StartRoutine(n->Parent());
  EXPECT_EQ(n->steps, (std::vector<std::string>{"parent.begin", "child.begin"}));
  Frames(1);  // the child ends in frame 1; the parent resumes on the next pass
  Frames(1);
  EXPECT_EQ(n->steps.back(), "parent.eof");
}

TEST_F(LifecycleTest, EventsRaiseOverASnapshotAndDropDestroyedSubscribers) {
  Event<int> e;
  std::vector<int> seen;
  Subscription second;
  e.Add([&](int v) {
    seen.push_back(v);
    // The subscription is assigned only after this lambda is made, so it must be captured by
    // reference. The second raise removes it again, which has to be harmless.
    e.Remove(second);  // leaves while the raise is under way: the snapshot still calls it once
  });
  second = e.Add([&](int v) { seen.push_back(v * 10); });
  Object* o = Object::Create("o");
  auto* p = o->AddComponent<Probe>();
  // Passing the component ties the subscription to its life; once the object is destroyed, the
  // raise skips this handler.
  e.Add([&](int v) { seen.push_back(v * 100); }, p);
  e.Raise(1);
  EXPECT_EQ(seen, (std::vector<int>{1, 10, 100}));
  DestroyImmediate(o);
  seen.clear();
  e.Raise(2);
  // Only the first handler is left: the second was removed during the first raise and the third
  // went with its component, so 20 and 200 are absent.
  EXPECT_EQ(seen, (std::vector<int>{2}));
}

TEST_F(LifecycleTest, InstantiateRemapsReferencesInsideTheCopyAndKeepsOutsideOnes) {
  Object* outside = Object::Create("outside");
  Object* tmpl = Object::Create("tmpl");
  Object* inner = Object::Create("inner", tmpl);
  auto* p = tmpl->AddComponent<Probe>();
  // This target lies inside the copied tree, so the copy must point at its own inner; the other
  // probe's target lies outside and stays shared.
  p->other = inner;
  auto* q = inner->AddComponent<Probe>();
  q->other = outside;
  q->value = 5;
  Object* copy = Instantiate(*tmpl);
  Object* copyInner = copy->FindChild("inner");
  ASSERT_NE(copyInner, nullptr);
  EXPECT_EQ(copy->GetComponent<Probe>()->other.get(), copyInner);
  EXPECT_EQ(copyInner->GetComponent<Probe>()->other.get(), outside);
  EXPECT_EQ(copyInner->GetComponent<Probe>()->value, 5);
}

TEST_F(LifecycleTest, FindsFollowSceneOrderAndSkipInactiveUnlessAsked) {
  Object* a = Object::Create("a");
  Object* b = Object::Create("b");
  Object* b1 = Object::Create("b1", b);
  auto* pa = a->AddComponent<Probe>();
  auto* pb1 = b1->AddComponent<Probe>();
  a->SetActive(false);
  // The first object comes earlier in scene order but is inactive, so the plain search passes over
  // it; asking for inactive ones returns its probe first.
  EXPECT_EQ(FindObjectOfType<Probe>(), pb1);
  EXPECT_EQ(FindObjectOfType<Probe>(true), pa);
  EXPECT_EQ(FindObjectsOfType<Probe>(true).size(), 2u);
  b1->SetTag("Player");
  EXPECT_EQ(FindWithTag("Player"), b1);
  EXPECT_EQ(b->FindChild("b1"), b1);
  // The search begins at the object itself: the parent has no probe, and the one found is its own.
  EXPECT_EQ(b1->GetComponentInParent<Probe>(), pb1);
}

TEST_F(LifecycleTest, ConditionWaitsResumeOnceTheConditionHolds) {
  struct Conditional : Component {
    const TypeInfo& GetType() const override { return Component::StaticType(); }
    bool open = false;
    std::vector<std::string> steps;
    Routine Run() {
      co_await WaitUntil{[this] { return open; }};
      steps.push_back("opened");
      auto counter = std::make_shared<int>(3);
      // The calls see 3, 2 and 1 and return true, then 0 returns false, so the wait ends at the
      // fourth check, within the five frames given below. Copies of the lambda share one count
      // through the pointer.
      auto pending = [counter] { return (*counter)-- > 0; };  // owns a counter: named, not a temporary
      co_await WaitWhile{pending};
      steps.push_back("counted down");
    }
  };
  auto* c = Object::Create("o")->AddComponent<Conditional>();
  c->StartRoutine(c->Run());
  Frames(3);
  EXPECT_TRUE(c->steps.empty());
  c->open = true;
  Frames(1);
  EXPECT_EQ(c->steps, (std::vector<std::string>{"opened"}));
  Frames(5);
  EXPECT_EQ(c->steps, (std::vector<std::string>{"opened", "counted down"}));
}
