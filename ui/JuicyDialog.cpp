/*
 * Plays a dialog's entrance whenever the object is enabled and its exit when Close is called.
 * Backdrop and content are both optional and are animated by separate tweens of equal length. The
 * exit deactivates the object once the content has shrunk, so enabling it again replays the
 * entrance.
 */
#include "ui/JuicyDialog.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"

namespace game {

ENGINE_REGISTER(JuicyDialog, engine::Component, "JuicyDialog")

void JuicyDialog::Reflect(engine::FieldsBuilder<JuicyDialog>& b) {
  b.Field("background", &JuicyDialog::background)
      .Field("content", &JuicyDialog::content)
      .Field("ignoreFade", &JuicyDialog::ignoreFade)
      .Field("transitionTime", &JuicyDialog::transitionTime);
}

void JuicyDialog::OnEnable() {
  if (engine::Image* backdrop = background.get())
    engine::DOFade(*backdrop, ignoreFade ? 1.0f : kBackdropAlpha, transitionTime)
        .SetEase(engine::Ease::InOutSine);
  if (engine::Object* shown = content.get()) {
    // Close leaves the content at zero scale, but other ways of hiding the dialog do not, so each
    // entrance starts from zero explicitly.
    shown->transform().SetLocalScale(glm::vec3(0));
    engine::DOScale(shown->transform(), 1.0f, transitionTime).SetEase(engine::Ease::OutBack);
  }
}

void JuicyDialog::Close() {
  if (engine::Image* backdrop = background.get())
    engine::DOFade(*backdrop, ignoreFade ? 1.0f : 0.0f, transitionTime).SetEase(engine::Ease::InOutSine);
  engine::Object* shown = content.get();
  // With no content there is no tween to wait for, so the dialog goes inactive at once and the
  // fade is not seen.
  if (shown == nullptr) return object().SetActive(false);
  engine::Ref<JuicyDialog> self(this);
  engine::DOScale(shown->transform(), 0.0f, transitionTime).SetEase(engine::Ease::OutExpo).OnComplete([self] {
    if (JuicyDialog* dialog = self.get()) dialog->object().SetActive(false);
  });
}

}  // namespace game
