/*
 * Runs one endless yoyo scale tween on its own transform; the target is absolute, so scale 1 plus
 * 0.1 swings between 1 and 1.1.
 */
#include "ui/TweenScaleLoop.h"

#include "engine/tween/TransformTweens.h"
namespace game {

ENGINE_REGISTER(TweenScaleLoop, engine::Component, "TweenScaleLoop")

void TweenScaleLoop::Reflect(engine::FieldsBuilder<TweenScaleLoop>& b) {
  b.Field("scaleAmountAdd", &TweenScaleLoop::scaleAmountAdd).Field("timeMove", &TweenScaleLoop::timeMove);
}

void TweenScaleLoop::OnStart() {
  engine::DOScale(transform(), transform().localScale() + scaleAmountAdd, timeMove)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace game
