/*
 * Drives an Animator through the TestUnitAnimator graph and checks its states, transitions,
 * events, layers and IK passes. The fixture puts one animator on a unit and tallies the events it
 * hears, while State and Time read where a layer stands. Time advances in two ways: Frames runs
 * the world at 60 frames a second, and Update steps this animator alone, where Update(0) lets a
 * transition happen without time passing. Expected numbers rest on the clip lengths in the
 * content, such as 0.5 s for Run and Shoot. A separate test feeds broken graphs to the
 * controller's loader.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/kernel/ContentLoader.h"
#include "engine/kernel/Resources.h"
#include "engine/kernel/Time.h"
#include "support/TestWorld.h"

namespace {

using engine::Animator;
using engine::AnimatorController;

// A unit with the test controller and a tally of the clip events it hears.
class AnimatorTest : public testing_support::WorldTest {
 protected:
  AnimatorTest() {
    controller = engine::Resources::Load<AnimatorController>("TestUnitAnimator");
    unit = engine::Object::Create("Unit");
    animator = unit->AddComponent<Animator>();
    animator->SetController(controller);
    for (const char* name : {"Step", "Fire", "Dead", "Wave"})
      animator->RegisterEvent(name, [this, n = std::string(name)](const engine::AnimationEvent& e) {
        ++heard[n];
        // Overwritten by each event whatever its name, so it describes the latest one only.
        last = e;
      });
  }
  std::string State(int layer = 0) { return animator->GetCurrentAnimatorStateInfo(layer).name; }
  // Counted in clip lengths, not seconds: 0.25 s into a 0.5 s clip reads 0.5. It goes on past 1
  // when a clip loops or has ended.
  float Time(int layer = 0) { return animator->GetCurrentAnimatorStateInfo(layer).normalizedTime; }

  AnimatorController* controller = nullptr;
  engine::Object* unit = nullptr;
  Animator* animator = nullptr;
  // Reading a name that was never heard inserts a 0, so a check for no events needs no lookup
  // first.
  std::map<std::string, int> heard;
  engine::AnimationEvent last;
};

TEST_F(AnimatorTest, ReachesShootOnlyThroughItsTransitionsAndFiresItsEventOnce) {
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(State(), "Idle");

  // A shot asked for while not aiming waits: the trigger stays set, nothing moves.
  animator->SetTrigger("shoot");
  Frames(3);
  EXPECT_EQ(State(), "Idle");
  EXPECT_TRUE(animator->IsTriggerSet("shoot"));

  animator->SetBool("isAiming", true);
  // The shoot trigger is already waiting, yet a step takes a single transition: this frame goes
  // from Idle to Aiming and the next from Aiming to Shoot.
  Frames(1);
  EXPECT_EQ(State(), "Aiming");
  Frames(1);
  EXPECT_EQ(State(), "Shoot");
  EXPECT_FALSE(animator->IsTriggerSet("shoot")) << "the transition consumes its trigger";

  // Shoot lasts 0.5 s, fires at its middle and returns to Aiming at its end.
  Frames(14);  // 0.233 s
  // The event lies at 0.25 s, between the 14 frames run so far and the 16 reached after the next
  // two.
  EXPECT_EQ(heard["Fire"], 0);
  Frames(2);  // 0.267 s
  EXPECT_EQ(heard["Fire"], 1);
  EXPECT_EQ(last.intParameter, 2);
  EXPECT_FLOAT_EQ(last.floatParameter, 1.5f);
  EXPECT_EQ(last.stringParameter, "muzzle");
  EXPECT_EQ(last.stateName, "Shoot");
  // 31 frames in all, or 0.517 s, just past the end of the clip.
  Frames(15);
  EXPECT_EQ(State(), "Aiming");
  EXPECT_EQ(heard["Fire"], 1);
  Frames(30);
  EXPECT_EQ(State(), "Aiming") << "no trigger left to shoot again";
}

TEST_F(AnimatorTest, LoopingEventFiresOncePerLoop) {
  // Run lasts 0.5 s with its event at 0.5: once per 0.5 s however the time is cut.
  struct Case {
    float step;
    int steps;
    int fires;
  } cases[] = {{1.0f / 60, 120, 4}, {0.25f, 8, 4}, {1.0f, 2, 4}, {0.2f, 1, 0}, {0.3f, 1, 1}};
  // Four cases cover 2 s, hence four loops and four events; with 1 s steps each step must fire
  // two. A single step of 0.2 s stops short of the event at 0.25 s, and one of 0.3 s passes it.
  for (const Case& c : cases) {
    heard.clear();
    animator->Rebind();
    animator->SetFloat("moveSpeed", 1.0f);
    // Enters Run without spending time, so the steps below are counted from the start of the clip.
    animator->Update(0);
    ASSERT_EQ(State(), "Run");
    for (int i = 0; i < c.steps; ++i) animator->Update(c.step);
    EXPECT_EQ(heard["Step"], c.fires) << "step " << c.step << " x" << c.steps;
  }
}

TEST_F(AnimatorTest, SpeedParameterAndAnimatorSpeedScaleTime) {
  animator->SetFloat("moveSpeed", 1.0f);
  animator->Update(0);
  animator->SetFloat("runSpeed", 2.0f);
  animator->speed = 0.5f;
  animator->Update(0.25f);
  // 0.25 s times the animator's 0.5 times the state's 2 is 0.25 s of clip, half of Run's 0.5 s.
  EXPECT_NEAR(Time(), 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).speedMultiplier, 2.0f);
  animator->speed = 0;  // a held animator neither moves nor fires
  animator->Update(10.0f);
  EXPECT_NEAR(Time(), 0.5f, 1e-5f);
  // The first step landed exactly on the event and fired it; the held step stands on the same
  // point and must not fire it again.
  EXPECT_EQ(heard["Step"], 1);
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateButDoesNotRestartItself) {
  for (const char* from : {"Idle", "Run", "Aiming", "Celebrate"}) {
    // Without this, the Die state reached in the previous pass would carry over into the next.
    animator->Rebind();
    animator->Play(from);
    animator->SetTrigger("die");
    animator->Update(0);
    EXPECT_EQ(State(), "Die") << "from " << from;
  }
  animator->Update(0.6f);
  animator->SetTrigger("die");
  animator->Update(0.1f);
  EXPECT_EQ(State(), "Die");
  EXPECT_NEAR(Time(), 0.7f, 1e-5f) << "not restarted";
  // No transition took the trigger, so it stays set.
  EXPECT_TRUE(animator->IsTriggerSet("die"));

  // Its end event fires once; the finished clip holds past 1 without firing again.
  animator->Update(0.5f);
  // The step before crossed the clip's end, from 0.7 to 1.2. This one starts beyond it, so a
  // repeated event would show as a second Dead.
  animator->Update(2.0f);
  EXPECT_EQ(heard["Dead"], 1);
  EXPECT_GT(Time(), 1.0f);
}

TEST_F(AnimatorTest, ExitTimeLeavesAtTheGivenPoint) {
  animator->Play("Shoot");
  animator->Update(0.45f);
  EXPECT_EQ(State(), "Shoot");
  // 0.45 s of a 0.5 s clip.
  EXPECT_NEAR(Time(), 0.9f, 1e-5f);
  animator->Update(0.06f);
  EXPECT_EQ(State(), "Aiming");
  // The step ran to 0.51 s, but the 0.01 s beyond the exit is not carried into Aiming, which
  // starts at 0.
  EXPECT_FLOAT_EQ(Time(), 0.0f);

  // On a looping state an exit time below 1 is met once per loop, and only with its condition.
  animator->SetLayerWeight(1, 1.0f);
  animator->Play("Wave", 1);
  // Passes the 0.5 point while isAiming is still false, so this loop's chance to leave is gone and
  // the condition set next has to wait for 1.5.
  animator->Update(0.6f);
  EXPECT_EQ(State(1), "Wave");
  animator->SetBool("isAiming", true);
  animator->Update(0.3f);  // 0.9: past this loop's 0.5
  EXPECT_EQ(State(1), "Wave");
  animator->Update(0.7f);  // 1.6: crosses the next 0.5
  EXPECT_EQ(State(1), "Empty");
}

TEST_F(AnimatorTest, IntAndFloatConditions) {
  // 1 matches no transition out of Idle, 2 enters Celebrate and 3 leaves it again. SetInt and
  // SetInteger write the same parameter.
  animator->SetInteger("random", 1);
  animator->Update(0);
  EXPECT_EQ(State(), "Idle");
  animator->SetInteger("random", 2);
  animator->Update(0);
  EXPECT_EQ(State(), "Celebrate");
  animator->SetInt("random", 3);
  animator->Update(0);
  EXPECT_EQ(State(), "Idle");

  animator->SetFloat("moveSpeed", 0.1f);  // Greater is strict
  animator->Update(0);
  EXPECT_EQ(State(), "Idle");
  animator->SetFloat("moveSpeed", 0.2f);
  animator->Update(0);
  EXPECT_EQ(State(), "Run");
  animator->SetFloat("moveSpeed", 0.0f);
  animator->Update(0);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, WrongParametersAreLoggedAndIgnored) {
  animator->SetFloat("noSuchThing", 1.0f);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "SetFloat"));
  animator->SetFloat("isAiming", 1.0f);  // a bool
  EXPECT_FALSE(animator->GetBool("isAiming"));
  EXPECT_TRUE(log().Contains("is a bool"));
  // Reading a float parameter as an integer yields 0 instead of a converted value.
  EXPECT_EQ(animator->GetInteger("moveSpeed"), 0);
  EXPECT_TRUE(animator->HasParameter("shoot"));
  EXPECT_FALSE(animator->HasParameter("Shoot"));
  // isAiming, shoot, die, moveSpeed, runSpeed and random. A parameter added to the test content
  // has to be counted here.
  EXPECT_EQ(animator->parameterCount(), 6);
  EXPECT_FLOAT_EQ(animator->GetFloat(Animator::StringToHash("runSpeed")), 1.0f) << "defaults from content";
}

TEST_F(AnimatorTest, LayerWeights) {
  EXPECT_EQ(animator->layerCount(), 2);
  EXPECT_EQ(animator->GetLayerIndex("Upper"), 1);
  EXPECT_EQ(animator->GetLayerName(1), "Upper");
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f) << "default from content";

  // A layer that weighs nothing still runs its graph but its events are not heard.
  animator->Play("Wave", 1);
  animator->Update(0.5f);
  EXPECT_EQ(heard["Wave"], 0);
  animator->SetLayerWeight(1, 0.5f);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.5f);
  // Wave lasts 1 s, so this step covers one whole loop and crosses the event once wherever the
  // layer stood before.
  animator->Update(1.0f);
  EXPECT_EQ(heard["Wave"], 1);

  animator->SetLayerWeight(1, 7.0f);
  // Weights are clamped to the range 0 to 1, so 7 becomes 1.
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
  animator->SetLayerWeight(0, 0.0f);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f) << "the base layer always weighs 1";
  // Asking for a layer that does not exist gives 0 and a log line, not a failure.
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(5), 0.0f);
  EXPECT_TRUE(log().Contains("no layer 5"));

  animator->SetLayerWeight(1, 0.3f);
  animator->Rebind();
  // Rebind brings back the weight from the content and drops the 0.3 set just before.
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f);
}

TEST_F(AnimatorTest, PlayJumps) {
  animator->Update(0.3f);
  animator->Play("Idle");  // already there: goes on
  EXPECT_NEAR(Time(), 0.3f, 1e-5f);
  // An explicit start time restarts even the current state, unlike the call without one above.
  animator->Play("Idle", 0, 0.0f);
  EXPECT_FLOAT_EQ(Time(), 0.0f);

  animator->Play("Shoot", 0, 0.25f);
  EXPECT_EQ(State(), "Shoot");
  EXPECT_FLOAT_EQ(Time(), 0.25f);

  animator->Play("Upper.Wave");  // a full path finds its layer
  // The layer argument was left out, yet the path moved layer 1 and the base layer kept its state.
  EXPECT_EQ(State(1), "Wave");
  EXPECT_EQ(State(0), "Shoot");

  animator->Play("Nowhere");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Animator.Play"));
  EXPECT_EQ(State(), "Shoot");
  animator->Play("Wave", 0);  // not on that layer
  EXPECT_EQ(State(), "Shoot");

  auto info = animator->GetCurrentAnimatorStateInfo(0);
  // The short hash covers the state name alone, the full one the layer name, a dot and the state
  // name.
  EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Shoot"));
  EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base.Shoot"));
  EXPECT_TRUE(info.IsName("Shoot"));
  EXPECT_TRUE(info.IsName("Base.Shoot"));
  EXPECT_FALSE(info.IsName("Aiming"));
  EXPECT_FLOAT_EQ(info.length, 0.5f);
  EXPECT_FALSE(info.loop);
  EXPECT_TRUE(animator->HasState(1, Animator::StringToHash("Wave")));

  // Play takes effect at once; an event on the jump's start point fires on the next step.
  animator->Play("Shoot", 0, 0.5f);
  // A step of no length is enough to fire it. There was no Update after the earlier jump to 0.25,
  // so this is the only Fire counted.
  animator->Update(0);
  EXPECT_EQ(heard["Fire"], 1);
}

TEST_F(AnimatorTest, StringToHashIsCrc32) {
  EXPECT_EQ(Animator::StringToHash(""), 0);
  EXPECT_EQ(static_cast<uint32_t>(Animator::StringToHash("The quick brown fox jumps over the lazy dog")),
            0x414FA339u);
  // Compared as unsigned because this value lies above 0x7FFFFFFF and would be negative in a
  // signed 32-bit int.
  EXPECT_EQ(static_cast<uint32_t>(Animator::StringToHash("123456789")), 0xCBF43926u);
}

// Counts Dead events through a handler registered with itself as owner. It needs an Animator
// already on its object, since OnCreate uses the one it finds without a check.
struct Relay : engine::Component {
  ENGINE_TYPE(Relay)
 public:
  int recovered = 0;
  void OnCreate() override {
    // The last argument names the owner. The lambda holds a bare pointer to the relay, so the
    // animator needs the owner to know when the handler may no longer be called.
    GetComponent<Animator>()->RegisterEvent(
        "Dead", [this](const engine::AnimationEvent&) { ++recovered; }, this);
  }
};

TEST_F(AnimatorTest, EventHandlersOfDestroyedOwnersAreSkipped) {
  auto* relay = unit->AddComponent<Relay>();
  animator->Play("Die");
  animator->Update(1.0f);
  EXPECT_EQ(relay->recovered, 1);

  world().DestroyImmediate(relay);
  // The start time is needed here: Die is still the current state, and without it the clip would
  // go on from its end instead of reaching the event again.
  animator->Play("Die", 0, 0.0f);
  animator->Update(1.0f);  // must not touch the dead relay
  // The fixture had registered its own Dead handler earlier, yet nothing receives the event now: a
  // later registration for a name takes the place of the former one.
  EXPECT_TRUE(log().Contains("Animation event \"Dead\" on \"Unit\" has no receiver"));
  ASSERT_FALSE(animator->firedEvents().empty());
  EXPECT_FALSE(animator->firedEvents().back().received);
}

TEST_F(AnimatorTest, HandlerMayDestroyTheAnimator) {
  // Replaces the fixture's Fire handler. The unit and its animator go away in the middle of the
  // animator's own step, so the test may not use either pointer afterwards.
  animator->RegisterEvent("Fire", [this](const engine::AnimationEvent&) { engine::DestroyImmediate(unit); });
  animator->Play("Shoot");
  Frames(30);  // no crash, no further steps
  SUCCEED();
}

TEST_F(AnimatorTest, IKHandlerRunsForLayersWithAnIKPass) {
  // Captured by reference in the handler, so no frame may run once this local is gone.
  std::vector<int> layers;
  animator->SetIKHandler([&](int layer) {
    layers.push_back(layer);
    animator->SetIKPosition(engine::AvatarIKGoal::LeftHand, glm::vec3(1, 2, 3));
    animator->SetIKPositionWeight(engine::AvatarIKGoal::LeftHand, 0.75f);
    animator->SetLookAtPosition(glm::vec3(0, 1, 5));
    animator->SetLookAtWeight(1.0f);
  });
  Frames(2);
  // One entry per frame, from layer 1 alone. Its weight is still the default 0, so the pass does
  // not depend on the weight.
  EXPECT_EQ(layers, (std::vector<int>{1, 1}));
  EXPECT_EQ(animator->GetIKPosition(engine::AvatarIKGoal::LeftHand), glm::vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(engine::AvatarIKGoal::LeftHand), 0.75f);
  EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(engine::AvatarIKGoal::RightHand), 0.0f);
  EXPECT_EQ(animator->lookAtPosition(), glm::vec3(0, 1, 5));
  EXPECT_EQ(animator->ikPassCount(), 2);
}

TEST_F(AnimatorTest, SystemStepsLiveAnimatorsOnTheirClock) {
  auto* other = engine::Object::Create("Other")->AddComponent<Animator>();
  other->SetController(controller);
  other->updateMode = engine::AnimatorUpdateMode::UnscaledTime;

  engine::Time::SetTimeScale(0);
  Frames(30);
  EXPECT_FLOAT_EQ(Time(), 0.0f) << "scaled time stands still";
  // 30 frames are 0.5 s of unscaled time, half of Idle's one second.
  EXPECT_NEAR(other->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
  // The time scale is global, so it is put back before the scaled animator is measured below.
  engine::Time::SetTimeScale(1);

  animator->SetEnabled(false);
  Frames(30);
  EXPECT_FLOAT_EQ(Time(), 0.0f) << "a disabled animator is not stepped";
  animator->SetEnabled(true);
  Frames(30);
  // Counts only the frames since it was enabled again; the disabled 0.5 s is not made up.
  EXPECT_NEAR(Time(), 0.5f, 1e-4f);
  EXPECT_TRUE(animator->isInitialized());
}

TEST_F(AnimatorTest, ContentSetsTheControllerAndCopiesKeepIt) {
  auto node = engine::Json::parse(R"({"name": "Enemy", "components": [
      {"type": "Animator", "controller": {"asset": "TestUnitAnimator"}, "speed": 2, "updateMode": "UnscaledTime"}]})");
  engine::Object* dormant = engine::ContentLoader::BuildDormant(node, world().templateScene(), "memory");
  engine::Object* copy = engine::Instantiate(*dormant);
  auto* a = copy->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  // The copy points at the same controller object as the fixture's animator, so the graph is
  // shared and only the parameters and state are separate.
  EXPECT_EQ(a->controller.get(), controller);
  EXPECT_FLOAT_EQ(a->speed, 2.0f);
  EXPECT_EQ(a->updateMode, engine::AnimatorUpdateMode::UnscaledTime);
  a->SetBool("isAiming", true);
  Frames(1);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Aiming");
  EXPECT_EQ(State(), "Idle") << "parameters are per animator";
}

TEST(AnimatorControllerContent, BadGraphsAreRefusedWithThePlaceNamed) {
  // A graph to be broken by one patch per case.
  const char* base = R"({"parameters": [{"name": "b", "type": "Bool"}, {"name": "f", "type": "Float"}],
                         "layers": [{"name": "L", "states": [{"name": "A"}, {"name": "B"}], "transitions": []}]})";
  struct Case {
    const char* patch;  // a JSON merge patch over `base`
    const char* message;
  } cases[] = {
      {R"({"layers": [{"name": "L", "states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Z", "hasExitTime": true}]}]})",
       "unknown state \"Z\""},
      {R"({"layers": [{"name": "L", "states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]}]})",
       "conditions or an exit time"},
      {R"({"layers": [{"name": "L", "states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "b", "mode": "Greater"}]}]}]})",
       "does not fit"},
      {R"({"layers": [{"name": "L", "states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "q", "mode": "If"}]}]}]})",
       "unknown parameter \"q\""},
      {R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 0}]}]})", "length above zero"},
      {R"({"layers": [{"name": "L", "states": [{"name": "A"}, {"name": "A"}]}]})", "declared twice"},
      {R"({"layers": [{"name": "L", "defaultState": "Q", "states": [{"name": "A"}]}]})", "default state"},
      {R"({"layers": [{"name": "L", "states": []}]})", "no states"},
      {R"({"layers": []})", "at least one layer"},
      {R"({"parameters": [{"name": "f", "type": "Float", "default": true}]})", "does not fit its type"},
      {R"({"layers": [{"name": "L", "states": [{"name": "A", "events": [{"time": 2, "function": "X"}]}]}]})",
       "normalized"},
  };
  for (const Case& c : cases) {
    engine::Json doc = engine::Json::parse(base);
    // A merge patch replaces arrays whole: a patch with layers drops the layer of `base` but keeps
    // its parameters b and f, which the condition cases rely on.
    doc.merge_patch(engine::Json::parse(c.patch));
    // A new controller for each case, so nothing from a refused graph reaches the next.
    AnimatorController controller;
    engine::LoadContext ctx("TestBad.json");
    try {
      controller.GetType().LoadFields(controller, doc, ctx);
      // Fields are read first and the finished graph is handed over after; a refusal may come from
      // either call, so both stand inside the try.
      controller.OnLoaded(ctx);
      ADD_FAILURE() << "accepted: " << c.patch;
    } catch (const engine::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      // The name given to the load context has to appear in the message, so that an author can
      // find the bad asset.
      EXPECT_NE(std::string(e.what()).find("TestBad.json"), std::string::npos) << e.what();
    }
  }
}

}  // namespace

// Placed after the unnamed namespace closes, whose names stay visible in this source file. The
// registered name differs from the C++ one.
ENGINE_REGISTER(Relay, engine::Component, "AnimatorTestRelay")
