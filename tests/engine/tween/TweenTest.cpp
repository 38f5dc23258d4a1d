/*
 * Checks easing functions, keyframe curves and the tween engine by running real tweens in a test
 * world and reading the values they leave. The easing and curve tests call Evaluate directly; the
 * rest share the TweenTest fixture, create tweens through Tweens or the DO... helpers, advance
 * time with Step and compare the result. Most of these tests tween local floats through
 * reference-capturing lambdas, so a tween must be finished, killed or left unstepped once its
 * local is gone. Expected numbers usually come from a linear ease, where the value is simply the
 * elapsed fraction of the range. Where a table of cases is used, SCOPED_TRACE names the row that
 * failed.
 */
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/kernel/Time.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Object;
using engine::Tween;
using engine::Tweens;

// Absolute tolerance for float comparisons; tests on angles or easing values pass their own,
// looser or tighter.
constexpr float kTol = 1e-4f;

// Runs a function in the frame's update step (before tweens) and another in the late update (after them).
class Probe : public engine::Component {
 public:
  // Either function may stay unset: an empty std::function throws when called, so both hooks test
  // it first.
  std::function<void()> update, lateUpdate;
  void OnUpdate() override {
    if (update) update();
  }
  void OnLateUpdate() override {
    if (lateUpdate) lateUpdate();
  }
};

// Supplies the short forms the tests below are built from, on top of the world that WorldTest
// provides.
class TweenTest : public testing_support::WorldTest {
 protected:
  // A float the tests tween through a getter and a setter.
  Tween FloatTo(float& value, float end, float duration) {
    // Both lambdas hold the caller's float by reference, so it must outlive every step in which
    // the tween still runs. With no SetEase the tween follows the default out-quad, not a straight
    // line.
    return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
  }
  void Step(double seconds) { world().Step(seconds); }
};

// Compares axis by axis, so a failure shows which component is off.
void ExpectVec(const glm::vec3& expected, const glm::vec3& actual, float tol = kTol) {
  EXPECT_NEAR(expected.x, actual.x, tol);
  EXPECT_NEAR(expected.y, actual.y, tol);
  EXPECT_NEAR(expected.z, actual.z, tol);
}

// ---------------------------------------------------------------- eases

struct EaseCase {
  Ease ease;
  // Fraction of the duration from 0 to 1. The expected result is eased progress, which back and
  // elastic eases push outside that range.
  float t;
  float expected;
};

// Mirrored eases check each other: out-bounce at 0.5 is 0.765625, so in-bounce is 1 - 0.765625 =
// 0.234375, and in-out-bounce at 0.25 is half of that, 0.1171875. Flash travels up, down and up
// again, which is why it reads 1 at a third and 0 at two thirds.
TEST(EaseTest, FixedPoints) {
  const EaseCase cases[] = {
      {Ease::Linear, 0.25f, 0.25f},         {Ease::InSine, 0.5f, 0.292893f},
      {Ease::OutSine, 0.5f, 0.707107f},     {Ease::InOutSine, 0.25f, 0.146447f},
      {Ease::InQuad, 0.5f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},        {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},   {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},      {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::InQuint, 0.5f, 0.03125f},      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.25f, 0.015625f}, {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},      {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InCirc, 0.5f, 0.133975f},      {Ease::OutCirc, 0.5f, 0.866025f},
      {Ease::InOutCirc, 0.25f, 0.066987f},  {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},    {Ease::InOutBack, 0.25f, -0.0996818f},
      {Ease::InElastic, 0.5f, -0.015625f},  {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InOutElastic, 0.5f, 0.5f},     {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutBounce, 0.5f, 0.765625f},   {Ease::InOutBounce, 0.25f, 0.1171875f},
      {Ease::Flash, 1.0f / 3.0f, 1.0f},     {Ease::Flash, 2.0f / 3.0f, 0.0f},
      {Ease::Unset, 0.5f, 0.75f},  // the default ease is OutQuad
  };
  for (const auto& c : cases) {
    // The enum is traced as its number, so a failing row is found by its position in Ease.
    SCOPED_TRACE("ease " + std::to_string(static_cast<int>(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(c.expected, engine::Evaluate(c.ease, c.t), 1e-5f);
  }
}

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndClampsItsInput) {
  // Relies on the enumerators being contiguous, with Unset first and Flash last. An ease added
  // after Flash is not covered until this bound moves.
  for (int i = static_cast<int>(Ease::Unset); i <= static_cast<int>(Ease::Flash); ++i) {
    Ease e = static_cast<Ease>(i);
    SCOPED_TRACE("ease " + std::to_string(i));
    EXPECT_NEAR(0.0f, engine::Evaluate(e, 0.0f), 1e-6f);
    EXPECT_NEAR(1.0f, engine::Evaluate(e, 1.0f), 1e-6f);
    // Without clamping, a power ease would run away outside 0 to 1: in-quad at -3 would give 9.
    EXPECT_NEAR(0.0f, engine::Evaluate(e, -3.0f), 1e-6f);
    EXPECT_NEAR(1.0f, engine::Evaluate(e, 7.0f), 1e-6f);
  }
}

TEST(EaseTest, BackOvershootIsAParameter) {
  // No overshoot at all turns out-back into out-cubic.
  EXPECT_NEAR(engine::Evaluate(Ease::OutCubic, 0.3f), engine::Evaluate(Ease::OutBack, 0.3f, {1e-9f, 0.0f}),
              1e-5f);
  // A larger overshoot carries the curve further past its end. With u = 0.6 - 1 = -0.4, the
  // formula 1 + (s + 1)u^3 + s*u^2 gives 1.224 for s = 3, against about 1.099 for the default.
  EXPECT_GT(engine::Evaluate(Ease::OutBack, 0.6f, {3.0f, 0.0f}), engine::Evaluate(Ease::OutBack, 0.6f));
}

// Covers three ways to build a curve, plus the empty one. Outside its keys a curve holds the
// nearest end value, so -1 reads the first key and 2 reads the last.
TEST(AnimationCurveTest, HermiteBetweenKeysHoldsOutside) {
  auto smooth = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  EXPECT_NEAR(0.5f, smooth.Evaluate(0.5f), 1e-6f);
  EXPECT_NEAR(0.15625f, smooth.Evaluate(0.25f), 1e-6f);  // flat tangents: 3s^2 - 2s^3
  EXPECT_NEAR(0.0f, smooth.Evaluate(-1.0f), 1e-6f);
  EXPECT_NEAR(1.0f, smooth.Evaluate(2.0f), 1e-6f);

  auto line = engine::AnimationCurve::Linear(0.0f, 2.0f, 2.0f, 6.0f);
  // The line rises from 2 to 6 over 2 seconds, a slope of 2, so time 0.5 reads 2 + 1 = 3.
  EXPECT_NEAR(3.0f, line.Evaluate(0.5f), 1e-5f);

  // Keys as content may write them: out of order, with a step (infinite tangent) in the middle.
  engine::AnimationCurve unordered({{1.0f, 1.0f, 0, 0}, {0.0f, 0.0f, 0, INFINITY}, {0.5f, 0.8f, 0, 0}});
  // Only correct if the keys are sorted first. The infinite out-tangent at time 0 then holds 0
  // until the key at 0.5, where the value jumps to 0.8; halfway from there to the last key, flat
  // tangents give (0.8 + 1) / 2 = 0.9.
  EXPECT_NEAR(0.0f, unordered.Evaluate(0.4f), 1e-6f);
  EXPECT_NEAR(0.8f, unordered.Evaluate(0.5f), 1e-6f);
  EXPECT_NEAR(0.9f, unordered.Evaluate(0.75f), 1e-6f);
  // A curve without keys evaluates to 0 and must not index into its empty list.
  EXPECT_EQ(0.0f, engine::AnimationCurve().Evaluate(0.3f));
}

TEST(AnimationCurveTest, LoadsFromContent) {
  engine::AnimationCurve curve;
  engine::LoadContext ctx("curve.json");
  engine::FieldTraits<engine::AnimationCurve>::Load(
      engine::Json::parse(R"({"keys": [{"time": 0, "value": 0, "inTangent": 1, "outTangent": 1},
                                       {"time": 2, "value": 2, "inTangent": 1, "outTangent": 1}]})"),
      curve, ctx);
  // An assertion that stops the test, because evaluating a curve with the wrong number of keys
  // would say nothing useful.
  ASSERT_EQ(2u, curve.length());
  // A slope of 1 at both ends matches the rise from (0, 0) to (2, 2), so the segment is a straight
  // line and time 1 reads 1.
  EXPECT_NEAR(1.0f, curve.Evaluate(1.0f), 1e-5f);
}

