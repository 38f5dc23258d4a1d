/*
 * Turns getter and setter pairs into tweens. Each maker hands the current world's manager a value
 * driver, or none for delayed calls and sequences, and returns a handle to the new record.
 * Integers and alphas are first adapted to float tweens by wrapping their functions. The bulk
 * operations pass straight to the manager.
 */
#include "engine/tween/Tweens.h"

#include "engine/math/Mathf.h"
#include "engine/tween/ValueDriver.h"

namespace engine {

namespace {

// The getter is not called here; the driver reads it when the tween starts. An empty getter gives
// a start value of V{}, and an empty setter drops the writes.
template <class V>
Tween Make(std::function<V()> getter, std::function<void(V)> setter, V end, float duration) {
  TweenManager& m = TweenManager::Get();
  TweenCore& core =
      m.Create(false, std::make_unique<ValueDriver<V>>(std::move(getter), std::move(setter), end), duration);
  // Records are pooled and reused, so the caller gets a slot and id instead of a reference to the
  // record.
  return TweenManager::HandleOf<Tween>(core);
}

}  // namespace

Tween Tweens::ToFloat(std::function<float()> getter, std::function<void(float)> setter, float end,
                      float duration) {
  return Make<float>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::ToInt(std::function<int()> getter, std::function<void(int)> setter, int end, float duration) {
  // The driver works in floats, so whole numbers are exact only up to 16,777,216 in size. Going
  // from 0 to 5, an eased progress of 0.5 gives 2.5, which the setter below receives as 2.
  std::function<float()> g = [getter = std::move(getter)] {
    return getter ? static_cast<float>(getter()) : 0.0f;
  };
  std::function<void(float)> s = [setter = std::move(setter)](float v) {
    if (setter) setter(Mathf::RoundToInt(v));
  };
  return Make<float>(std::move(g), std::move(s), static_cast<float>(end), duration);
}

Tween Tweens::ToVec2(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
                     float duration) {
  return Make<glm::vec2>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::ToVec3(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                     float duration) {
  return Make<glm::vec3>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::ToVec4(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end,
                     float duration) {
  return Make<glm::vec4>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::ToAlpha(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, float alpha,
                      float duration) {
  // The colour is read again on every write so a tween of the alpha leaves the hue to whoever sets it.
  auto shared = std::make_shared<std::function<glm::vec4()>>(std::move(getter));
  // Both wrappers share one getter object, which lives as long as either of them does.
  std::function<float()> g = [shared] { return *shared ? (*shared)().a : 0.0f; };
  std::function<void(float)> s = [shared, setter = std::move(setter)](float a) {
    if (!setter) return;
    // Without a getter the alpha starts at 0 and is written onto white.
    glm::vec4 c = *shared ? (*shared)() : glm::vec4(1.0f);
    c.a = a;
    setter(c);
  };
  return Make<float>(std::move(g), std::move(s), alpha, duration);
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool unscaled) {
  // With no driver and no length, the whole wait is the delay, and the callback runs as the
  // completion of an otherwise empty tween.
  TweenCore& core = TweenManager::Get().Create(false, nullptr, 0.0f);
  Tween t = TweenManager::HandleOf<Tween>(core);
  t.SetDelay(delay).SetUpdate(unscaled).OnComplete(std::move(callback));
  return t;
}

Sequence Tweens::NewSequence() {
  TweenCore& core = TweenManager::Get().Create(true, nullptr, 0.0f);
  return TweenManager::HandleOf<Sequence>(core);
}

int Tweens::Kill(TweenTarget target, bool complete) {
  return TweenManager::Get().KillTarget(target, complete);
}
int Tweens::Complete(TweenTarget target) {
  return TweenManager::Get().CompleteTarget(target);
}
int Tweens::KillAll(bool complete) {
  return TweenManager::Get().KillAll(complete);
}
int Tweens::CompleteAll() {
  return TweenManager::Get().CompleteAll();
}
void Tweens::ClearCachedTweens() {
  TweenManager::Get().ClearCachedTweens();
}
int Tweens::Pause(TweenTarget target) {
  return TweenManager::Get().SetPausedByTarget(target, true);
}
int Tweens::Play(TweenTarget target) {
  return TweenManager::Get().SetPausedByTarget(target, false);
}
int Tweens::TotalPlaying() {
  return TweenManager::Get().TotalPlaying();
}
bool Tweens::IsTweening(TweenTarget target) {
  return TweenManager::Get().IsTweening(target);
}

}  // namespace engine
