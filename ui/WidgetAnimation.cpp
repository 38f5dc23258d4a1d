/*
 * Plays an in tween when the widget is enabled, an out tween once that completes, and then an
 * optional switch-off. Pass moves the widget by relative offsets, while the other types scale it,
 * and GoTo also travels to a target. OnCreate has to store the starting position and scale before
 * OnEnable restores them. The callbacks check their reference first, so a tween that outlives the
 * widget does nothing.
 */
#include "ui/WidgetAnimation.h"

#include "engine/tween/TransformTweens.h"

namespace game {

ENGINE_REGISTER(WidgetAnimation, engine::Component, "WidgetAnimation")

void WidgetAnimation::Reflect(engine::FieldsBuilder<WidgetAnimation>& b) {
  b.Field("animationType", &WidgetAnimation::animationType)
      .Field("inDelay", &WidgetAnimation::inDelay)
      .Field("inAnimationDelta", &WidgetAnimation::inAnimationDelta)
      .Field("inAnimationDuration", &WidgetAnimation::inAnimationDuration)
      .Field("inAnimationEase", &WidgetAnimation::inAnimationEase)
      .Field("outDelay", &WidgetAnimation::outDelay)
      .Field("outAnimationDelta", &WidgetAnimation::outAnimationDelta)
      .Field("outAnimationDuration", &WidgetAnimation::outAnimationDuration)
      .Field("outAnimationEase", &WidgetAnimation::outAnimationEase)
      .Field("disableOnComplete", &WidgetAnimation::disableOnComplete)
      .Field("target", &WidgetAnimation::target);
}

void WidgetAnimation::OnCreate() {
  initialPosition = transform().localPosition();
  initialScale = transform().localScale();
}

void WidgetAnimation::OnEnable() {
  engine::Ref<WidgetAnimation> self(this);
  engine::Tween in;
  if (animationType == AnimationType::Pass) {
    // Without this the relative offsets would add up: 100 in and 100 out would start the next run
    // 200 further along.
    transform().SetLocalPosition(initialPosition);
    in = engine::DOLocalMove(transform(), inAnimationDelta, inAnimationDuration).SetRelative();
  } else {
    transform().SetLocalScale(initialScale);
    in = engine::DOScale(transform(), inAnimationDelta, inAnimationDuration);
  }
  in.SetDelay(inDelay).SetEase(inAnimationEase).OnComplete([self] {
    if (WidgetAnimation* widget = self.get()) widget->PlayOut();
  });
}

void WidgetAnimation::PlayOut() {
  engine::Ref<WidgetAnimation> self(this);
  auto done = [self] {
    if (WidgetAnimation* widget = self.get()) widget->Done();
  };
  engine::Tween out =
      animationType == AnimationType::Pass
          ? engine::DOLocalMove(transform(), outAnimationDelta, outAnimationDuration).SetRelative()
          : engine::DOScale(transform(), outAnimationDelta, outAnimationDuration);
  out.SetDelay(outDelay).SetEase(outAnimationEase).OnComplete(done);
  // The move shares the scale tween's delay, duration and ease, so both end together and Done is
  // called by each. The target's position is read once here, so later movement of the target is
  // not followed.
  if (animationType == AnimationType::GoTo)
    if (engine::Object* goal = target.get())
      engine::DOMove(transform(), goal->transform().position(), outAnimationDuration)
          .SetDelay(outDelay)
          .SetEase(outAnimationEase)
          .OnComplete(done);
}

void WidgetAnimation::Done() {
  if (disableOnComplete) object().SetActive(false);
}

}  // namespace game
