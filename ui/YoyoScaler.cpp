/*
 * Starts a single endless scale tween when the component starts.
 */
#include "ui/YoyoScaler.h"

#include "engine/tween/TransformTweens.h"
namespace game {

ENGINE_REGISTER(YoyoScaler, engine::Component, "YoyoScaler")

void YoyoScaler::Reflect(engine::FieldsBuilder<YoyoScaler>& b) {
  b.Field("targetScale", &YoyoScaler::targetScale)
      .Field("ease", &YoyoScaler::ease)
      .Field("duration", &YoyoScaler::duration);
}

void YoyoScaler::OnStart() {
  // Yoyo plays alternate loops backwards, so the scale eases back from 1.1 instead of snapping.
  engine::DOScale(transform(), targetScale, duration).SetEase(ease).SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace game
