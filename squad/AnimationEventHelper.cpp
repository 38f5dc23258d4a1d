/*
 * Registers the component and binds its one reference, script, so that content can set it.
 */
#include "squad/AnimationEventHelper.h"

namespace game {

ENGINE_REGISTER(AnimationEventHelper, engine::Component, "AnimationEventHelper")

void AnimationEventHelper::Reflect(engine::FieldsBuilder<AnimationEventHelper>& b) {
  b.Field("script", &AnimationEventHelper::script);
}

}  // namespace game
