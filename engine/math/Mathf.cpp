/*
 * Implements the scalar, vector and quaternion helpers on top of GLM. Nothing is remembered
 * between calls; SmoothDamp keeps its velocity in a variable the caller owns and must pass back
 * next time. The vector and rotation code leans on the scalar part for clamping and unit
 * conversion, and on Vec::Normalized, which turns a tiny vector into zero instead of dividing by
 * it. Euler, ToEuler and LookRotation share one convention: Y is up, Z is forward, and turns apply
 * in the order Z, X, Y.
 */
#include "engine/math/Mathf.h"

#include <cmath>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

namespace engine {

float Mathf::Round(float v) { return std::nearbyint(v); }  // the default rounding mode is to nearest even
int Mathf::RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
// Floors before the cast because a cast alone cuts towards zero: -0.5 gives -1 here, not 0.
int Mathf::FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int Mathf::CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

// Also works with a above b: for a = 10, b = 0, v = 2.5 it is -7.5 / -10 = 0.75. Equal ends give 0
// instead of a division by zero.
float Mathf::InverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return Clamp01((v - a) / (b - a));
}

// Returns target itself once it is within reach, so a step never overshoots. A negative maxDelta
// moves away from target.
float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

bool Mathf::Approximately(float a, float b) {
  // The tolerance is a millionth of the larger magnitude, about 0.001 near 1000. The Epsilon term
  // keeps it above zero, since otherwise 0 would not match 0 under the strict comparison.
  return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

// Floor rather than fmod makes negatives wrap upwards: -30 with length 360 gives 330. The clamp
// catches rounding that lands just outside the range.
float Mathf::Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

// Folds a period of twice the length: t = 5 with length 3 gives 3 - |5 - 3| = 1.
float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

// The shortest signed turn, in (-180, 180]: from 350 to 10 the wrapped difference is 20, from 10
// to 350 it is 340 and becomes -20.
float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
  // No time has passed, so velocity stays as it is; this also protects the division by deltaTime
  // below.
  if (deltaTime <= 0.0f) return current;
  smoothTime = std::fmax(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  // Limiting speed means chasing a nearer point. From 0 to 100 with maxSpeed 10 and smoothTime
  // 0.5, change is cut from -100 to -5 and the working target becomes 5.
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the step reached or passed the real target, from either side; then it stops exactly
  // there with zero velocity.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    velocity = (output - originalTarget) / deltaTime;
  }
  return output;
}

// Follows the scalar version step by step, but limits the length of the offset instead of each
// axis, so the direction towards target is kept.
glm::vec3 Mathf::SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                            float smoothTime, float deltaTime, float maxSpeed) {
  if (deltaTime <= 0.0f) return current;
  smoothTime = std::fmax(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  glm::vec3 change = current - target;
  glm::vec3 originalTarget = target;
  change = Vec::ClampMagnitude(change, maxSpeed * smoothTime);
  glm::vec3 clampedTarget = current - change;
  glm::vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  glm::vec3 output = clampedTarget + (change + temp) * decay;
  // A positive dot product means output lies beyond target as seen from current, the vector form
  // of the overshoot test.
  if (glm::dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    velocity = (output - originalTarget) / deltaTime;
  }
  return output;
}

namespace {
// The classic permutation of improved gradient noise, repeated to avoid wrapping indexes.
const int kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};
// The mask wraps any index into the table, so sums such as Perm(xi) + yi + 1, at most 511, are
// valid.
int Perm(int i) { return kPermutation[i & 255]; }
// Runs from 0 to 1 with zero slope and curvature at both ends, so neighbouring cells join without
// a visible seam.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
// The low three bits pick one of eight directions; the result is its dot product with the offset
// from that corner.
float Grad(int hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}
}  // namespace

// Blends the gradients of the four corners of the cell around the point. At whole coordinates the
// offsets are zero and the result is exactly 0.5, and the pattern repeats every 256 units on each
// axis.
float Mathf::PerlinNoise(float x, float y) {
  int xi = static_cast<int>(std::floor(x)) & 255;
  int yi = static_cast<int>(std::floor(y)) & 255;
  float xf = x - std::floor(x);
  float yf = y - std::floor(y);
  float u = Fade(xf), v = Fade(yf);
  int aa = Perm(Perm(xi) + yi), ab = Perm(Perm(xi) + yi + 1);
  int ba = Perm(Perm(xi + 1) + yi), bb = Perm(Perm(xi + 1) + yi + 1);
  float x1 = LerpUnclamped(Grad(aa, xf, yf), Grad(ba, xf - 1, yf), u);
  float x2 = LerpUnclamped(Grad(ab, xf, yf - 1), Grad(bb, xf - 1, yf - 1), u);
  float n = LerpUnclamped(x1, x2, v);  // about [-1, 1]
  return Clamp01((n + 1.0f) * 0.5f);
}

