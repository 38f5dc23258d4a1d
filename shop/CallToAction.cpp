/*
 * Gives the offer popups their common life cycle. OnCreate wires the buttons and takes the closed
 * state, OnEnable opens the popup, and Close animates it away until FinishClose deactivates the
 * object, so that the next activation opens it again. The buttons call the virtual Action, Close
 * and CloseButton, which lets a kind's overrides run. Open and Close both kill the tweens still
 * running on the panel and the background, so either can interrupt the other.
 */
#include "shop/CallToAction.h"

#include "core/AudioManager.h"
#include "core/VibrationManager.h"
#include "core/ZqPlayerPrefs.h"
#include "engine/kernel/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "flow/MainMenuManager.h"

namespace game {

ENGINE_REGISTER(CallToAction, engine::Component, "CallToAction")
ENGINE_OPERATIONS(CallToAction, ENGINE_OP(Action), ENGINE_OP(Close), ENGINE_OP(CloseButton))

void CallToAction::Reflect(engine::FieldsBuilder<CallToAction>& b) {
  b.Field("ctaType", &CallToAction::ctaType)
      .Field("CTA_closeButton", &CallToAction::CTA_closeButton)
      .Field("CTA_background", &CallToAction::CTA_background)
      .Field("CTA_Call", &CallToAction::CTA_Call)
      .Field("CTA_Panel", &CallToAction::CTA_Panel)
      .Field("debug", &CallToAction::debug);
}

namespace {

// Gives null for a missing button as well as for a button without an image, so callers need a
// single check.
engine::Image* BackgroundImage(const engine::Ref<engine::Button>& background) {
  engine::Button* button = background.get();
  return button ? button->GetComponent<engine::Image>() : nullptr;
}

void PlayPanelSound(bool open) {
  if (AudioManager* audio = AudioManager::Instance.get()) {
    if (open)
      audio->PlayPanelOpenSound();
    else
      audio->PlayPanelClosedSound();
  }
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateMedium();
}

}  // namespace

void CallToAction::OnCreate() {
  if (engine::Button* button = CTA_closeButton.get()) button->onClick.Add([this] { CloseButton(); }, this);
  if (engine::Button* button = CTA_background.get()) button->onClick.Add([this] { Close(); }, this);
  if (engine::Button* button = CTA_Call.get()) button->onClick.Add([this] { Action(); }, this);
  TakeClosedState();
}

void CallToAction::OnEnable() {
  ht = true;
  Open();
}

void CallToAction::OnDisable() {
  ht = false;
}

void CallToAction::OnStart() {
  // The popups' own set-up is kept for players who own none of the three premium units.
  if (ZqPlayerPrefs::GetInt("PaladinsAmount", 0) == 0 && ZqPlayerPrefs::GetInt("FutureSoldiersAmount", 0) == 0 &&
      ZqPlayerPrefs::GetInt("SkyBeamOperatorsAmount", 0) == 0)
    Initialize();
}

void CallToAction::TakeClosedState() {
  if (engine::Object* panel = CTA_Panel.get()) panel->transform().SetLocalScale(glm::vec3(0.0f));
  if (engine::Image* image = BackgroundImage(CTA_background)) image->SetAlpha(0.0f);
}

void CallToAction::Open() {
  PlayPanelSound(true);
  engine::Image* image = BackgroundImage(CTA_background);
  if (image != nullptr) {
    // This also ends a close still fading, which would otherwise hide the popup just opened.
    engine::Tweens::Kill(image);
    image->SetAlpha(0.0f);
  }
  // The pulse loops without end, so the previous sequence must stop before another starts on the
  // same button.
  buttonSequence.Kill();
  if (engine::Object* panel = CTA_Panel.get()) {
    engine::Tweens::Kill(panel);
    panel->transform().SetLocalScale(glm::vec3(0.0f));
    engine::DOScale(panel->transform(), 1.0f, kGrowSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
  }
  if (image != nullptr) engine::DOFade(*image, kBackgroundAlpha, kGrowSeconds);
  if (engine::Button* call = CTA_Call.get()) {
    buttonSequence = engine::Tweens::NewSequence();
    buttonSequence.Append(engine::DOPunchScale(call->transform(), glm::vec3(kCallPunch), kGrowSeconds, 3, 0.2f))
        .AppendInterval(kCallPause)
        .SetLoops(-1)
        .SetUpdate(true)
        .SetTarget(&call->object());
  }
}

void CallToAction::Close() {
  // NoAdsCallToAction::Open sets the time scale to 0. It is restored before the closing tweens are
  // made, since these do not carry the SetUpdate(true) that the growth in Open has.
  engine::Time::SetTimeScale(1.0f);
  PlayPanelSound(false);
  if (engine::Object* panel = CTA_Panel.get()) {
    engine::Tweens::Kill(panel);
    engine::DOScale(panel->transform(), 0.0f, kGrowSeconds).SetEase(engine::Ease::InBack);
  }
  if (engine::Image* image = BackgroundImage(CTA_background)) {
    // A repeated Close replaces the pending fade, so FinishClose runs at the end of the last one.
    engine::Tweens::Kill(image);
    engine::DOFade(*image, 0.0f, kGrowSeconds).OnComplete([this] { FinishClose(); });
  } else {
    // With no image to fade there is no completion to wait for, so the popup is hidden at once.
    FinishClose();
  }
}

void CallToAction::FinishClose() {
  // Deactivated first, so the menu's checks find this popup already hidden.
  object().SetActive(false);
  // The checks belong to the menu; a popup closed elsewhere has none to run.
  if (MainMenuManager* menu = MainMenuManager::Instance.get()) menu->CheckForTuto();
}

}  // namespace game
