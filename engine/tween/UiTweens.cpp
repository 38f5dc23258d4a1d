/*
 * Builds tweens that change one property of an interface component. Each function supplies a small
 * getter and setter to the shared Make, which guards them with a weak reference, creates the
 * record and marks the component as its target. Rectangle setters also sync, so that the Transform
 * is current after every step.
 */
#include "engine/tween/UiTweens.h"

#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueDriver.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {

// A value of a component read and written through a weak reference, so a tween outliving the component
// (inside a sequence) writes nothing.
template <class V, class C, class Get, class Set>
Tween Make(C& component, V end, float duration, Get get, Set set, bool snapping = false) {
  Ref<C> ref(&component);
  auto driver = std::make_unique<ValueDriver<V>>(
      [ref, get] {
        C* c = ref.get();
        // A component that is gone reads as zero, which does no harm because the setter below then
        // skips its write.
        return c ? get(*c) : V{};
      },
      [ref, set](V v) {
        if (C* c = ref.get()) set(*c, v);
      },
      end);
  TweenCore& core = TweenManager::Get().Create(false, std::move(driver), duration);
  // Operations that select tweens by target, such as Tweens::Kill, find this one through the
  // component set here.
  core.target = TweenTarget(&component);
  Tween tween = TweenManager::HandleOf<Tween>(core);
  // Setting this after creation is early enough, since the driver receives the flag only in
  // Capture, when the tween starts.
  if (snapping) tween.SetSnapping();
  return tween;
}

// Pending moves of the Transform are folded into the rectangle before it is read, and the Transform follows
// each write at once.
glm::vec2 AnchorPos(RectTransform& r) {
  r.Sync();
  return r.anchoredPosition;
}
void SetAnchorPos(RectTransform& r, glm::vec2 v) {
  // The first sync uses up any pending Transform move, so that the second one cannot fold it in on
  // top of the new position.
  r.Sync();
  r.anchoredPosition = v;
  r.Sync();
}

}  // namespace

// Only the alpha is written, so colour changes made elsewhere during the fade survive.
Tween DOFade(Graphic& graphic, float endAlpha, float duration) {
  return Make<float>(
      graphic, endAlpha, duration, [](Graphic& g) { return g.color.a; },
      [](Graphic& g, float a) { g.color.a = a; });
}

// An ease that overshoots can store an alpha outside 0 to 1; CanvasGroup::EffectiveAlpha clamps it
// when the groups are combined.
Tween DOFade(CanvasGroup& group, float endAlpha, float duration) {
  return Make<float>(
      group, endAlpha, duration, [](CanvasGroup& g) { return g.alpha; },
      [](CanvasGroup& g, float a) { g.alpha = a; });
}

// All four components are written at each step, so this also overrides the alpha of a DOFade made
// earlier on the same graphic.
Tween DOColor(Graphic& graphic, glm::vec4 endColor, float duration) {
  return Make<glm::vec4>(
      graphic, endColor, duration, [](Graphic& g) { return g.color; },
      [](Graphic& g, glm::vec4 c) { g.color = c; });
}

Tween DOFillAmount(Image& image, float end, float duration) {
  return Make<float>(
      image, end, duration, [](Image& i) { return i.fillAmount(); },
      [](Image& i, float v) { i.SetFillAmount(v); });
}

// Snapping rounds halves away from zero: a slider going from 0 to 5 gets 3 at an eased progress of
// 0.5, where an integer tween would write 2.
Tween DOValue(Slider& slider, float end, float duration, bool snapping) {
  return Make<float>(
      slider, end, duration, [](Slider& s) { return s.value(); }, [](Slider& s, float v) { s.SetValue(v); },
      snapping);
}

Tween DOSizeDelta(RectTransform& rect, glm::vec2 end, float duration, bool snapping) {
  return Make<glm::vec2>(
      rect, end, duration, [](RectTransform& r) { return r.sizeDelta; },
      [](RectTransform& r, glm::vec2 v) {
        r.sizeDelta = v;
        r.Sync();
      },
      snapping);
}

Tween DOAnchorPos(RectTransform& rect, glm::vec2 end, float duration, bool snapping) {
  return Make<glm::vec2>(rect, end, duration, AnchorPos, SetAnchorPos, snapping);
}

// The stored y is read again at each write instead of being captured at the start, so a separate
// tween of y can run alongside.
Tween DOAnchorPosX(RectTransform& rect, float end, float duration, bool snapping) {
  return Make<float>(
      rect, end, duration, [](RectTransform& r) { return AnchorPos(r).x; },
      [](RectTransform& r, float x) {
        SetAnchorPos(r, {x, r.anchoredPosition.y});
      },
      snapping);
}

Tween DOAnchorPosY(RectTransform& rect, float end, float duration, bool snapping) {
  return Make<float>(
      rect, end, duration, [](RectTransform& r) { return AnchorPos(r).y; },
      [](RectTransform& r, float y) {
        SetAnchorPos(r, {r.anchoredPosition.x, y});
      },
      snapping);
}

}  // namespace engine
