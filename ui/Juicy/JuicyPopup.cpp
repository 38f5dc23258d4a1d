/*
 * Drives a popup's opening and closing as tween sequences over two optional parts, a backdrop and
 * a window. Open and Close share one sequence handle, and each kills what is still playing there
 * before building its own. Open activates the object first and then animates it; Close animates
 * first and deactivates at the end. OpenOn and CloseOn let callers treat popups with and without
 * this component alike.
 */
#include "ui/Juicy/JuicyPopup.h"

#include "core/VibrationManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"

namespace game::Juicy {

ENGINE_REGISTER(JuicyPopup, engine::Component, "Juicy.JuicyPopup")

void JuicyPopup::Reflect(engine::FieldsBuilder<JuicyPopup>& b) {
  b.Field("isDismissable", &JuicyPopup::isDismissable)
      .Field("backgroundOpacity", &JuicyPopup::backgroundOpacity)
      .Field("background", &JuicyPopup::background)
      .Field("backgroundButton", &JuicyPopup::backgroundButton)
      .Field("closeButton", &JuicyPopup::closeButton)
      .Field("dialogWindow", &JuicyPopup::dialogWindow)
      .Field("source", &JuicyPopup::source);
}

bool JuicyPopup::UnderPurchaseValidation() const {
  // Compares the direct parent only; a deeper ancestor of that name does not count, and an object
  // without a parent answers false.
  const engine::Object* parent = object().parent();
  return parent && parent->name() == kPurchaseValidationSystem;
}

void JuicyPopup::PlaySound(float pitch) {
  if (engine::AudioSource* sound = source.get()) {
    sound->pitch = pitch;
    sound->Play();
  }
}

void JuicyPopup::Open() {
  // The small-video slot is not part of this build; the confirmation's popup has nothing to hide.
  static_cast<void>(UnderPurchaseValidation());
  // Killed without completing, so a close under way never deactivates the popup it no longer owns.
  if (sequence.IsPlaying()) sequence.Kill();
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSuccess();
  // A popup that may not be dismissed keeps its backdrop button, but that button no longer reacts,
  // while the close button disappears altogether.
  if (engine::Button* button = backgroundButton.get()) button->interactable = isDismissable;
  if (engine::Button* button = closeButton.get()) button->object().SetActive(isDismissable);

  engine::Image* backdrop = background.get();
  engine::Object* window = dialogWindow.get();
  // The start values are set before the object becomes active, so the popup does not appear at its
  // old size and opacity first.
  if (backdrop) backdrop->SetAlpha(0);
  if (window) window->transform().SetLocalScale(glm::vec3(0));

  object().SetActive(true);
  PlaySound(kOpenPitch);
  if (backdrop) backdrop->object().SetActive(true);

  sequence = engine::Tweens::NewSequence();
  if (backdrop) sequence.Append(engine::DOFade(*backdrop, backgroundOpacity, kTransitionTime));
  // Inserting at 0 runs the scale alongside the fade instead of after it, so opening takes 0.3 s,
  // not 0.6 s.
  if (window)
    sequence.Insert(
        0, engine::DOScale(window->transform(), 1.0f, kTransitionTime).SetEase(engine::Ease::OutBack));
}

void JuicyPopup::Close() {
  static_cast<void>(UnderPurchaseValidation());
  if (sequence.IsPlaying()) sequence.Kill();
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateMedium();

  engine::Image* backdrop = background.get();
  engine::Object* window = dialogWindow.get();
  if (backdrop) backdrop->object().SetActive(true);
  PlaySound(kClosePitch);

  // Nothing is reset here, so closing a half-opened popup continues from the alpha and scale it
  // had reached.
  sequence = engine::Tweens::NewSequence();
  if (backdrop) sequence.Append(engine::DOFade(*backdrop, 0.0f, kTransitionTime));
  // The popup may be destroyed before the animation ends, so the callback goes through a handle
  // and checks it.
  engine::Ref<JuicyPopup> self(this);
  auto deactivate = [self] {
    if (JuicyPopup* popup = self.get()) popup->object().SetActive(false);
  };
  // Deactivation hangs on the window's tween. Without a window, an interval stands in for it,
  // appended after any fade: 0.3 s with no backdrop, 0.6 s with one.
  if (window)
    sequence.Insert(0, engine::DOScale(window->transform(), 0.0f, kTransitionTime)
                           .SetEase(engine::Ease::InBack)
                           .OnComplete(deactivate));
  else
    sequence.AppendInterval(kTransitionTime).AppendCallback(deactivate);
}

void JuicyPopup::OpenOn(engine::Object& popup) {
  if (auto* animation = popup.GetComponent<JuicyPopup>())
    animation->Open();
  else
    popup.SetActive(true);
}

void JuicyPopup::CloseOn(engine::Object& popup) {
  if (auto* animation = popup.GetComponent<JuicyPopup>())
    animation->Close();
  else
    popup.SetActive(false);
}

}  // namespace game::Juicy
