/*
 * Slides the object to kEndX in 1.1 seconds, waits 2 and starts over from its first position, a
 * round of 3.1 seconds without end.
 */
#include "ui/ShineEffect.h"

#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
namespace game {

ENGINE_REGISTER(ShineEffect, engine::Component, "ShineEffect")

void ShineEffect::OnStart() {
  auto* rect = GetComponent<engine::RectTransform>();
  if (rect == nullptr) return;
  engine::Tweens::NewSequence()
      .Append(engine::DOAnchorPosX(*rect, kEndX, 1.1f))
      .AppendInterval(2.0f)
      .SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace game
