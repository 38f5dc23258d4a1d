/*
 * Turns linear progress into eased progress with one closed formula per ease, keeping no state
 * between calls. Evaluate clamps its input first, so the formulas can rely on t lying in [0, 1],
 * then picks one in a switch. Bounce is written once in its out form and elastic once in its in
 * form; the other directions mirror or halve those two helpers. Apart from the sine, the in-out
 * eases join two half-size curves at 0.5.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr float kPi = Mathf::PI;
constexpr float kHalfPi = Mathf::PI * 0.5f;

// Four parabolas of the same steepness, touching 1 where they meet: n equals d squared, so the
// first reaches 1 at t = 1 / d. The added constants are the low points of the later arcs; the
// second spans 1 / d to 2 / d and dips to 0.75 at 1.5 / d.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The elastic family: a sine wave of the given period under an exponential envelope.
float Elastic(float t, float amplitude, float period) {
  // An amplitude below 1 would not reach the end value; the usual formulation then falls back to 1.
  float a = amplitude < 1.0f ? 1.0f : amplitude;
  // Phase shift that makes the wave hit 1 at t = 1. With a = 1 and period 0.3, asin gives a
  // quarter turn and s is 0.075. asin needs an argument of at most 1, which the floor on the
  // amplitude ensures.
  float s = period / (2.0f * kPi) * std::asin(1.0f / a);
  float u = t - 1.0f;
  return -(a * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * (2.0f * kPi) / period));
}

}  // namespace

float Evaluate(Ease ease, float t, EaseParams params) {
  t = Mathf::Clamp01(t);
  // Used by the back eases alone; elastic and flash read the raw parameter, because there the same
  // field means an amplitude or a count.
  const float s = params.overshootOrAmplitude > 0.0f ? params.overshootOrAmplitude : kDefaultOvershoot;
  switch (ease) {
    case Ease::Unset:
      // Recurses a single level; this ends because kDefaultEase is not Unset itself.
      return Evaluate(kDefaultEase, t, params);
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      float u = 2.0f * t - 2.0f;
      return 0.5f * u * u * u + 1.0f;
    }
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      float u = 1.0f - t;
      return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8.0f * t * t * t * t;
      float u = 1.0f - t;
      return 1.0f - 8.0f * u * u * u * u;
    }
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint: {
      float u = 1.0f - t;
      return 1.0f - u * u * u * u * u;
    }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16.0f * t * t * t * t * t;
      float u = 1.0f - t;
      return 1.0f - 16.0f * u * u * u * u * u;
    }
    // The exponential eases are pinned at their ends: 2^-10 is not quite 0.
    case Ease::InExpo:
      return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
      return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f)
                      : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: {
      float u = t - 1.0f;
      return std::sqrt(1.0f - u * u);
    }
    case Ease::InOutCirc: {
      if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
      float u = 2.0f * t - 2.0f;
      return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
    }
    case Ease::InBack:
      // Negative while t < s / (s + 1), about 0.63 for the default overshoot, then climbs to 1.
      return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
      float u = t - 1.0f;
      return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::InOutBack: {
      // Each half is scaled by 0.5, so the overshoot is enlarged to compensate; 1.70158 becomes
      // about 2.595.
      float k = s * 1.525f;
      if (t < 0.5f) {
        float u = 2.0f * t;
        return 0.5f * (u * u * ((k + 1.0f) * u - k));
      }
      float u = 2.0f * t - 2.0f;
      return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
    }
    case Ease::InElastic: {
      // At t = 0 the envelope is still 2^-10, so the ends are returned unchanged.
      if (t <= 0.0f || t >= 1.0f) return t;
      float p = params.period > 0.0f ? params.period : 0.3f;
      return Elastic(t, params.overshootOrAmplitude, p);
    }
    case Ease::OutElastic: {
      if (t <= 0.0f || t >= 1.0f) return t;
      float p = params.period > 0.0f ? params.period : 0.3f;
      return 1.0f - Elastic(1.0f - t, params.overshootOrAmplitude, p);
    }
    case Ease::InOutElastic: {
      if (t <= 0.0f || t >= 1.0f) return t;
      float p = params.period > 0.0f ? params.period : 0.45f;
      if (t < 0.5f) return 0.5f * Elastic(2.0f * t, params.overshootOrAmplitude, p);
      return 1.0f - 0.5f * Elastic(2.0f - 2.0f * t, params.overshootOrAmplitude, p);
    }
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    case Ease::Flash: {
      // Swings fully between start and end, `n` times back to the start, settling on the end: sin^2 over an
      // odd number of quarter turns is 0 at t = 0 and 1 at t = 1.
      float n = params.overshootOrAmplitude > 0.0f ? std::round(params.overshootOrAmplitude) : 1.0f;
      // A setting of 0.3 is positive but rounds to 0, hence the floor of one flash.
      if (n < 1.0f) n = 1.0f;
      if (t >= 1.0f) return 1.0f;
      float v = std::sin(kPi * (n + 0.5f) * t);
      return v * v;
    }
  }
  // Reached only for a value outside the enumerators, which is treated as linear.
  return t;
}

}  // namespace engine