// ---------------------------------------------------------------- kinds

struct KindCase {
  const char* name;
  // Builds the tween on a fresh object that already stands at local position (1, 2, 3).
  std::function<Tween(Object&)> make;
  // A plain function pointer, since the test compares it with LocalEuler to tell angles from
  // lengths and std::function offers no such comparison.
  glm::vec3 (*read)(Object&);
  glm::vec3 expectedEnd;
};

glm::vec3 Pos(Object& o) {
  return o.transform().position();
}
glm::vec3 LocalPos(Object& o) {
  return o.transform().localPosition();
}
glm::vec3 Scale(Object& o) {
  return o.transform().localScale();
}
// Goes through the quaternion, so whole turns are lost and equal orientations can read as
// different angles.
glm::vec3 LocalEuler(Object& o) {
  return engine::Quat::ToEuler(o.transform().localRotation());
}

// Every row starts from local position (1, 2, 3), unit scale and no rotation, on an object without
// a parent, so local and world positions agree. Single-axis moves must keep the other two
// coordinates, and punches and shakes must end where they began.
TEST_F(TweenTest, EachTransformKindReachesItsEndValue) {
  const KindCase cases[] = {
      {"move",
       [](Object& o) {
         return engine::DOMove(o.transform(), {4, 5, 6}, 0.5f);
       },
       Pos,
       {4, 5, 6}},
      {"move x", [](Object& o) { return engine::DOMoveX(o.transform(), 9, 0.5f); }, Pos, {9, 2, 3}},
      {"local move",
       [](Object& o) {
         return engine::DOLocalMove(o.transform(), {0, -1.75f, 0}, 0.5f);
       },
       LocalPos,
       {0, -1.75f, 0}},
      {"local move y",
       [](Object& o) { return engine::DOLocalMoveY(o.transform(), 25, 0.5f); },
       LocalPos,
       {1, 25, 3}},
      {"relative local move",
       [](Object& o) {
         // The end value becomes an offset: (1, 2, 3) + (-10, 0, 0) = (-9, 2, 3).
         return engine::DOLocalMove(o.transform(), {-10, 0, 0}, 0.5f).SetRelative();
       },
       LocalPos,
       {-9, 2, 3}},
      {"snapped move",
       [](Object& o) { return engine::DOLocalMoveX(o.transform(), 7.6f, 0.5f, true); },
       LocalPos,
       {8, 2, 3}},
      {"uniform scale",
       [](Object& o) { return engine::DOScale(o.transform(), 0.0f, 0.5f); },
       Scale,
       {0, 0, 0}},
      {"vector scale",
       [](Object& o) {
         return engine::DOScale(o.transform(), {1, 0, 1}, 0.5f);
       },
       Scale,
       {1, 0, 1}},
      {"scale y", [](Object& o) { return engine::DOScaleY(o.transform(), 5, 0.5f); }, Scale, {1, 5, 1}},
      {"local rotate",
       [](Object& o) {
         return engine::DOLocalRotate(o.transform(), {0, 90, 0}, 0.5f);
       },
       LocalEuler,
       {0, 90, 0}},
      {"rotate quaternion",
       [](Object& o) {
         // Takes a ready quaternion rather than angles; 30 degrees about z reads back as the same
         // Euler angle.
         return engine::DORotateQuaternion(o.transform(), engine::Quat::Euler({0, 0, 30}), 0.5f);
       },
       LocalEuler,
       {0, 0, 30}},
      {"look at",
       [](Object& o) {
         // From (1, 2, 3) the point (1, 2, -7) lies straight behind along z, which makes the final
         // turn 180 degrees about y.
         return engine::DOLookAt(o.transform(), {1, 2, -7}, 0.5f);
       },
       LocalEuler,
       {0, 180, 0}},
      {"jump",
       [](Object& o) {
         // The target differs from the start on all three axes, so the row also checks that the
         // hops end at the height of the target, 0, and not at the starting height, 2.
         return engine::DOJump(o.transform(), {5, 0, 0}, 2.0f, 2, 0.5f);
       },
       Pos,
       {5, 0, 0}},
      {"punch position",
       [](Object& o) {
         // A punch swings away and returns, so its expected end is the starting position and only
         // the reading taken midway shows that it did anything.
         return engine::DOPunchPosition(o.transform(), {0, 1, 0}, 0.5f, 10, 1.0f);
       },
       LocalPos,
       {1, 2, 3}},
      {"punch scale",
       [](Object& o) { return engine::DOPunchScale(o.transform(), glm::vec3(0.125f), 0.125f, 0, 0); },
       Scale,
       {1, 1, 1}},
      {"punch rotation",
       [](Object& o) {
         return engine::DOPunchRotation(o.transform(), {0, 0, 30}, 0.5f, 10, 1.0f);
       },
       LocalEuler,
       {0, 0, 0}},
      {"shake position",
       [](Object& o) { return engine::DOShakePosition(o.transform(), 0.5f, glm::vec3(0.07f), 50, 90); },
       LocalPos,
       {1, 2, 3}},
      {"shake rotation",
       [](Object& o) {
         return engine::DOShakeRotation(o.transform(), 0.5f, {0, 0, 100}, 10, 10);
       },
       LocalEuler,
       {0, 0, 0}},
      {"shake scale",
       [](Object& o) { return engine::DOShakeScale(o.transform(), 0.5f, glm::vec3(0.3f)); },
       Scale,
       {1, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Object* o = Object::Create(c.name);
    o->transform().SetLocalPosition({1, 2, 3});
    Tween t = c.make(*o);
    glm::vec3 before = c.read(*o);
    // Lands inside every row's run: the shortest tween lasts 0.125 seconds, the others 0.5. A
    // longer first step could miss the punch scale's movement altogether.
    Step(0.07);
    glm::vec3 middle = c.read(*o);
    // Brings the total to 0.67 seconds, past the longest duration, so every handle must have gone
    // inactive.
    Step(0.6);
    EXPECT_FALSE(t.IsActive());
    glm::vec3 end = c.read(*o);
    for (int i = 0; i < 3; ++i) {
      // Euler readings come back in [0, 360).
      float diff = c.read == LocalEuler ? engine::Mathf::DeltaAngle(c.expectedEnd[i], end[i])
                                        : end[i] - c.expectedEnd[i];
      // A rotation back to zero may read 359.9995. A plain difference would be almost a full turn,
      // while the wrapped one is -0.0005 and passes.
      EXPECT_NEAR(0.0f, diff, 1e-3f) << "axis " << i;
    }
    // Every kind moves on the way, including those that come back to where they started.
    EXPECT_GT(glm::length(middle - before) + glm::length(middle - end), 1e-3f);
  }
}

TEST_F(TweenTest, JumpRisesAboveTheLineAndEndsOnIt) {
  Object* o = Object::Create("jumper");
  engine::DOJump(o->transform(), {4, 0, 0}, 3.0f, 1, 1.0f).SetEase(Ease::Linear);
  // Halfway along a single hop: x is half of 4, and the arc is at its full height of 3 above the
  // line from start to end.
  Step(0.5);
  ExpectVec({2, 3, 0}, o->transform().position());
  Step(0.5);
  ExpectVec({4, 0, 0}, o->transform().position());
}

TEST_F(TweenTest, ShakeOnOneAxisLeavesTheOthersAlone) {
  Object* o = Object::Create("camera");
  // The strength is 32 on x and zero on y and z, so the other axes must stay at exactly 0 and are
  // compared without a tolerance.
  engine::DOShakePosition(o->transform(), 1.0f, {32, 0, 0}, 30, 0, false, false);
  float furthest = 0;
  for (int i = 0; i < 30; ++i) {
    Step(1.0 / 30.0);
    EXPECT_EQ(0.0f, o->transform().localPosition().y);
    EXPECT_EQ(0.0f, o->transform().localPosition().z);
    furthest = std::max(furthest, std::abs(o->transform().localPosition().x));
  }
  // The lower bound rules out a shake that barely moves; the upper one keeps every offset within
  // the strength, apart from rounding.
  EXPECT_GT(furthest, 10.0f);
  EXPECT_LE(furthest, 32.0f + 1e-3f);
  // The thirty steps add up to the full second, and the shake must have put the object back by
  // then.
  EXPECT_NEAR(0.0f, o->transform().localPosition().x, 1e-4f);
}

TEST_F(TweenTest, RotateModesTakeTheirPaths) {
  // Whole turns: 720 about z in four equal steps passes 180 and 0 on the way.
  Object* spinner = Object::Create("spinner");
  // At 720 degrees a second, 0.125 seconds gives 90 and 0.25 gives 180. As an orientation 720
  // equals 0, so a tween that took the shortest path would not turn at all.
  engine::DOLocalRotate(spinner->transform(), {0, 0, 720}, 1.0f, engine::RotateMode::FastBeyond360)
      .SetEase(Ease::Linear);
  Step(0.125);
  EXPECT_NEAR(90.0f, LocalEuler(*spinner).z, 1e-2f);
  Step(0.125);
  EXPECT_NEAR(180.0f, LocalEuler(*spinner).z, 1e-2f);

  // Fast takes the short way: from 350 to 10 is 20 degrees forward, not 340 back.
  Object* fast = Object::Create("fast");
  fast->transform().SetLocalEulerAngles({0, 350, 0});
  engine::DOLocalRotate(fast->transform(), {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
  Step(0.5);
  // Halfway along the short way is 350 + 10 = 360, the same as 0; the long way would be at 180.
  // DeltaAngle accepts a reading just below 360 as well as one just above 0.
  EXPECT_NEAR(0.0f, engine::Mathf::DeltaAngle(0.0f, LocalEuler(*fast).y), 1e-2f);

  // Local axis add turns about the object's own axes: a lid tilted about x opens about its forward axis.
  Object* lid = Object::Create("lid");
  lid->transform().SetLocalEulerAngles({0, 90, 0});
  engine::DOLocalRotate(lid->transform(), {0, 0, 65}, 0.5f, engine::RotateMode::LocalAxisAdd);
  Step(1.0);
  // The added turn is multiplied on the right, which applies it about the object's own axes.
  // Swapping the factors would turn it about the parent's z axis and give another orientation.
  glm::quat expected = engine::Quat::Euler({0, 90, 0}) * engine::Quat::Euler({0, 0, 65});
  EXPECT_NEAR(0.0f, engine::Quat::Angle(expected, lid->transform().localRotation()), 0.05f);
}

// One tween for each value type, all running side by side, to show that every type interpolates
// and lands on its end value.
TEST_F(TweenTest, ValueTweensThroughGetterAndSetter) {
  float f = 0;
  int count = 0;
  glm::vec2 v2(0);
  glm::vec3 v3(0);
  glm::vec4 colour(1, 0, 0, 1);
  glm::vec4 faded(0.2f, 0.4f, 0.6f, 1.0f);
  std::vector<int> seen;
  FloatTo(f, 10, 1.0f);
  // The setter takes an int, so progress is rounded before it arrives: 2.5 at a quarter of the way
  // becomes 2.
  Tweens::To([&] { return count; }, [&](int v) { count = v, seen.push_back(v); }, 10, 1.0f)
      .SetEase(Ease::Linear);
  Tweens::To([&] { return v2; }, [&](glm::vec2 v) { v2 = v; }, glm::vec2(1, 2), 1.0f);
  Tweens::To([&] { return v3; }, [&](glm::vec3 v) { v3 = v; }, glm::vec3(1, 2, 3), 1.0f);
  Tweens::To([&] { return colour; }, [&](glm::vec4 v) { colour = v; }, glm::vec4(0, 0, 1, 0.5f), 1.0f);
  // Takes a single float as the end value and changes only the fourth component; the colour part
  // must come out as it went in.
  Tweens::ToAlpha([&] { return faded; }, [&](glm::vec4 v) { faded = v; }, 0.0f, 1.0f);
  Step(0.25);
  // No ease was set, so out-quad applies: 1 - 0.75^2 = 0.4375, and f is 4.375 instead of the
  // linear 2.5.
  EXPECT_NEAR(10 * engine::Evaluate(Ease::OutQuad, 0.25f), f, kTol);
  EXPECT_EQ(2, count);  // 2.5 rounds half to even
  Step(1.0);
  EXPECT_FLOAT_EQ(10.0f, f);
  EXPECT_EQ(10, count);
  // Exact comparison is possible because a finished tween writes its end value, even though this
  // step overshot the duration by 0.25 seconds.
  EXPECT_EQ(glm::vec2(1, 2), v2);
  EXPECT_EQ(glm::vec3(1, 2, 3), v3);
  EXPECT_EQ(glm::vec4(0, 0, 1, 0.5f), colour);
  EXPECT_EQ(glm::vec4(0.2f, 0.4f, 0.6f, 0.0f), faded);
}

TEST_F(TweenTest, CurveEaseAndSnapping) {
  float f = 0;
  // A curve that overshoots to 1.5 in the middle.
  engine::AnimationCurve burst({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});
  FloatTo(f, 2, 1.0f).SetEase(burst);
  Step(0.5);
  // The curve's result scales the range without being clamped: 0 + 2 * 1.5 = 3, beyond the end
  // value of 2.
  EXPECT_NEAR(3.0f, f, kTol);
  float snapped = 0;
  FloatTo(snapped, 10, 1.0f).SetEase(Ease::Linear).SetSnapping();
  Step(0.26);
  // The linear value is 2.6, which snapping rounds to 3 before it reaches the setter.
  EXPECT_EQ(3.0f, snapped);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  float f = 0;
  bool started = false;
  FloatTo(f, 10, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { started = true; });
  Step(0.25);
  EXPECT_FALSE(started);
  f = 5;      // something else moves the value while the tween waits
  Step(0.5);  // 0.25 past the delay
  EXPECT_TRUE(started);
  // The range runs from the 5 found at the end of the delay: 5 + (10 - 5) * 0.25 = 6.25. A start
  // value read at creation would give 2.5.
  EXPECT_NEAR(6.25f, f, kTol);
}

// ---------------------------------------------------------------- loops

TEST_F(TweenTest, LoopTypes) {
  struct Case {
    const char* name;
    // A negative count loops forever.
    int loops;
    LoopType type;
    std::vector<float> expected;  // after each 0.5 s step of a 1 s linear tween 0 -> 10
  };
  // On a loop boundary Restart already shows the start of the next pass, so 1.0 seconds reads 0,
  // and only the last pass shows 10. Incremental starts each pass where the previous one ended,
  // hence 15 at 1.5 seconds. The extra final entry in the finite rows checks that nothing moves
  // after the end.
  const Case cases[] = {
      {"restart", 3, LoopType::Restart, {5, 0, 5, 0, 5, 10, 10}},
      {"yoyo", 2, LoopType::Yoyo, {5, 10, 5, 0, 0}},
      {"incremental", 3, LoopType::Incremental, {5, 10, 15, 20, 25, 30, 30}},
      {"endless yoyo", -1, LoopType::Yoyo, {5, 10, 5, 0, 5, 10, 5, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    float f = 0;
    int steps = 0;
    int completions = 0;
    // The step callback counts every finished loop, the last included, while the completion
    // callback may fire just once for the whole tween.
    Tween t = FloatTo(f, 10, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetLoops(c.loops, c.type)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completions; });
    for (float e : c.expected) {
      Step(0.5);
      EXPECT_NEAR(e, f, kTol);
    }
    if (c.loops > 0) {
      EXPECT_EQ(c.loops, steps);
      EXPECT_EQ(1, completions);
      EXPECT_FALSE(t.IsActive());
    } else {
      // Eight steps of 0.5 seconds make four whole loops, yet the tween is not complete and its
      // duration reads as infinite.
      EXPECT_EQ(4, steps);
      EXPECT_EQ(0, completions);
      EXPECT_TRUE(t.IsActive());
      EXPECT_TRUE(std::isinf(t.Duration()));
      // An endless tween would keep writing through references to this iteration's locals, so it
      // has to end before they go out of scope.
      t.Kill();
    }
  }
}

// ---------------------------------------------------------------- sequences

TEST_F(TweenTest, SequencePlacesAppendsJoinsInsertsIntervalsAndCallbacks) {
  float a = 0, b = 0, c = 0, d = 0;
  std::vector<std::string> calls;
  auto seq = Tweens::NewSequence();
  // Append puts a part at the current end of the sequence and Join starts one together with the
  // part appended last. Insert uses an absolute time and leaves the end alone as long as it fits
  // within it.
  seq.Append(FloatTo(a, 10, 1.0f).SetEase(Ease::Linear))         // 0..1
      .Join(FloatTo(b, 10, 0.5f).SetEase(Ease::Linear))          // 0..0.5
      .AppendInterval(1.0f)                                      // 1..2 nothing
      .Append(FloatTo(c, 10, 1.0f).SetEase(Ease::Linear))        // 2..3
      .Insert(0.5f, FloatTo(d, 10, 1.0f).SetEase(Ease::Linear))  // 0.5..1.5
      .InsertCallback(1.25f, [&] { calls.push_back("mid"); })
      .AppendCallback([&] { calls.push_back("end"); })
      .PrependInterval(0.5f)  // everything half a second later
      .OnComplete([&] { calls.push_back("complete"); });
  // Three appended seconds plus the half second in front. The inserted tween ends at 1.5 in the
  // layout and adds nothing.
  EXPECT_NEAR(3.5f, seq.Duration(), kTol);
  Step(1.0);  // sequence time 1.0 -> 0.5 into the original layout
  EXPECT_NEAR(5, a, kTol);
  EXPECT_NEAR(10, b, kTol);
  // The inserted tween starts at exactly this moment, so it still reads 0.
  EXPECT_NEAR(0, d, kTol);
  EXPECT_TRUE(calls.empty());
  Step(0.75);  // 1.75 -> 1.25
  EXPECT_NEAR(10, a, kTol);
  EXPECT_NEAR(7.5f, d, kTol);
  // The callback sits at exactly the time reached, 1.75 - 0.5 = 1.25, and a callback on the
  // boundary counts as passed.
  EXPECT_EQ(std::vector<std::string>{"mid"}, calls);
  // Its part starts at 2 in the layout, so nothing has written to c yet.
  EXPECT_EQ(0.0f, c);
  Step(1.25);  // 3.0 -> 2.5
  EXPECT_NEAR(5, c, kTol);
  Step(1.0);
  EXPECT_NEAR(10, c, kTol);
  // The callback at the very end runs before the sequence's own completion, and "mid" is not
  // repeated.
  EXPECT_EQ((std::vector<std::string>{"mid", "end", "complete"}), calls);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, SequenceLoopsRestartAndYoyo) {
  float a = 0, b = 0;
  int marks = 0;
  auto restart = Tweens::NewSequence();
  restart.Append(FloatTo(a, 10, 1.0f).SetEase(Ease::Linear))
      .InsertCallback(0, [&] { ++marks; })
      .SetLoops(-1, LoopType::Restart)
      .SetUpdate(true);
  auto yoyo = Tweens::NewSequence();
  yoyo.Append(FloatTo(b, 10, 1.0f).SetEase(Ease::Linear)).SetLoops(2, LoopType::Yoyo);
  Step(0.5);
  EXPECT_NEAR(5, a, kTol);
  EXPECT_NEAR(5, b, kTol);
  // Both are now at 1.25 seconds. The restarting sequence is 0.25 into its second pass, the yoyo
  // 0.25 into its way back, 10 - 2.5 = 7.5.
  Step(0.75);
  EXPECT_NEAR(2.5f, a, kTol);  // a fresh pass: back to the start, then forward
  EXPECT_NEAR(7.5f, b, kTol);  // on the way back
  // A callback at time 0 runs once for each pass: at the start and again after the wrap at 1
  // second.
  EXPECT_EQ(2, marks);
  Step(0.75);
  EXPECT_NEAR(0, b, kTol);
  EXPECT_FALSE(yoyo.IsActive());
  EXPECT_TRUE(restart.IsActive());
  // It would loop forever, writing to a and marks, so it is ended by hand.
  restart.Kill();
  EXPECT_FALSE(restart.IsActive());
}

TEST_F(TweenTest, NestedTweensBelongToTheirSequence) {
  float a = 0;
  Object* o = Object::Create("panel");
  Tween inner = FloatTo(a, 10, 1.0f).SetTarget(o);
  auto seq = Tweens::NewSequence();
  seq.Append(inner);
  EXPECT_EQ(1, Tweens::TotalPlaying());  // the sequence, not its part
  EXPECT_EQ(0, Tweens::Kill(o));         // parts are left to their sequence
  // Killing a part directly has no effect once a sequence owns it; it stays active until the
  // sequence itself ends.
  inner.Kill();
  EXPECT_TRUE(inner.IsActive());
  // A sequence refuses changes once it runs, and a tween cannot join two sequences.
  Step(0.1);
  float b = 0;
  seq.Append(FloatTo(b, 1, 0.1f));
  // The late append was refused, so the length stays 1 and does not grow to 1.1.
  EXPECT_NEAR(1.0f, seq.Duration(), kTol);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "cannot change once it has started"));
  auto other = Tweens::NewSequence();
  other.Append(inner);
  // The second sequence stays empty because the tween already has an owner.
  EXPECT_NEAR(0.0f, other.Duration(), kTol);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "belongs to no sequence"));
  // Ending the sequence ends its parts too, which a direct kill on the part could not do.
  seq.Kill();
  EXPECT_FALSE(inner.IsActive());
}

// ---------------------------------------------------------------- kill and complete

TEST_F(TweenTest, KillStopsWhereItStandsCompleteJumpsToTheEnd) {
  struct Case {
    const char* name;
    // Acts on the tween halfway through. The rows reach it by its handle, by its target or through
    // all tweens, and the latter two also check the returned count.
    std::function<void(Tween&)> act;
    float value;
    int completions;
  };
  // The linear tween stands at 5 when the action runs. A plain kill leaves it there without a
  // completion; every completing form moves it to 10 and reports exactly one. A count of 1 also
  // shows that no earlier row left a live tween behind.
  const Case cases[] = {
      {"kill", [](Tween& t) { t.Kill(); }, 5, 0},
      {"kill with completion", [](Tween& t) { t.Kill(true); }, 10, 1},
      {"complete", [](Tween& t) { t.Complete(); }, 10, 1},
      {"kill by target", [](Tween& t) { EXPECT_EQ(1, Tweens::Kill(t.target())); }, 5, 0},
      {"complete by target", [](Tween& t) { EXPECT_EQ(1, Tweens::Complete(t.target())); }, 10, 1},
      {"kill all completing", [](Tween&) { EXPECT_EQ(1, Tweens::KillAll(true)); }, 10, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Object* o = Object::Create("owner");
    float f = 0;
    int completions = 0, kills = 0;
    Tween t = FloatTo(f, 10, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetTarget(o)
                  .OnComplete([&] { ++completions; })
                  .OnKill([&] { ++kills; });
    Step(0.5);
    c.act(t);
    EXPECT_FALSE(t.IsActive());
    // Time for a tween that survived by mistake to run on: it would reach 10 where a plain kill
    // expects 5.
    Step(1.0);
    EXPECT_NEAR(c.value, f, kTol);
    EXPECT_EQ(c.completions, completions);
    // The kill callback marks the end of the tween by either route, so it runs once after a
    // completion as well.
    EXPECT_EQ(1, kills);
    // The handle is inert now.
    t.Complete();
    t.Kill(true);
    EXPECT_EQ(c.completions, completions);
  }
}

TEST_F(TweenTest, CompleteOfAWaitingOrEndlessTween) {
  float f = 0, g = 0;
  bool started = false;
  // Completing skips the whole 5 second delay but still reports the start, so code that pairs
  // start and completion sees both.
  FloatTo(f, 10, 1.0f).SetDelay(5).OnStart([&] { started = true; }).Complete();
  EXPECT_TRUE(started);
  EXPECT_FLOAT_EQ(10, f);
  // An endless loop ends at the end of the loop it is in.
  Tween endless = FloatTo(g, 10, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
  Step(1.5);
  endless.Complete();
  // At 1.5 seconds the second pass is on its way from 10 to 20, and that pass is carried to its
  // own end.
  EXPECT_FLOAT_EQ(20, g);
  EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, CompletingASequenceRunsWhatIsLeftOfIt) {
  float a = 0, b = 0;
  std::vector<std::string> calls;
  auto seq = Tweens::NewSequence();
  seq.Append(FloatTo(a, 1, 1.0f).OnComplete([&] { calls.push_back("a"); }))
      .AppendCallback([&] { calls.push_back("between"); })
      .Append(FloatTo(b, 2, 1.0f).OnComplete([&] { calls.push_back("b"); }))
      .OnComplete([&] { calls.push_back("sequence"); });
  Step(0.5);
  // Stops in the middle of the first part. Completing has to finish it, run the callback and then
  // play the whole second part, which had not begun, in timeline order.
  seq.Kill(true);
  EXPECT_EQ(1.0f, a);
  EXPECT_EQ(2.0f, b);
  EXPECT_EQ((std::vector<std::string>{"a", "between", "b", "sequence"}), calls);
}

TEST_F(TweenTest, CompleteAllReenteredFromCompletionsCompletesEachOnce) {
  // A chain of completions that each clear the pool and complete everything again.
  std::vector<int> completions(4, 0);
  // Sized once and not resized afterwards, because the tweens hold references to its elements.
  std::vector<float> values(4, 0);
  int madeLater = 0;
  for (int i = 0; i < 4; ++i) {
    // The durations run from 1 to 4 seconds, so none has finished by itself at 0.5. The index is
    // captured by value because the callback runs after the loop variable is gone.
    FloatTo(values[i], 1, 1.0f + i).OnComplete([&, i] {
      ++completions[i];
      // Re-enters the completion pass that is already running. A tween must count as completed
      // before its callback runs, or the nested pass would complete it again.
      Tweens::ClearCachedTweens();
      // Tweens made during the clear are killed by its last step, never completed.
      float* sink = &values[0];
      // The pointer is copied into the getter since the local goes away when the callback returns.
      // The empty setter keeps this tween from disturbing the value checked below.
      Tweens::To([sink] { return *sink; }, [](float) {}, 5.0f, 1.0f).OnComplete([&] { ++madeLater; });
    });
  }
  Step(0.5);
  Tweens::ClearCachedTweens();
  EXPECT_EQ(std::vector<int>(4, 1), completions);
  EXPECT_EQ(std::vector<float>(4, 1.0f), values);
  EXPECT_EQ(0, madeLater);
  EXPECT_EQ(0, Tweens::TotalPlaying());
  // Longer than the 1 second of the tweens made during the clear, so a survivor would now raise
  // the counter.
  Step(2.0);
  EXPECT_EQ(0, madeLater);
}

TEST_F(TweenTest, CallbacksMayKillAnythingIncludingThemselves) {
  float a = 0, b = 0;
  // Declared before the callback that captures it by reference, and given its tween only
  // afterwards; the callback does not run until the first step.
  Tween second;
  Tween first = FloatTo(a, 1, 1.0f);
  // Ends its own tween, the one after it and then everything, all while tweens are being updated,
  // so neither the list nor the running callback may be pulled away from under the update.
  first.OnUpdate([&] {
    first.Kill();
    second.Kill();
    Tweens::KillAll();
  });
  second = FloatTo(b, 1, 1.0f);
  Step(0.1);
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(second.IsActive());
  EXPECT_EQ(0.0f, b);  // killed before its turn came
  Step(0.1);
  EXPECT_EQ(0, Tweens::TotalPlaying());
}

// ---------------------------------------------------------------- time

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZero) {
  float scaled = 0, unscaled = 0;
  bool called = false;
  FloatTo(scaled, 1, 1.0f).SetEase(Ease::Linear);
  FloatTo(unscaled, 1, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  // The last argument puts the delay on unscaled time, so it still elapses while the time scale is
  // 0.
  Tweens::DelayedCall(
      0.5f, [&] { called = true; }, true);
  engine::Time::SetTimeScale(0);
  Step(0.75);
  EXPECT_EQ(0.0f, scaled);
  EXPECT_NEAR(0.75f, unscaled, kTol);
  EXPECT_TRUE(called);
  engine::Time::SetTimeScale(0.5f);
  Step(0.5);
  // Half a second at half speed is 0.25 of scaled time; the step taken at scale 0 contributed
  // nothing.
  EXPECT_NEAR(0.25f, scaled, kTol);
}

TEST_F(TweenTest, PauseAndPlay) {
  float f = 0;
  Object* o = Object::Create("gauge");
  Tween t = FloatTo(f, 1, 1.0f).SetEase(Ease::Linear).SetTarget(o);
  Step(0.25);
  t.Pause();
  // A paused tween is still active but not playing, and it drops out of the count of playing
  // tweens.
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(0, Tweens::TotalPlaying());
  Step(0.5);
  EXPECT_NEAR(0.25f, f, kTol);
  EXPECT_EQ(1, Tweens::Play(o));
  EXPECT_TRUE(Tweens::IsTweening(o));
  Step(0.25);
  EXPECT_NEAR(0.5f, f, kTol);
  // Elapsed time leaves out the pause: 0.25 before and 0.25 after it, not the full second stepped.
  EXPECT_NEAR(0.5f, t.Elapsed(), kTol);
  EXPECT_NEAR(1.0f, t.Duration(), kTol);
}

// ---------------------------------------------------------------- lifetime and order

TEST_F(TweenTest, DestroyedTargetDiesQuietly) {
  Object* mover = Object::Create("bubble");
  Object* holder = Object::Create("holder");
  auto* probe = holder->AddComponent<Probe>();
  int calls = 0;
  float f = 0;
  Tween move = engine::DOLocalMove(mover->transform(), {5, 0, 0}, 1.0f)
                   .OnUpdate([&] { ++calls; })
                   .OnComplete([&] { ++calls; })
                   .OnKill([&] { ++calls; });
  // Targets a component rather than an object, so that destroying the component alone must end the
  // tween.
  Tween byComponent =
      FloatTo(f, 1, 1.0f).SetTarget(probe).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
  Step(0.1);
  // The first step rightly ran the update callback. From here on any call at all, the kill
  // callback included, is a failure.
  calls = 0;
  engine::Destroy(mover);
  engine::Destroy(probe);
  Step(0.1);
  // Well past the 1 second durations, so a tween that outlived its target would have completed by
  // now.
  Step(2.0);
  EXPECT_EQ(0, calls);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(byComponent.IsActive());
  EXPECT_EQ(0, Tweens::Complete(nullptr));
}

TEST_F(TweenTest, HiddenTargetStillCompletes) {
  Object* coin = Object::Create("coin");
  bool granted = false;
  engine::DOMove(coin->transform(), {1, 1, 1}, 0.5f).OnComplete([&] { granted = true; });
  // Deactivating the object does not pause its tweens, so game logic hung on a completion still
  // runs.
  coin->SetActive(false);
  Step(1.0);
  EXPECT_TRUE(granted);
}

TEST_F(TweenTest, ZeroLengthTweensEndInTheFrameTheyAreMade) {
  Object* o = Object::Create("mask");
  auto* probe = o->AddComponent<Probe>();
  // Starts at -1, which neither the initial 0 nor the final 7 can be mistaken for, so a late
  // update that did not run shows up.
  float fromUpdate = 0, seenInLateUpdate = -1;
  int chain = 0;
  std::function<void()> again;
  bool once = true;
  probe->update = [&] {
    // True for the first frame only; otherwise a new tween would be made every frame.
    if (std::exchange(once, false)) FloatTo(fromUpdate, 7, 0.0f);
  };
  probe->lateUpdate = [&] { seenInLateUpdate = fromUpdate; };
  Step(1.0 / 60);
  EXPECT_EQ(7.0f, seenInLateUpdate);  // applied in this frame's tween phase

  // Made after the tween phase: still ends before the frame is over.
  float fromLate = 0;
  bool lateOnce = true;
  probe->lateUpdate = [&] {
    if (std::exchange(lateOnce, false)) FloatTo(fromLate, 3, 0.0f);
  };
  Step(1.0 / 60);
  EXPECT_EQ(3.0f, fromLate);

  // Between frames: at the next frame's tween phase.
  float between = 0;
  bool done = false;
  FloatTo(between, 2, 0.0f).OnComplete([&] { done = true; });
  // Creating a zero-length tween does not finish it on the spot, which leaves time to attach
  // callbacks to it.
  EXPECT_FALSE(done);
  Step(1.0 / 60);
  EXPECT_TRUE(done);

  // A completion that starts the same zero-length tween again runs once a frame, not forever in one frame.
  again = [&] {
    // Refers to the std::function that holds it, so that variable must live as long as the chain
    // does.
    ++chain;
    Tweens::DelayedCall(0, again);
  };
  Tweens::DelayedCall(0, again);
  Step(1.0 / 60);
  Step(1.0 / 60);
  Step(1.0 / 60);
  // Three frames must give at least one link each and at most two each; a chain followed to its
  // end within one frame would not return.
  EXPECT_GE(chain, 3);
  EXPECT_LE(chain, 6);
  // The chain always leaves one more call waiting, which would reach for the local function after
  // the test.
  Tweens::KillAll();
}

TEST_F(TweenTest, LaterTweenWinsOnTheSameValue) {
  float speed = 0;
  std::vector<int> order;
  FloatTo(speed, 2, 1.0f).OnUpdate([&] { order.push_back(1); });
  FloatTo(speed, 8, 1.0f).OnUpdate([&] { order.push_back(2); });
  // Killed before the first step, so it neither writes its 5 nor appears in the order.
  FloatTo(speed, 5, 1.0f).OnUpdate([&] { order.push_back(3); }).Kill();
  Step(1.5);
  EXPECT_FLOAT_EQ(8, speed);
  // Tweens update in the order they were created, so the second one writes last and its value
  // stands.
  EXPECT_EQ((std::vector<int>{1, 2}), order);
}

TEST_F(TweenTest, HandlesFromAnEarlierWorldAreInert) {
  float f = 0;
  Tween t = FloatTo(f, 1, 1.0f);
  Relaunch();
  float g = 0;
  // Gives the new world a live tween that a stale handle could reach by mistake. Completing the
  // old handle must leave both this tween and the old value alone.
  Tween fresh = FloatTo(g, 1, 1.0f);
  EXPECT_FALSE(t.IsActive());
  t.Complete();
  EXPECT_EQ(0.0f, f);
  EXPECT_TRUE(fresh.IsActive());
}

TEST_F(TweenTest, HundredsOfTweensReuseTheirRecords) {
  std::vector<float> values(300, 0.0f);
  for (int round = 0; round < 3; ++round) {
    for (auto& v : values) FloatTo(v, 1, 0.1f);
    // Ends all 300 tweens of the round, so their records are free before the next round asks for
    // as many.
    Step(0.2);
  }
  auto& m = engine::TweenManager::Get();
  EXPECT_EQ(0u, m.liveCount());
  // Nine hundred tweens were made, but never more than 300 at a time, so the pool holds 300
  // records.
  EXPECT_EQ(300u, m.pooledCount());
  Tweens::ClearCachedTweens();
  EXPECT_EQ(0u, m.pooledCount());
}

TEST_F(TweenTest, InterfaceShortcuts) {
  Object* panel = Object::Create("panel");
  auto* group = panel->AddComponent<engine::CanvasGroup>();
  auto* rect = panel->AddComponent<engine::RectTransform>();
  Object* icon = Object::Create("icon", panel);
  auto* iconRect = icon->AddComponent<engine::RectTransform>();
  auto* image = icon->AddComponent<engine::Image>();
  Object* label = Object::Create("label", panel);
  auto* text = label->AddComponent<engine::Text>();
  image->color = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
  engine::DOFade(*group, 0.0f, 0.3f);
  engine::DOFade(*image, 0.25f, 0.3f);
  engine::DOColor(*text, glm::vec4(1, 0, 0, 1), 0.3f);
  engine::DOFillAmount(*image, 0.5f, 0.3f);
  engine::DOSizeDelta(*rect, {60000, 60000}, 0.3f);
  Tween slide = engine::DOAnchorPosX(*iconRect, 10.4f, 0.3f, true).SetEase(Ease::Linear);
  // The target is the component the shortcut was called on, not its object, and that decides what
  // a kill by target finds.
  EXPECT_EQ(slide.target(), engine::TweenTarget(iconRect));
  Step(0.1);
  // Snapping applies to every value on the way: a third of 10.4 is about 3.47, which becomes 3.
  EXPECT_EQ(3.0f, iconRect->anchoredPosition.x);  // 10.4 / 3 snapped
  Step(0.3);
  EXPECT_EQ(0.0f, group->alpha);
  // Fading changes the alpha alone, so the grey of the colour stays at 0.5.
  EXPECT_EQ(glm::vec4(0.5f, 0.5f, 0.5f, 0.25f), image->color);
  EXPECT_EQ(glm::vec4(1, 0, 0, 1), text->color);
  EXPECT_EQ(0.5f, image->fillAmount());
  EXPECT_EQ(glm::vec2(60000, 60000), rect->sizeDelta);
  // The end value is snapped as well, so the tween stops at 10 and not at 10.4.
  EXPECT_EQ(10.0f, iconRect->anchoredPosition.x);
  EXPECT_EQ(10.0f, icon->transform().localPosition().x);  // the Transform follows the rectangle
  // Killing by component leaves the object's other tweens alone.
  engine::DOFade(*image, 1.0f, 1.0f);
  engine::DOScale(icon->transform(), 2.0f, 1.0f);
  EXPECT_EQ(1, Tweens::Kill(image));
  // Asked about the object, the lookup also finds a tween on one of its components, here the scale
  // tween on its Transform.
  EXPECT_TRUE(Tweens::IsTweening(icon));
}

}  // namespace
