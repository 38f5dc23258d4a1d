/*
 * Closes and opens the lock by animation, and turns the end of the unlock into the level-up
 * itself. OnCreate ties the two animation events to OnLock and OnUnlock; Lock and Unlock call
 * these directly when the animator is missing or inactive. A level-up thus runs from Unlock
 * through OnUnlock to the manager's OnLevelUp. safetyRoutine_ holds the countdown that takes the
 * safety screen down.
 */
#include "economy/BattlePassDynamicUILock.h"

#include <string>

#include "core/AudioManager.h"
#include "economy/BattlePassDisplayer.h"
#include "economy/BattlePassManager.h"
#include "engine/ui/PersistentCall.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(BattlePassDynamicUILock, engine::Component, "BattlePassDynamicUILock")
ENGINE_OPERATIONS(BattlePassDynamicUILock, ENGINE_OP(Skip))

void BattlePassDynamicUILock::Reflect(engine::FieldsBuilder<BattlePassDynamicUILock>& b) {
  b.Field("priceText", &BattlePassDynamicUILock::priceText)
      .Field("rectTransform", &BattlePassDynamicUILock::rectTransform)
      .Field("skipButton", &BattlePassDynamicUILock::skipButton)
      .Field("safetyLockScreen", &BattlePassDynamicUILock::safetyLockScreen)
      .Field("animator", &BattlePassDynamicUILock::animator)
      .Field("battlePassDisplayer", &BattlePassDynamicUILock::battlePassDisplayer);
}

void BattlePassDynamicUILock::OnCreate() {
  if (engine::Animator* anim = animator.get()) {
    anim->RegisterEvent("OnLock", [this](const engine::AnimationEvent&) { OnLock(); }, this);
    anim->RegisterEvent("OnUnlock", [this](const engine::AnimationEvent&) { OnUnlock(); }, this);
  }
}

void BattlePassDynamicUILock::Setup(int price) {
  if (engine::TextBase* text = priceText.get()) text->text = std::to_string(price);
}

void BattlePassDynamicUILock::Lock() {
  if (engine::Animator* anim = animator.get(); anim && anim->object().activeInHierarchy()) {
    anim->SetTrigger("lock");
  } else {
    OnLock();  // nothing to play: the lock is closed at once
  }
}

void BattlePassDynamicUILock::Unlock() {
  if (engine::Object* safety = safetyLockScreen.get()) safety->SetActive(true);
  if (object().activeInHierarchy()) {
    // A countdown left from an earlier unlock is stopped first; otherwise it would lower the
    // screen too early for this one.
    if (safetyRoutine_) StopRoutine(safetyRoutine_);
    safetyRoutine_ = StartRoutine(ReleaseSafetyScreen());
  }
  if (engine::Animator* anim = animator.get(); anim && anim->object().activeInHierarchy()) {
    anim->SetTrigger("unlock");
  } else {
    OnUnlock();
  }
}

engine::Routine BattlePassDynamicUILock::ReleaseSafetyScreen() {
  co_await engine::WaitSeconds{kSafetySeconds};
  if (engine::Object* safety = safetyLockScreen.get()) safety->SetActive(false);
}

void BattlePassDynamicUILock::OnLock() {
  if (engine::Object* safety = safetyLockScreen.get()) safety->SetActive(false);
  if (safetyRoutine_) StopRoutine(safetyRoutine_);
  // The handle is emptied so that the next Unlock does not stop a routine that is already gone.
  safetyRoutine_ = {};
}

void BattlePassDynamicUILock::OnUnlock() {
  if (UIController* ui = UIController::Instance.get()) ui->Flash();
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayNewUnitSound();
  // The level-up comes before the highlight and the scroll: OnLevelUp raises the level and
  // refreshes the screen, and the displayer then works on the new state.
  if (BattlePassManager* pass = BattlePassManager::Instance.get()) pass->OnLevelUp();
  if (BattlePassDisplayer* displayer = battlePassDisplayer.get()) {
    displayer->HighlightLastUnlockedStep();
    if (engine::RectTransform* skip = skipButton.get())
      displayer->SnapTo(*skip, {0, BattlePassDisplayer::kSnapOffset, 0}, false);
  }
}

void BattlePassDynamicUILock::Skip() {
  // Payment and the choice of currency belong to the manager; a paid skip comes back here through
  // LevelUp as Unlock.
  if (BattlePassManager* pass = BattlePassManager::Instance.get()) pass->TryUnlockStep();
}

}  // namespace game