glm::vec3 Vec::MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
  glm::vec3 d = target - current;
  float len = glm::length(d);
  // The zero test matters when maxDistance is negative, where the first test fails and the
  // division below would be by zero.
  if (len <= maxDistance || len == 0.0f) return target;
  return current + d / len * maxDistance;
}

glm::vec2 Vec::ClampMagnitude(const glm::vec2& v, float maxLength) {
  float len = glm::length(v);
  return len > maxLength && len > 0.0f ? v / len * maxLength : v;
}

glm::vec3 Vec::ClampMagnitude(const glm::vec3& v, float maxLength) {
  float len = glm::length(v);
  return len > maxLength && len > 0.0f ? v / len * maxLength : v;
}

glm::vec3 Vec::Normalized(const glm::vec3& v) {
  float len = glm::length(v);
  // Callers can compare the result with zero to detect a vector too short to have a direction.
  return len > 1e-5f ? v / len : glm::vec3(0.0f);
}

float Vec::Angle(const glm::vec3& from, const glm::vec3& to) {
  float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine of parallel vectors slightly past 1, where acos returns NaN.
  float c = Mathf::Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}

// Positive when the turn is counter-clockwise about axis: X to Y about Z is +90. Opposite vectors
// have a zero cross product, and Sign makes that positive.
float Vec::SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
  return Angle(from, to) * Mathf::Sign(glm::dot(axis, glm::cross(from, to)));
}

glm::vec3 Vec::ProjectOnPlane(const glm::vec3& v, const glm::vec3& normal) {
  float sq = glm::dot(normal, normal);
  if (sq < Mathf::Epsilon) return v;
  // Dividing by the squared length lets normal have any length: (1, 2, 3) with normal (0, 2, 0)
  // gives (1, 0, 3).
  return v - normal * glm::dot(v, normal) / sq;
}

glm::quat Quat::AngleAxis(float degrees, const glm::vec3& axis) {
  return glm::angleAxis(degrees * Mathf::Deg2Rad, Vec::Normalized(axis));
}

glm::quat Quat::Euler(const glm::vec3& d) {
  // The rightmost factor acts first, so the order is Z, X, Y about fixed axes; ToEuler relies on
  // this same order.
  return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

glm::vec3 Quat::ToEuler(const glm::quat& q) {
  glm::mat3 g = glm::mat3_cast(glm::normalize(q));
  // GLM stores matrices by column, so this swaps the indexes to read as row and column.
  auto m = [&](int row, int col) { return g[col][row]; };
  float sx = Mathf::Clamp(-m(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx), y, z;
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m(0, 2), m(2, 2));
    z = std::atan2(m(1, 0), m(1, 1));
  } else {
    // With x near 90 or -90 degrees, y and z turn about the same axis and cannot be told apart; z
    // is set to 0 and y carries the whole turn.
    y = std::atan2(-m(2, 0), m(0, 0));
    z = 0.0f;
  }
  auto wrap = [](float rad) {
    float deg = rad * Mathf::Rad2Deg;
    deg = std::fmod(deg, 360.0f);
    if (deg < 0) deg += 360.0f;
    // A tiny negative angle plus 360 can round to 360 itself, so values this close become 0.
    if (deg >= 359.9999f) deg = 0.0f;
    return deg;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

// Turns +Z onto forward and keeps +Y as near to up as it can. Forward need not be unit length; one
// too short to normalise gives the identity.
glm::quat Quat::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  glm::vec3 f = Vec::Normalized(forward);
  if (f == glm::vec3(0.0f)) return Identity();
  glm::vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Looking straight along up: any right vector will do.
    r = glm::cross(std::fabs(f.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
  }
  r = glm::normalize(r);
  glm::vec3 u = glm::cross(f, r);
  glm::mat3 basis(r, u, f);  // columns
  return glm::normalize(glm::quat_cast(basis));
}

glm::quat Quat::Slerp(const glm::quat& a, const glm::quat& b, float t) {
  return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t)));
}

glm::quat Quat::Lerp(const glm::quat& a, const glm::quat& b, float t) {
  t = Mathf::Clamp01(t);
  // A quaternion and its negative are the same rotation; flipping b takes the shorter way round.
  glm::quat bb = glm::dot(a, b) < 0.0f ? -b : b;
  return glm::normalize(glm::quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
                                  a.z + (bb.z - a.z) * t));
}

float Quat::Angle(const glm::quat& a, const glm::quat& b) {
  float d = std::fmin(std::fabs(glm::dot(a, b)), 1.0f);
  // The dot product is the cosine of half the angle, hence the doubling. Rotations closer than
  // about 0.16 degrees count as equal.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

glm::quat Quat::RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  float angle = Angle(from, to);
  // Avoids dividing by zero and finishes the last small step exactly on to.
  if (angle == 0.0f) return to;
  return Slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
}

// Normalises both inputs because glm::rotation expects unit vectors.
glm::quat Quat::FromToRotation(const glm::vec3& from, const glm::vec3& to) {
  return glm::rotation(Vec::Normalized(from), Vec::Normalized(to));
}

}  // namespace engine
