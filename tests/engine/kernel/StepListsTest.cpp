// The frame calls a component only for the per-frame steps its type overrides, in creation order, however
// the component was made.
#include <string>
#include <vector>

#include "support/TestWorld.h"

using namespace engine;

namespace {

std::vector<std::string>* gTrace = nullptr;

class Still : public Component {
  ENGINE_TYPE(Still)
 public:
  int value = 0;
  void OnStart() override {}  // not a per-frame step
};

class Ticking : public Component {
  ENGINE_TYPE(Ticking)
 public:
  std::string label = "tick";

 private:  // an override the frame cannot name from outside still counts
  void OnUpdate() override {
    if (gTrace) gTrace->push_back(label);
  }
};

class InheritsTicking : public Ticking {
  ENGINE_TYPE(InheritsTicking)
};

class Pausing : public Component {
  ENGINE_TYPE(Pausing)
  void OnApplicationPause(bool) override {}
};

class Framing : public Component {
  ENGINE_TYPE(Framing)
  void OnFixedUpdate() override {}
  void OnLateUpdate() override {}
};

}  // namespace

ENGINE_REGISTER(Still, engine::Component, "StepListsStill")
ENGINE_REGISTER(Ticking, engine::Component, "StepListsTicking")
ENGINE_REGISTER(InheritsTicking, Ticking, "StepListsInheritsTicking")
ENGINE_REGISTER(Pausing, engine::Component, "StepListsPausing")
ENGINE_REGISTER(Framing, engine::Component, "StepListsFraming")

class StepListsTest : public testing_support::WorldTest {
 protected:
  StepListsTest() { gTrace = &trace; }
  ~StepListsTest() override { gTrace = nullptr; }
  std::vector<std::string> trace;
};

TEST_F(StepListsTest, ATypeIsListedForExactlyTheStepsItOverridesHoweverItIsMade) {
  struct Case {
    const TypeInfo& type;
    uint8_t mask;
  };
  const Case cases[] = {
      {Still::StaticType(), 0},
      {Ticking::StaticType(), kUpdateStep},
      {InheritsTicking::StaticType(), kUpdateStep},
      {Pausing::StaticType(), kApplicationPauseStep},
      {Framing::StaticType(), kFixedUpdateStep | kLateUpdateStep},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type.name());
    Object* o = Object::Create("o");
    Component* made = o->AddComponentByType(c.type);  // as content makes it
    EXPECT_EQ(made->stepMask(), c.mask);
    EXPECT_EQ(Instantiate(*o)->components()[0]->stepMask(), c.mask);
  }
  EXPECT_EQ(Object::Create("o")->AddComponent<Still>()->stepMask(), 0);
  EXPECT_EQ(Object::Create("o")->AddComponent<InheritsTicking>()->stepMask(), kUpdateStep);
}

TEST_F(StepListsTest, UpdatesRunInCreationOrderEvenForAComponentStartedLate) {
  Object* o = Object::Create("o");
  auto* early = o->AddComponent<InheritsTicking>();
  early->label = "early";
  early->SetEnabled(false);
  o->AddComponent<Ticking>()->label = "late";
  Frames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"late"}));
  trace.clear();
  early->SetEnabled(true);  // starts at the next frame's start point, ahead of the one made after it
  Frames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"early", "late"}));
}

TEST_F(StepListsTest, AComponentDestroyedAtOnceDuringUpdatesIsNotCalledAgain) {
  // Destroys its victim at once and makes another component in its place, which starts next frame.
  struct Killer : Component {
    const TypeInfo& GetType() const override { return Component::StaticType(); }
    Ref<Object> victim;
    void OnUpdate() override {
      if (gTrace) gTrace->push_back("killer");
      if (!victim) return;
      DestroyImmediate(victim.get());
      Object::Create("reborn")->AddComponent<Ticking>()->label = "reborn";
    }
  };
  auto* killer = Object::Create("killer")->AddComponent<Killer>();
  Object* victim = Object::Create("victim");
  victim->AddComponent<Ticking>()->label = "victim";
  killer->victim = victim;
  Frames(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"killer", "killer", "reborn"}));
}
