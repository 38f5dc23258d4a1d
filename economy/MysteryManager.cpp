/*
 * Works out how far the player is towards the next gift, animates that on the panel, and hands out
 * the item once the unlock control is used. OpenPanel picks the gift index and the target
 * percentage, AnimateGauge plays them and chooses which controls appear, and UnlockMysteryGift
 * relies on the index OpenPanel left behind, so the panel has to be opened first. The index of the
 * last gift won lives in the player preferences and carries progress from one opening to the next.
 * Tween callbacks hold references rather than bare pointers, because the manager, panel or item
 * may disappear while an animation runs.
 */
#include "economy/MysteryManager.h"

#include <memory>
#include <string>
#include <vector>

#include "core/SceneSingleton.h"
#include "core/VibrationManager.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/MysteryItemPannel.h"
#include "engine/kernel/SceneManager.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PersistentCall.h"
#include "flow/LevelManager.h"
#include "publisher/SDKEventManager.h"
#include "shop/ShopItem_Spawnable.h"
#include "shop/ShopManager.h"
#include "ui/UIController.h"
#include "ui/UIPanelName.h"

namespace game {

ENGINE_REGISTER(MysteryManager, engine::Component, "MysteryManager")
ENGINE_OPERATIONS(MysteryManager, ENGINE_OP(UnlockMysteryGift))

namespace {

// These names are the keys that tie CancelInvoke to the matching InvokeRepeating, so both sides
// have to use the same constant.
constexpr const char* kVibrateLight = "VibrateLight";
constexpr const char* kStopVibrations = "StopLoopingVibrations";

}  // namespace

void MysteryManager::Reflect(engine::FieldsBuilder<MysteryManager>& b) {
  b.Field("_mysteryGiftHolder", &MysteryManager::_mysteryGiftHolder);
  b.Field("MysteryItemPannel", &MysteryManager::MysteryItemPannel);
  b.Field("totalStepsToGetGift", &MysteryManager::totalStepsToGetGift);
  b.Field("mysteryAnimationTime", &MysteryManager::mysteryAnimationTime);
}

MysteryManager* MysteryManager::Instance() {
  return FindSceneSingleton(instance_);
}

// Takes the slot only when it is empty or its holder is being destroyed, so a second manager does
// not displace a live one.
void MysteryManager::OnCreate() {
  // The manager sits on its panel, which the frame hides before anything asks for the manager.
  if (!instance_ || instance_->isDestroying()) instance_ = this;
}

// With 5 steps, level index 0 gives 1 % 5 = 1, hence 20; index 4 gives remainder 0, which stands
// for a full gauge, hence 100; index 5 starts again at 20. A step count of zero or less returns
// 100 before the modulo could divide by zero.
float MysteryManager::PercentageForLevel(int levelIndex, int totalSteps) {
  if (totalSteps <= 0) return 100.0f;
  const int r = (levelIndex + 1) % totalSteps;
  return r != 0 ? static_cast<float>(r) / static_cast<float>(totalSteps) * 100.0f : 100.0f;
}

void MysteryManager::DisplayMysteryPanel() {
  OpenPanel(nullptr);
}

void MysteryManager::DisplayMysteryPanel(float openPercentage) {
  OpenPanel(&openPercentage);
}

// A null `givenPercentage` means the value derived from the level is used.
void MysteryManager::OpenPanel(const float* givenPercentage) {
  if (UIController* frame = UIController::Instance.get()) frame->ShowPanel(UIPanelName::MYSTERY, true);
  game::MysteryItemPannel* panel = MysteryItemPannel.get();
  if (panel) panel->ResetButtonScale();
  const int levelIndex = LevelManager::Instance ? LevelManager::Instance->CurrentLevelIndex : 0;
  currentLevel = levelIndex + 1;
  // The stored value is the index of the last gift won. The default of -1 makes the first gift
  // index 0; after that win stores 0, the next opening works with 1.
  currentMysteryGiftIndex = ZqPlayerPrefs::GetInt(LAST_GIFT_INDEX_COUNT, -1) + 1;
  const int totalMysteryGiftCount =
      static_cast<int>(ShopManager::Instance()->NotUnlockedMysteryItem().size());
  // Also taken when the list is empty, since 0 >= 0. The active scene is reloaded and the gauge is
  // not started, so no control pops in.
  if (currentMysteryGiftIndex >= totalMysteryGiftCount) {
    engine::Log::Error("No more Mystery Gift to unlock -> current mystery gift index = " +
                       std::to_string(currentMysteryGiftIndex));
    SDKEventManager::CustomEvent("No More Mystery Gift To Unlock.");
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
    return;
  }
  giftUnlockedPercentage = PercentageForLevel(levelIndex, totalStepsToGetGift);
  if (givenPercentage) {
    engine::Log::Error("TOTAL MYSTERY GIFT " + std::to_string(totalMysteryGiftCount));
    giftUnlockedPercentage = *givenPercentage;
  }
  AnimateGauge();
}

void MysteryManager::AnimateGauge() {
  // The gauge starts one step below its target: with 5 steps, a target of 60 runs from 40 to 60.
  // The division is on integers, so 3 steps give 33. Without a valid step count the whole 100 is
  // one step.
  const int step = totalStepsToGetGift > 0 ? 100 / totalStepsToGetGift : 100;
  const float from = giftUnlockedPercentage - static_cast<float>(step);
  // Getter and setter outlive this function, so they share the running value on the heap.
  auto value = std::make_shared<float>(from);
  engine::Ref<MysteryManager> self(this);
  auto show = [self](float v) {
    if (MysteryManager* manager = self.get())
      if (game::MysteryItemPannel* panel = manager->MysteryItemPannel.get()) {
        panel->SetPercentageText(v);
        panel->SetGiftFillAmount(v / 100.0f);
      }
  };
  // Puts the start value on the panel right away, so that it does not keep showing its previous
  // contents until the tween's first update.
  show(from);
  engine::Tweens::To([value] { return *value; },
                     [value, show](float v) {
                       *value = v;
                       show(v);
                     },
                     giftUnlockedPercentage, mysteryAnimationTime)
      .SetEase(engine::Ease::InOutSine)
      .SetTarget(&object())
      .OnComplete([self] {
        MysteryManager* manager = self.get();
        if (manager == nullptr) return;
        game::MysteryItemPannel* panel = manager->MysteryItemPannel.get();
        if (panel == nullptr) return;
        // Only a full gauge offers the unlock control; below that the player can just move on.
        if (manager->giftUnlockedPercentage >= 100.0f) {
          panel->DisplayUnlockButtons();
        } else {
          panel->DisplayContinueButton();
        }
      });
  // The pulses last as long as the gauge moves.
  LaunchLoopingVibrations(mysteryAnimationTime, 0.2f);
}

ShopItem_Spawnable* MysteryManager::GiftBeingEarned() const {
  // Indexes the items still locked by the count of gifts already won, so each win skips one: kept as it is,
  // nothing reaches the panel yet.
  const std::vector<ShopItem_Spawnable*> locked = ShopManager::Instance()->NotUnlockedMysteryItem();
  if (currentMysteryGiftIndex < 0 || currentMysteryGiftIndex >= static_cast<int>(locked.size()))
    return nullptr;
  return locked[static_cast<size_t>(currentMysteryGiftIndex)];
}

void MysteryManager::UnlockMysteryGift() {
  engine::Log::Error("UNLOCKING MYSTERY GIFT");
  if (ShopManager::Instance()->NotUnlockedMysteryItem().empty()) {
    engine::Log::Error("NO MYSTERY GIFT IN MYSTERY GIFT ARRAY");
    return;
  }
  ShopItem_Spawnable* gift = GiftBeingEarned();
  if (gift == nullptr) {
    engine::Log::Error("No more Mystery Gift to unlock -> current mystery gift index = " +
                       std::to_string(currentMysteryGiftIndex));
    return;
  }
  // The reveal happens after the opening animation, so the item is held by reference and checked
  // again there.
  engine::Ref<ShopItem_Spawnable> won(gift);
  // 0.2 s matches the length of the gift's shake.
  LaunchLoopingVibrations(0.2f, 0.04f);
  if (game::MysteryItemPannel* panel = MysteryItemPannel.get()) {
    engine::Ref<MysteryManager> self(this);
    panel->PlayMysteryGiftUnlockSequence([self, won] {
      MysteryManager* manager = self.get();
      ShopItem_Spawnable* item = won.get();
      if (manager == nullptr || item == nullptr) return;
      manager->RevealGift(*item);
      if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSuccess();
    });
  } else {
    RevealGift(*gift);
  }
  // Saved as soon as the sequence has been started, without waiting for the reveal. The early
  // returns above leave the stored index untouched.
  ZqPlayerPrefs::SetInt(LAST_GIFT_INDEX_COUNT, currentMysteryGiftIndex);
}

// The item is unlocked, selected and equipped before the stand is looked at, so a missing stand or
// model costs only the display. Earlier children of the stand are destroyed to make room for the
// new model.
void MysteryManager::RevealGift(ShopItem_Spawnable& gift) {
  gift.Unlock();
  gift.Select();
  gift.TryEquip();
  engine::Object* stand = _mysteryGiftHolder.get();
  engine::Object* model = gift.ObjectToSpawn();
  if (stand == nullptr || model == nullptr) return;
  for (engine::Object* shown : stand->children()) engine::Destroy(shown);
  engine::Instantiate(*model, stand->transform().position(), stand->transform().rotation(), stand);
}

// Cancelling first keeps a second launch from adding another repeating pulse beside the running
// one. `frequency` is the interval in seconds between pulses, so a smaller value vibrates faster.
void MysteryManager::LaunchLoopingVibrations(float duration, float frequency) {
  CancelInvoke(kVibrateLight);
  InvokeRepeating(kVibrateLight, 0.0f, frequency, [this] { VibrateLight(); });
  Invoke(kStopVibrations, duration, [this] { StopLoopingVibrations(); });
}

void MysteryManager::StopLoopingVibrations() {
  CancelInvoke(kVibrateLight);
}

void MysteryManager::VibrateLight() {
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateLight();
}

}  // namespace game
