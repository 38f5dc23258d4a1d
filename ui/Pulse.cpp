/*
 * Runs one endless scale sequence between enable and disable.
 */
#include "ui/Pulse.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
namespace game {

ENGINE_REGISTER(Pulse, engine::Component, "Pulse")

void Pulse::OnEnable() {
  // One round lasts 1.6 seconds: three steps of 0.1, then a slow 1.3 second return that serves as
  // the rest.
  mySequence = engine::Tweens::NewSequence()
                   .Append(engine::DOScale(transform(), 1.1f, 0.1f))
                   .Append(engine::DOScale(transform(), 1.0f, 0.1f))
                   .Append(engine::DOScale(transform(), 1.1f, 0.1f))
                   .Append(engine::DOScale(transform(), 1.0f, 1.3f))
                   .SetLoops(-1, engine::LoopType::Restart);
}

void Pulse::OnDisable() {
  // Kill comes first, so that the endless sequence cannot write the scale again after the reset.
  mySequence.Kill();
  transform().SetLocalScale(glm::vec3(1.0f));
}

}  // namespace game
