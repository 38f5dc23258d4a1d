/*
 * Declares three groups of static functions: Mathf for numbers, Vec for vectors and Quat for
 * rotations. None of them holds state, so they can be called in any order; the one value that must
 * survive between calls is the velocity passed to SmoothDamp. Vec and Quat use Mathf's constants
 * and clamping, so a change there reaches all three.
 */
#pragma once
// Number and vector helpers the game code leans on, over glm. Angles are in degrees.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // The smallest normal float, not a general tolerance: added to 1 it changes nothing. Use
  // Approximately to compare computed values.
  static constexpr float Epsilon = 1.17549435e-38f;

  // Halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
  static float Round(float v);
  // The int conversions do no range check; the rounded value must fit in an int.
  static int RoundToInt(float v);
  static int FloorToInt(float v);
  static int CeilToInt(float v);
  static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }  // 0 counts as positive
  // Expects lo <= hi. NaN fails both comparisons and is passed through.
  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  // Values of t outside [0, 1] extrapolate: from 0 to 10 at 1.5 gives 15.
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  static float InverseLerp(float a, float b, float v);
  static float MoveTowards(float current, float target, float maxDelta);
  static bool Approximately(float a, float b);
  // Expects a positive length, as does PingPong.
  static float Repeat(float t, float length);
  static float PingPong(float t, float length);
  static float DeltaAngle(float current, float target);
  static float LerpAngle(float a, float b, float t);
  // Critically damped smoothing towards target; velocity is the caller's state.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                          float maxSpeed = 3.402823e38f);
  // Keep one velocity variable per smoothed value, and do not reset it between frames.
  static glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                              float smoothTime, float deltaTime, float maxSpeed = 3.402823e38f);
  // 2D gradient noise in [0, 1].
  static float PerlinNoise(float x, float y);
};

struct Vec {
  static glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
  static glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance);
  // Shorter vectors come back unchanged; only the length is reduced, never the direction.
  static glm::vec2 ClampMagnitude(const glm::vec2& v, float maxLength);
  static glm::vec3 ClampMagnitude(const glm::vec3& v, float maxLength);
  static float Distance(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b); }
  static glm::vec3 Normalized(const glm::vec3& v);  // zero stays zero
  static float Angle(const glm::vec3& from, const glm::vec3& to);
  // The axis only decides the sign; the size is that of the unsigned Angle.
  static float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);
  static glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& normal);
};

struct Quat {
  // GLM's constructor takes w first, so this is w = 1 with no turn.
  static glm::quat Identity() { return glm::quat(1, 0, 0, 0); }
  static glm::quat Euler(const glm::vec3& degrees);
  static glm::vec3 ToEuler(const glm::quat& q);  // each angle in [0, 360)
  static glm::quat AngleAxis(float degrees, const glm::vec3& axis);
  static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
  static glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);  // t clamped to [0, 1]
  static glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t);
  // Steps at most maxDegrees: with 90 degrees to go and a limit of 30 it covers a third.
  static glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
  static glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);
  static float Angle(const glm::quat& a, const glm::quat& b);
};

}  // namespace engine
