// The small motion components designers put on elements.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/kernel/Time.h"
#include "engine/media/MeshRenderer.h"
#include "support/TestWorld.h"
#include "ui/ObjectScaler.h"
#include "ui/Pulse.h"
#include "ui/RotationScript.h"
#include "ui/TextureScroller.h"
#include "ui/UIShineEffect.h"
#include "ui/WidgetAnimation.h"

namespace {

// Each test adds a component to a new object, sets its public fields, runs a counted number of
// frames and reads the result back from the transform, the material or the object's active flag.
// Sixty frames make one second, so frame counts are durations, usually with a frame or more added
// to get past an end. A component that starts on activation goes on an inactive object first, so
// its fields are set before it runs.
class EffectScriptsTest : public testing_support::WorldTest {
 protected:
  // The time scale is global state that two tests set to 0; the destructor puts it back even when
  // an ASSERT ends a test early.
  ~EffectScriptsTest() override { engine::Time::SetTimeScale(1); }
  static float Scale(const engine::Object& o) { return o.transform().localScale().x; }
};

TEST_F(EffectScriptsTest, AnObjectScalerPopsInAndOutWhileTheGameIsHardPaused) {
  engine::Time::SetTimeScale(0);
  engine::Object* o = engine::Object::Create("Badge");
  o->SetActive(false);
  auto* scaler = o->AddComponent<game::ObjectScaler>();
  scaler->duration = 0.5f;
  scaler->delay = 0.5f;
  scaler->autoDepop = true;
  o->SetActive(true);
  EXPECT_FLOAT_EQ(Scale(*o), 0.0f);
  // 0.5 s is 30 frames, plus one to be past the end. The wait then runs to about frame 60 and the
  // pop out to about 90, so the object is still active at 61 and off at 93.
  Frames(31);
  EXPECT_FLOAT_EQ(Scale(*o), 1.0f);
  Frames(30);
  EXPECT_TRUE(o->activeSelf());  // the wait before popping out
  Frames(32);
  EXPECT_FALSE(o->activeSelf());
}

TEST_F(EffectScriptsTest, DisablingAPulseMidwayLeavesItAtItsOwnSize) {
  engine::Object* o = engine::Object::Create("Play");
  o->AddComponent<game::Pulse>();
  Frames(4);
  EXPECT_GT(Scale(*o), 1.0f);
  // Switching off in mid-pulse must restore the size at once; the ten frames after it show that
  // nothing goes on scaling the object.
  o->SetActive(false);
  EXPECT_FLOAT_EQ(Scale(*o), 1.0f);
  Frames(10);
  EXPECT_FLOAT_EQ(Scale(*o), 1.0f);
}

TEST_F(EffectScriptsTest, OnlyAnUnscaledSpinKeepsTurningAtTimeScaleZero) {
  engine::Time::SetTimeScale(0);
  for (int axis = 0; axis < 3; ++axis) {
    for (bool unscaled : {true, false}) {
      engine::Object* o = engine::Object::Create("Wheel");
      auto* spin = o->AddComponent<game::RotationScript>();
      // Clears the speed on all three axes first, so only the axis under test can turn, at 45
      // degrees a second.
      spin->rotationSpeed = glm::vec3(0);
      spin->rotationSpeed[axis] = 45;
      spin->ignoreTimeScale = unscaled;
      Frames(60);  // a second of turning
      glm::vec3 expected(0);
      expected[axis] = unscaled ? 45.0f : 0.0f;
      // A quaternion and its negative are the same rotation, so the absolute dot product is
      // compared: 1 means equal, whatever the sign.
      const float match =
          std::abs(glm::dot(o->transform().localRotation(), glm::quat(glm::radians(expected))));
      EXPECT_NEAR(match, 1.0f, 1e-5f) << "axis " << axis << (unscaled ? " unscaled" : " scaled");
      o->SetActive(false);  // back to no rotation
      EXPECT_NEAR(std::abs(glm::dot(o->transform().rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-6f);
    }
  }
}

TEST_F(EffectScriptsTest, AShineSweepsTheNumberOfTimesAskedAfterTwoWaits) {
  struct Case {
    float speed;
    bool loop;
    int repeats;
    int sweeps;
  };
  // No speed or no repeats gives no sweep, and two repeats give two. With loop set, a repeat count
  // of 1 doesn't limit it: four sweeps fit in the 300 frames.
  for (const Case& c :
       {Case{0, false, 2, 0}, Case{2, false, 2, 2}, Case{2, false, 0, 0}, Case{2, true, 1, 4}}) {
    auto material = engine::Material::Create("UI/Shine");
    engine::Object* o = engine::Object::Create("Shine");
    auto* shine = o->AddComponent<game::UIShineEffect>();
    shine->shineSpeed = c.speed;
    shine->loop = c.loop;
    shine->shineRepeats = c.repeats;
    shine->shineWaitTime = 0.5f;
    shine->spriteMaterial = material.get();
    int sweeps = 0;
    float last = -1;
    int firstSweepFrame = -1;
    for (int frame = 0; frame < 60 * 5; ++frame) {
      Frames(1);
      const float v = material->GetFloat(game::UIShineEffect::kShineLocation);
      // A sweep raises the value and the next one starts low again, so each drop marks a new
      // sweep. Until the first sweep the property doesn't exist, and what GetFloat returns then
      // must not count.
      if (material->HasProperty(game::UIShineEffect::kShineLocation) && v < last) ++sweeps;
      if (firstSweepFrame < 0 && material->HasProperty(game::UIShineEffect::kShineLocation))
        firstSweepFrame = frame;
      last = v;
    }
    if (c.sweeps > 0) {
      EXPECT_EQ(sweeps + 1, c.sweeps)
          << c.speed << " " << c.loop << " " << c.repeats;  // the last one never drops
      EXPECT_NEAR(firstSweepFrame, 60, 2);                  // two waits of 0.5 s
    } else {
      EXPECT_FALSE(material->HasProperty(game::UIShineEffect::kShineLocation));
    }
    // The component was handed a bare pointer to a material this iteration owns, so its object
    // goes first.
    engine::DestroyImmediate(o);
  }
  EXPECT_FLOAT_EQ(game::UIShineEffect::ShineCurve(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(game::UIShineEffect::ShineCurve(1.0f), 1.0f);
}

TEST_F(EffectScriptsTest, AScrolledTextureStaysWithinAHundredUnits) {
  engine::Object* o = engine::Object::Create("Water");
  o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create("Water"));
  auto* scroller = o->AddComponent<game::TextureScroller>();
  // Taken per second, 900 unwrapped would pass 100 after 7 frames and reach 3000 by frame 200. The
  // negative speed checks the other direction.
  scroller->speed = {900, -1500};
  for (int i = 0; i < 200; ++i) {
    Frames(1);
    const glm::vec2 offset = scroller->material->GetTextureOffset("_MainTex");
    ASSERT_LT(std::abs(offset.x), 100.0f);
    ASSERT_LT(std::abs(offset.y), 100.0f);
  }
}

TEST_F(EffectScriptsTest, AWidgetSlidesInThenOutAndSwitchesItselfOff) {
  engine::Object* o = engine::Object::Create("Banner");
  o->SetActive(false);
  auto* widget = o->AddComponent<game::WidgetAnimation>();
  widget->inAnimationDuration = 0.5f;
  widget->outAnimationDuration = 0.5f;
  widget->outAnimationDelta = {0, 512, 0};
  widget->outDelay = 0.2f;
  widget->disableOnComplete = true;
  o->SetActive(true);
  Frames(31);
  EXPECT_NEAR(o->transform().localPosition().y, -512.0f, 0.01f);
  EXPECT_TRUE(o->activeSelf());
  // Frame 74 is past 0.5 s in, 0.2 s wait and 0.5 s out, which is 72 frames. The out delta of 512
  // cancels the -512 where the slide in ended.
  Frames(43);
  EXPECT_NEAR(o->transform().localPosition().y, 0.0f, 0.01f);
  EXPECT_FALSE(o->activeSelf());
}

}  // namespace
