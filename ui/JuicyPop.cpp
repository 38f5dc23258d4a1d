/*
 * Records the element's scale once at creation and grows it from zero back to that scale on every
 * enable.
 */
#include "ui/JuicyPop.h"

#include "engine/tween/TransformTweens.h"

namespace game {

ENGINE_REGISTER(JuicyPop, engine::Component, "JuicyPop")

void JuicyPop::Reflect(engine::FieldsBuilder<JuicyPop>& b) {
  b.Field("ease", &JuicyPop::ease).Field("transitionTime", &JuicyPop::transitionTime);
}

// Must run before the first OnEnable, which zeroes the scale; read afterwards, the recorded size
// would be zero.
void JuicyPop::OnCreate() {
  originalScale = transform().localScale();
}

void JuicyPop::OnEnable() {
  transform().SetLocalScale(glm::vec3(0));
  engine::DOScale(transform(), originalScale, transitionTime).SetEase(ease);
}

}  // namespace game
