/*
 * Decides on enabling whether a video may double one entry, then leads each outcome to the point
 * where the popup can close. A refusal goes through NoThanks; an accepted offer enters at
 * SelectRandomRecapElement and ends in DoubleRecapElement. The entries must be in recapElements
 * before the popup is enabled, because OnEnable tests the list. While a highlight roll runs, input
 * is blocked, and rolling_ records that for OnDisable.
 */
#include "economy/LootBoxRecapPopUpManager.h"

#include "core/VibrationManager.h"
#include "economy/BlisterManager.h"
#include "economy/LootBoxesManager.h"
#include "engine/math/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PersistentCall.h"
#include "flow/LevelManager.h"
#include "publisher/MonetizationManager.h"
#include "publisher/RewardedButtonDoubleLootboxReward.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(LootBoxRecapPopUpManager, engine::Component, "LootBoxRecapPopUpManager")
ENGINE_OPERATIONS(LootBoxRecapPopUpManager, ENGINE_OP(NoThanks))

void LootBoxRecapPopUpManager::Reflect(engine::FieldsBuilder<LootBoxRecapPopUpManager>& b) {
  b.Field("rewardedButton", &LootBoxRecapPopUpManager::rewardedButton)
      .Field("noThanksButton", &LootBoxRecapPopUpManager::noThanksButton)
      .Field("endText", &LootBoxRecapPopUpManager::endText);
}

namespace {

void Haptic(void (VibrationManager::*kind)()) {
  if (VibrationManager* haptics = VibrationManager::Instance.get()) (haptics->*kind)();
}

void BlockInput(bool blocked) {
  if (UIController* ui = UIController::Instance.get()) ui->DisplayBlocKRaycast(blocked);
}

}  // namespace

// The offer's two buttons and the end text exclude each other: showing one side hides the other.
void LootBoxRecapPopUpManager::ShowOffer(bool offered) {
  if (RewardedButtonDoubleLootboxReward* video = rewardedButton.get()) {
    video->object().SetActive(offered);
    if (offered) video->EnableButton();
  }
  if (engine::Button* refuse = noThanksButton.get()) {
    refuse->object().SetActive(offered);
    refuse->interactable = offered;
  }
  if (engine::Object* end = endText.get()) end->SetActive(!offered);
}

// The popup does not track which manager opened the pack, so both are told.
void LootBoxRecapPopUpManager::LetPacksClose() {
  if (LootBoxesManager* boxes = LootBoxesManager::instance.get()) boxes->CanClose();
  if (BlisterManager* packs = BlisterManager::Instance.get()) packs->CanClose();
}

void LootBoxRecapPopUpManager::OnEnable() {
  // Nothing to double is no reason to watch a video.
  const bool offered = MonetizationManager::Instance && MonetizationManager::isRewardedAdAvailable() &&
                       LevelManager::GetPlayerPrefCurrentTheme() >= kFirstDoublingWorld &&
                       !recapElements.empty();
  ShowOffer(offered);
  // While an offer is up no timer is started; closing then waits for the refusal or the doubling.
  if (!offered) Invoke("LetPacksClose", kCloseDelay, [this] { LetPacksClose(); });
}

void LootBoxRecapPopUpManager::NoThanks() {
  ShowOffer(false);
  LetPacksClose();
}

// Indexes run from 0 to size - 1, so 4 entries give 0 to 3. The result is null for an empty list.
RecapElementLootBox* LootBoxRecapPopUpManager::DrawEntry() const {
  if (recapElements.empty()) return nullptr;
  const int index = engine::Random::Range(0, static_cast<int>(recapElements.size()));
  return recapElements[static_cast<size_t>(index)].get();
}

// A single entry is doubled at once, since a roll would have nothing to choose between; an empty
// list does nothing.
void LootBoxRecapPopUpManager::SelectRandomRecapElement() {
  for (const auto& ref : recapElements)
    if (RecapElementLootBox* entry = ref.get()) entry->Unfocus();
  if (recapElements.size() > 1)
    StartRoutine(DoubleRandomRecapElement());
  else if (recapElements.size() == 1)
    DoubleRecapElement(recapElements.front().get());
}

// The tween raises rollIndex_ from 0 to 10 over 3.2 seconds, fast at first and slowing towards the
// end. The loop watches it once a frame and moves the highlight when the number has changed, so
// steps passed within one frame count as a single move.
engine::Routine LootBoxRecapPopUpManager::DoubleRandomRecapElement() {
  BlockInput(true);
  doubleTween.Kill();
  rolling_ = true;
  rollIndex_ = 0;
  // Starting level with rollIndex_ keeps entries unlit until the first step is reached.
  int shownIndex = 0;
  doubleTween = engine::Tweens::To([this] { return rollIndex_; }, [this](int v) { rollIndex_ = v; },
                                   kRollSteps, kRollSeconds)
                    .SetEase(engine::Ease::OutQuart)
                    .SetTarget(this);
  engine::Ref<RecapElementLootBox> highlighted;
  while (doubleTween.IsActive()) {
    if (rollIndex_ != shownIndex) {
      shownIndex = rollIndex_;
      if (RecapElementLootBox* last = highlighted.get()) last->Unfocus();
      RecapElementLootBox* drawn = DrawEntry();
      // The highlight never stays on the same entry twice in a row.
      while (drawn && drawn == highlighted.get()) {
        // Each repeated draw waits a frame, so the search for another entry cannot hold up the
        // game. With two entries, about half of the draws repeat.
        co_await engine::NextFrame{};
        drawn = DrawEntry();
      }
      if (drawn) {
        engine::Transform& t = drawn->transform();
        // The scale goes back to 1 first, so a punch starts from the normal size even if an
        // earlier one left the entry enlarged.
        t.SetLocalScale(glm::vec3(1.0f));
        Haptic(&VibrationManager::VibrateMedium);
        engine::DOPunchScale(t, glm::vec3(0.1f), 0.2f, 2, 0.5f);
        drawn->Focus();
      }
      highlighted = drawn;
    }
    co_await engine::NextFrame{};
  }
  rolling_ = false;
  DoubleRecapElement(highlighted.get());
}

void LootBoxRecapPopUpManager::OnDisable() {
  // A roll cut short by the popup going away must not leave the screen blocked.
  if (!rolling_) return;
  rolling_ = false;
  doubleTween.Kill();
  BlockInput(false);
}

void LootBoxRecapPopUpManager::DoubleRecapElement(RecapElementLootBox* lastSelectedRecapElement) {
  if (lastSelectedRecapElement) lastSelectedRecapElement->Unfocus();
  // The roll only animates: the doubled entry is drawn afresh, and the highlight moves to it.
  if (RecapElementLootBox* doubled = DrawEntry()) {
    doubled->Focus();
    doubled->Double();
  }
  Haptic(&VibrationManager::VibrateSuccess);
  if (engine::Button* refuse = noThanksButton.get()) refuse->object().SetActive(false);
  if (engine::Object* end = endText.get()) end->SetActive(true);
  LetPacksClose();
  BlockInput(false);
  // Emptying the list keeps these entries from being doubled again, and no new offer appears until
  // the show has filled it.
  recapElements.clear();
}

}  // namespace game
