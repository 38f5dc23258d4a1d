/*
 * Drives the look of the gift panel on behalf of its caller: it writes the gauge, brings the
 * controls in and plays the opening of the gift. The controls are hidden by scale alone, so
 * ResetButtonScale has to run before a Display method for the pop to be visible. Each widget is
 * looked up through its reference at the time of use, and an unset one skips its own part.
 */
#include "economy/MysteryItemPannel.h"

#include <cmath>
#include <cstdio>

#include "engine/media/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/TextBase.h"
#include "ui/UIController.h"
#include "ui/UIPanelName.h"

namespace game {

ENGINE_REGISTER(MysteryItemPannel, engine::Component, "MysteryItemPannel")
ENGINE_OPERATIONS(MysteryItemPannel, ENGINE_OP(Hide))

namespace {

constexpr float kPopSeconds = 0.3f;

// Tweens on the control's object are killed before the new one starts, because the no-thanks
// control can be popped by both Display methods. OutBack overshoots full size a little before
// settling on it.
void Pop(engine::Button* control, float seconds) {
  if (control == nullptr) return;
  engine::Transform& t = control->transform();
  engine::Tweens::Kill(&control->object());
  engine::DOScale(t, 1.0f, seconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

}  // namespace

void MysteryItemPannel::Reflect(engine::FieldsBuilder<MysteryItemPannel>& b) {
  b.Field("_continueButton", &MysteryItemPannel::_continueButton);
  b.Field("_unlockMysteryUnlockableButton", &MysteryItemPannel::_unlockMysteryUnlockableButton);
  b.Field("_noThanksButton", &MysteryItemPannel::_noThanksButton);
  b.Field("_mysteryItemPercentage", &MysteryItemPannel::_mysteryItemPercentage);
  b.Field("_mysteryImage", &MysteryItemPannel::_mysteryImage);
  b.Field("_previewImage", &MysteryItemPannel::_previewImage);
  b.Field("_mysteryFillingImage", &MysteryItemPannel::_mysteryFillingImage);
  b.Field("_confettiParticles", &MysteryItemPannel::_confettiParticles);
}

void MysteryItemPannel::ResetButtonScale() {
  for (engine::Button* control : {ContinueButton(), UnlockMysteryUnlockableButton(), NoThanksButton()})
    if (control) control->transform().SetLocalScale(glm::vec3(0.0f));
}

// Rounds to a whole number for display only: 33.33 is shown as "33%", while the gauge gets its own
// unrounded value.
void MysteryItemPannel::SetPercentageText(float percentage) {
  if (engine::TextBase* text = MysteryItemPercentage()) {
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.0f%%", static_cast<double>(percentage));
    text->text = shown;
  }
}

// `fill` is a fraction, so a caller holding a percentage divides it by 100 first.
void MysteryItemPannel::SetGiftFillAmount(float fill) {
  if (engine::Image* gauge = MysteryFillingImage()) gauge->SetFillAmount(fill);
}

void MysteryItemPannel::DisplayUnlockButtons() {
  Pop(UnlockMysteryUnlockableButton(), kPopSeconds);
  Pop(NoThanksButton(), kPopSeconds);
  if (engine::TextBase* text = MysteryItemPercentage()) text->object().SetActive(false);
}

void MysteryItemPannel::DisplayContinueButton() {
  Pop(ContinueButton(), kPopSeconds);
  Pop(NoThanksButton(), 0.2f);
}

// `reveal` must hold a callable, since it is invoked untested. Without a gift image there is
// nothing to animate, so it runs at once and the continue control follows directly.
void MysteryItemPannel::PlayMysteryGiftUnlockSequence(std::function<void()> reveal) {
  engine::Image* gift = MysteryImage();
  if (gift == nullptr) {
    reveal();
    DisplayContinueButton();
    return;
  }
  engine::Transform& t = gift->transform();
  // The shake is relative to this resting position. Ten yoyo loops of 0.02 s take 0.2 s, and the
  // even count ends the gift back where it began; squash and recovery add 0.6 s.
  const glm::vec3 at = t.localPosition();
  engine::Ref<MysteryItemPannel> self(this);
  engine::Sequence open = engine::Tweens::NewSequence();
  open.Append(engine::DOLocalMoveX(t, at.x - 10.0f, 0.02f).SetLoops(10, engine::LoopType::Yoyo))
      .Join(engine::DOLocalMoveY(t, at.y + 10.0f, 0.02f).SetLoops(10, engine::LoopType::Yoyo))
      .Append(engine::DOScale(t, glm::vec3(0.5f, 1.25f, 1.0f), 0.5f).SetEase(engine::Ease::OutSine))
      .Append(engine::DOScale(t, 1.0f, 0.1f))
      .OnComplete([self, reveal = std::move(reveal)] {
        MysteryItemPannel* panel = self.get();
        // The panel may be gone by the time the sequence ends; then `reveal` is not run either.
        if (panel == nullptr) return;
        if (engine::Image* preview = panel->PreviewImage()) preview->object().SetActive(true);
        if (engine::ParticleSystem* confetti = panel->_confettiParticles.get()) confetti->Play();
        reveal();
        panel->DisplayContinueButton();
      })
      .SetUpdate(true);
}

// Closing goes through the frame when there is one; otherwise the object simply deactivates
// itself.
void MysteryItemPannel::Hide() {
  if (UIController* frame = UIController::Instance.get()) {
    frame->HidePanel(UIPanelName::MYSTERY);
  } else {
    object().SetActive(false);
  }
}

}  // namespace game
