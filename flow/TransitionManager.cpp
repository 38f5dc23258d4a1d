/*
 * Covers and uncovers the screen with one tween sequence shared by Open and Close, and wraps scene
 * loads in that pair. LoadScene starts a routine that closes, saves the season pass, waits out the
 * closing time, switches scene, polls until the new one is active and then opens. Both directions
 * go through StartSequence, which ends a running sequence first, so the latest call takes over.
 * The routine can span the change of scene because OnCreate keeps the overlay's object across
 * loads.
 */
#include "flow/TransitionManager.h"

#include "economy/BattlePassManager.h"

#include "engine/kernel/SceneManager.h"
#include "engine/kernel/World.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/RectTransform.h"

namespace game {

ENGINE_REGISTER(TransitionManager, engine::Component, "TransitionManager")
ENGINE_OPERATIONS(TransitionManager, ENGINE_OP(LoadScene), ENGINE_OP(Open), ENGINE_OP(Close))

void TransitionManager::Reflect(engine::FieldsBuilder<TransitionManager>& b) {
  b.Field("mask", &TransitionManager::mask)
      .Field("cutoutMaskUI", &TransitionManager::cutoutMaskUI)
      .Field("loadingText", &TransitionManager::loadingText)
      .Field("logo", &TransitionManager::logo)
      .Field("openingSprite", &TransitionManager::openingSprite)
      .Field("closingSprite", &TransitionManager::closingSprite)
      .Field("background", &TransitionManager::background)
      .Field("backgroundColor", &TransitionManager::backgroundColor)
      .Field("backgroundBugFix", &TransitionManager::backgroundBugFix)
      .Field("transitionTime", &TransitionManager::transitionTime)
      .Field("ease", &TransitionManager::ease)
      .Field("openingCurve", &TransitionManager::openingCurve)
      .Field("openingFadeCurve", &TransitionManager::openingFadeCurve)
      .Field("closingCurve", &TransitionManager::closingCurve)
      .Field("closingFadeCurve", &TransitionManager::closingFadeCurve);
}

namespace {

void SetShown(engine::Image* image, bool shown) {
  if (image) image->object().SetActive(shown);
}

// Works on a copy, so the configured backgroundColor keeps its own alpha.
glm::vec4 WithAlpha(glm::vec4 colour, float alpha) {
  colour.a = alpha;
  return colour;
}

}  // namespace

void TransitionManager::OnCreate() {
  SetShown(logo.get(), false);
  PaintBackgroundColor();
  if (Instance.get() == nullptr) {
    Instance = this;
    engine::KeepAcrossLoads(&object());
  } else if (Instance.get() != this) {
    engine::Destroy(&object());
  }
  Open();
}

void TransitionManager::OnDestroy() {
  // A surplus copy is destroyed as well, and must not clear the handle to the overlay that stays.
  if (Instance.get() == this) Instance = nullptr;
}

void TransitionManager::PaintBackgroundColor() {
  for (engine::Image* image : {mask.get(), logo.get(), background.get()})
    if (image) image->color = backgroundColor;
}

void TransitionManager::StartSequence() {
  // Ending the old sequence first keeps two sequences from driving the same mask and images
  // against each other.
  if (transitionSequence.IsActive()) transitionSequence.Kill(true);
  transitionSequence = engine::Tweens::NewSequence();
  transitionSequence.SetUpdate(true).SetTarget(this);
  if (CutoutMaskUI* cutout = cutoutMaskUI.get()) cutout->SetEnabled(true);
}

void TransitionManager::Close() {
  StartSequence();
  // A finished Open leaves the mask disabled, so it has to be enabled again before it can shrink.
  if (engine::Image* m = mask.get()) m->SetEnabled(true);
  if (engine::Image* l = logo.get()) {
    l->color = WithAlpha(backgroundColor, 0.0f);
    transitionSequence.Append(engine::DOFade(*l, 1.0f, transitionTime).SetEase(closingFadeCurve));
  }
  // Inserting at 0 runs the fade and the resize alongside the logo's fade instead of after it.
  if (engine::Image* b = background.get())
    transitionSequence.Insert(0, engine::DOFade(*b, 1.0f, transitionTime).SetEase(closingFadeCurve));
  if (engine::Image* m = mask.get()) {
    if (auto* rect = m->rectTransform())
      transitionSequence.Insert(
          0, engine::DOSizeDelta(*rect, kClosedSize, transitionTime).SetEase(closingCurve));
  }
}

void TransitionManager::Open() {
  StartSequence();
  // The logo starts opaque here and transparent in Close, so each fade has its full way to go.
  if (engine::Image* l = logo.get()) l->color = WithAlpha(backgroundColor, 1.0f);
  if (engine::Image* m = mask.get()) {
    if (auto* rect = m->rectTransform())
      transitionSequence.Append(engine::DOSizeDelta(*rect, kOpenSize, transitionTime).SetEase(openingCurve));
  }
  if (engine::Image* b = background.get())
    transitionSequence.Insert(0, engine::DOFade(*b, 0.0f, transitionTime).SetEase(openingFadeCurve));
  if (engine::Image* l = logo.get())
    transitionSequence.Insert(0, engine::DOFade(*l, 0.0f, transitionTime).SetEase(openingFadeCurve));
  // The callback holds a handle rather than a raw pointer, and does nothing if the overlay is gone
  // by the time the tween completes.
  engine::Ref<TransitionManager> self(this);
  transitionSequence.OnComplete([self] {
    TransitionManager* overlay = self.get();
    if (overlay == nullptr) return;
    if (engine::Image* m = overlay->mask.get()) m->SetEnabled(false);
    if (CutoutMaskUI* cutout = overlay->cutoutMaskUI.get()) cutout->SetEnabled(false);
  });
}

void TransitionManager::LoadScene(int sceneIndex) {
  // Set before the routine starts, so isLoading is true as soon as this call returns.
  loading_ = true;
  StartRoutine(LoadSceneRoutine(sceneIndex));
}

engine::Routine TransitionManager::LoadSceneRoutine(int sceneIndex) {
  Close();
  // The next scene's season-pass manager starts from this file.
  if (BattlePassManager* pass = BattlePassManager::Instance.get()) pass->SaveBP();
  // The same length as the closing tweens, so at normal game speed the old scene is covered before
  // it is replaced.
  co_await engine::WaitSeconds{transitionTime};

  SetShown(backgroundBugFix.get(), true);
  // Replaces whatever alpha the fades had reached with the overlay's own colour, opaque by
  // default.
  PaintBackgroundColor();
  engine::SceneManager::LoadScene(sceneIndex);
  if (engine::TextBase* text = loadingText.get()) text->object().SetActive(true);

  while (engine::SceneManager::GetActiveScene().buildIndex() != sceneIndex) co_await engine::NextFrame{};
  if (engine::TextBase* text = loadingText.get()) text->object().SetActive(false);
  PaintBackgroundColor();
  // Off just for the settling wait; Open turns it on again through StartSequence.
  if (CutoutMaskUI* cutout = cutoutMaskUI.get()) cutout->SetEnabled(false);
  co_await engine::WaitSeconds{kSettleSeconds};

  SetShown(backgroundBugFix.get(), false);
  // Cleared before Open, so a new scene change can be told apart from the opening animation.
  loading_ = false;
  Open();
}

}  // namespace game
