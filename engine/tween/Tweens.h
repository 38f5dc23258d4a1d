#pragma once
// Making tweens of plain values, delayed calls and sequences, and acting on many tweens at once. Transform
// shortcuts are in TransformTweens.h, interface ones in UiTweens.h.
#include <functional>
#include <utility>

#include <glm/glm.hpp>

#include "engine/tween/Tween.h"

namespace engine {

class Tweens {
 public:
  // A value through a getter and a setter; the type of `end` picks the kind (float, int, vec2, vec3, vec4
  // for colours). Whole numbers are interpolated as floats and rounded half to even.
  template <class G, class S>
  static Tween To(G&& getter, S&& setter, float end, float duration) {
    return ToFloat(std::forward<G>(getter), std::forward<S>(setter), end, duration);
  }
  template <class G, class S>
  static Tween To(G&& getter, S&& setter, int end, float duration) {
    return ToInt(std::forward<G>(getter), std::forward<S>(setter), end, duration);
  }
  template <class G, class S>
  static Tween To(G&& getter, S&& setter, glm::vec2 end, float duration) {
    return ToVec2(std::forward<G>(getter), std::forward<S>(setter), end, duration);
  }
  template <class G, class S>
  static Tween To(G&& getter, S&& setter, glm::vec3 end, float duration) {
    return ToVec3(std::forward<G>(getter), std::forward<S>(setter), end, duration);
  }
  template <class G, class S>
  static Tween To(G&& getter, S&& setter, glm::vec4 end, float duration) {
    return ToVec4(std::forward<G>(getter), std::forward<S>(setter), end, duration);
  }
  static Tween ToFloat(std::function<float()> getter, std::function<void(float)> setter, float end,
                       float duration);
  static Tween ToInt(std::function<int()> getter, std::function<void(int)> setter, int end, float duration);
  static Tween ToVec2(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
                      float duration);
  static Tween ToVec3(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                      float duration);
  static Tween ToVec4(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end,
                      float duration);
  // Only the alpha of an RGBA colour.
  static Tween ToAlpha(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, float alpha,
                       float duration);
  // A tween that only waits: `callback` runs as its completion. It holds no target, so it fires even after
  // whatever asked for it has gone.
  static Tween DelayedCall(float delay, std::function<void()> callback, bool unscaled = false);
  static Sequence NewSequence();

  // Counts are of the tweens acted on. Tweens inside sequences are left to their sequence.
  static int Kill(TweenTarget target, bool complete = false);
  static int Complete(TweenTarget target);
  static int KillAll(bool complete = false);
  static int CompleteAll();
  // Releases the pooled records, completes every running tween, then kills whatever is left (tweens the
  // completions made). Safe to call again from inside one of those completions.
  static void ClearCachedTweens();
  static int Pause(TweenTarget target);
  static int Play(TweenTarget target);
  static int TotalPlaying();
  static bool IsTweening(TweenTarget target);
};

}  // namespace engine
