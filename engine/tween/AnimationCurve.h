#pragma once
#include <vector>

#include "engine/object/Reflection.h"

namespace engine {

// A curve of keyframes with tangents, evaluated as a cubic Hermite spline between neighbouring keys;
// before the first key and after the last it holds the end values. Designers draw these for eases.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  static void Reflect(FieldsBuilder<Keyframe>& b) {
    b.Field("time", &Keyframe::time)
        .Field("value", &Keyframe::value)
        .Field("inTangent", &Keyframe::inTangent)
        .Field("outTangent", &Keyframe::outTangent);
  }
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);
  // Straight from (t0, v0) to (t1, v1); and the smooth S-shaped curve with flat ends.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  // Keys are kept sorted by time; a key at the time of an existing one replaces it.
  void AddKey(const Keyframe& key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  size_t length() const { return keys_.size(); }
  // No keys: 0. One key: its value.
  float Evaluate(float time) const;

  static void Reflect(FieldsBuilder<AnimationCurve>& b) { b.Field("keys", &AnimationCurve::keys_); }

 private:
  void Sort();
  std::vector<Keyframe> keys_;
};

}  // namespace engine
