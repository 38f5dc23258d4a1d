#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  Sort();
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

void AnimationCurve::AddKey(const Keyframe& key) {
  for (auto& k : keys_)
    if (k.time == key.time) {
      k = key;
      return;
    }
  keys_.push_back(key);
  Sort();
}

void AnimationCurve::Sort() {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  // Content loads keys as written, so the neighbours are found by a scan rather than trusting the order;
  // curves have a handful of keys.
  const Keyframe* before = nullptr;
  const Keyframe* after = nullptr;
  for (const Keyframe& k : keys_) {
    if (k.time <= time) {
      if (!before || k.time >= before->time) before = &k;
    } else if (!after || k.time < after->time) {
      after = &k;
    }
  }
  if (!before) return after->value;
  if (!after) return before->value;
  float dt = after->time - before->time;
  float m0 = before->outTangent, m1 = after->inTangent;
  // An infinite tangent is a step: hold the left value until the next key.
  if (!std::isfinite(m0) || !std::isfinite(m1)) return before->value;
  float s = (time - before->time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * before->value + h10 * dt * m0 + h01 * after->value + h11 * dt * m1;
}

}  // namespace engine
