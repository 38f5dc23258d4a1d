// Number helpers whose exact results the game relies on, and the shared random source.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

using namespace engine;

// Rounding halves away from zero would give 3 for 2.5 and 13 for 12.5. Both functions must give 2
// and 12, and agree with each other.
TEST(MathTest, RoundingSendsHalvesToTheEvenNeighbour) {
  struct Case {
    float in;
    int out;
  } cases[] = {{2.5f, 2}, {3.5f, 4}, {11.5f, 12}, {12.5f, 12}, {-2.5f, -2}, {0.5f, 0}, {1.4f, 1}, {1.6f, 2}};
  for (auto& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.out)) << c.in;
  }
}

TEST(MathTest, LerpsAreClampedAndSmoothDampArrivesWithoutOvershoot) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1), 0);
  EXPECT_FLOAT_EQ(Vec::Lerp({0, 0, 0}, {2, 0, 0}, 2).x, 2);
  // A factor of 3 is clamped to 1, so the result must be the end rotation itself and not one
  // turned past it.
  glm::quat a = Quat::Identity(), b = Quat::Euler({0, 90, 0});
  EXPECT_LT(Quat::Angle(Quat::Slerp(a, b, 3), b), 0.01f);

  // The velocity is kept outside the loop because each step continues from the last. 600 steps of
  // 1/60 s make 10 s, over 33 times the 0.3 s smoothing time.
  float x = 0, v = 0;
  for (int i = 0; i < 600; ++i) {
    x = Mathf::SmoothDamp(x, 10, v, 0.3f, 1.0f / 60);
    ASSERT_LE(x, 10.0f);
  }
  EXPECT_NEAR(x, 10, 1e-3);
  glm::vec3 p(0), pv(0);
  for (int i = 0; i < 600; ++i) p = Mathf::SmoothDamp(p, glm::vec3(0, 0, 5), pv, 0.2f, 1.0f / 60);
  EXPECT_NEAR(p.z, 5, 1e-3);
}

TEST(MathTest, RotationsFollowForwardZAndUpY) {
  glm::quat yaw = Quat::Euler({0, 90, 0});
  glm::vec3 f = yaw * glm::vec3(0, 0, 1);
  EXPECT_NEAR(f.x, 1, 1e-5);
  EXPECT_NEAR(f.z, 0, 1e-5);
  // Looking along +X must equal the 90 degree yaw above, which turns +Z to +X.
  glm::quat look = Quat::LookRotation({1, 0, 0});
  EXPECT_LT(Quat::Angle(look, yaw), 0.01f);
  glm::vec3 e = Quat::ToEuler(Quat::Euler({30, 45, 10}));
  EXPECT_NEAR(e.x, 30, 1e-3);
  EXPECT_NEAR(e.y, 45, 1e-3);
  EXPECT_NEAR(e.z, 10, 1e-3);
  EXPECT_NEAR(Vec::SignedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90, 1e-3);
  EXPECT_NEAR(Vec::SignedAngle({0, 0, 1}, {-1, 0, 0}, {0, 1, 0}), -90, 1e-3);
  // (3, 4) has length 5 and is cut to 1. (0.3, 0.4) has length 0.5, below the limit, and must come
  // back exactly as it was.
  EXPECT_FLOAT_EQ(glm::length(Vec::ClampMagnitude(glm::vec2(3, 4), 1)), 1);
  EXPECT_EQ(Vec::ClampMagnitude(glm::vec2(0.3f, 0.4f), 1), glm::vec2(0.3f, 0.4f));
}

TEST(MathTest, PerlinNoiseStaysInUnitRangeAndIsSmooth) {
  float previous = Mathf::PerlinNoise(0.0f, 0.37f);
  for (int i = 1; i < 2000; ++i) {
    float n = Mathf::PerlinNoise(i * 0.01f, 0.37f);
    ASSERT_GE(n, 0.0f);
    ASSERT_LE(n, 1.0f);
    ASSERT_LT(std::fabs(n - previous), 0.05f);
    previous = n;
  }
}

TEST(RandomTest, RangesAndSeedsBehave) {
  Random::InitState(42);
  std::vector<int> first;
  bool sawMin = false, sawTop = false;
  // Only four results are possible, 3 to 6, so 2000 draws should meet both ends.
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);  // the maximum is excluded
    sawMin = sawMin || v == 3;
    sawTop = sawTop || v == 6;
    float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawMin && sawTop);
  // An empty range returns its minimum.
  EXPECT_EQ(Random::Range(5, 5), 5);
  Random::InitState(42);
  for (int i = 0; i < 10; ++i) first.push_back(Random::Range(3, 7));
  Random::InitState(42);
  for (int v : first) EXPECT_EQ(Random::Range(3, 7), v);  // the same seed replays the same draws
}
