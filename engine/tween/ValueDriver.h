#pragma once
// The driver of every tween of a plain value read and written through a getter and a setter: floats,
// vectors and colours (glm::vec4, RGBA). Relative tweens add the end value to the start value; incremental
// loops add one whole change per loop; snapping rounds each component.
#include <cmath>
#include <functional>
#include <utility>

#include <glm/glm.hpp>

#include "engine/tween/TweenManager.h"

namespace engine {

template <class V>
class ValueDriver : public TweenDriver {
 public:
  ValueDriver(std::function<V()> getter, std::function<void(V)> setter, V end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

  void Capture(bool relative, bool snapping) override {
    start_ = getter_ ? getter_() : V{};
    change_ = relative ? end_ : end_ - start_;
    snapping_ = snapping;
  }
  void Apply(float eased, float /*linear*/, int loop) override {
    V v = start_ + change_ * (eased + static_cast<float>(loop));
    if (snapping_) v = Snap(v);
    if (setter_) setter_(v);
  }

 private:
  static V Snap(V v) {
    if constexpr (std::is_same_v<V, float>) {
      return std::round(v);
    } else {
      return glm::round(v);
    }
  }

  std::function<V()> getter_;
  std::function<void(V)> setter_;
  V end_;
  V start_{};
  V change_{};
  bool snapping_ = false;
};

}  // namespace engine
