/*
 * Runs a chain of tweens on a floating text: it grows from nothing while moving to height 3, then
 * fades, and its object is destroyed at the end.
 */
#include "squad/Feedback_Effect.h"

#include "engine/kernel/World.h"
#include "engine/math/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/TextBase.h"

namespace game {

ENGINE_REGISTER(Feedback_Effect, engine::Component, "Feedback_Effect")

void Feedback_Effect::Reflect(engine::FieldsBuilder<Feedback_Effect>& b) {
  b.Field("text", &Feedback_Effect::text);
}

void Feedback_Effect::PlayEffect() {
  transform().SetLocalScale(glm::vec3(0.0f));
  engine::DOScale(transform(), 1.0f, 0.3f);
  // The move outlasts the 0.3 s growth, so the fade starts at full size. The callbacks hold a
  // handle, because the object may be gone before they run.
  engine::DOMoveY(transform(), 3.0f, 0.4f).OnComplete([self = engine::Ref<Feedback_Effect>(this)] {
    Feedback_Effect* effect = self.get();
    if (!effect) return;
    engine::TextBase* label = effect->text.get();
    auto remove = [self] {
      if (Feedback_Effect* shown = self.get()) engine::Destroy(&shown->object());
    };
    // With no label there is no fade to wait for, so the object goes at once.
    if (!label) return remove();
    engine::DOFade(*label, 0.0f, 0.3f).SetDelay(engine::Random::Range(0.2f, 0.3f)).OnComplete(remove);
  });
}

}  // namespace game
