/*
 * Fills the popup that announces a prestige level and runs it from opening to grant. Setup writes
 * the two enemy colours and the reward entry, Open and Close hand the parts to
 * RewardPopupAnimation, and Collect closes the popup before it asks the PrestigeManager to grant.
 * OnCreate has to come before the first Open, because it saves the background alpha that the
 * opening fades back to.
 */
#include "economy/PrestigeRewardPopup.h"

#include <algorithm>

#include "economy/PrestigeManager.h"
#include "economy/RecapElementLootBox.h"
#include "economy/RewardPopupAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PersistentCall.h"

namespace game {

ENGINE_REGISTER(PrestigeRewardPopup, engine::Component, "PrestigeRewardPopup")
ENGINE_OPERATIONS(PrestigeRewardPopup, ENGINE_OP(Collect))

void PrestigeRewardPopup::Reflect(engine::FieldsBuilder<PrestigeRewardPopup>& b) {
  b.Field("validationButton", &PrestigeRewardPopup::validationButton);
  b.Field("background", &PrestigeRewardPopup::background);
  b.Field("mainFrame", &PrestigeRewardPopup::mainFrame);
  b.Field("beforeEnemy", &PrestigeRewardPopup::beforeEnemy);
  b.Field("afterEnemy", &PrestigeRewardPopup::afterEnemy);
  b.Field("recapItemInstance", &PrestigeRewardPopup::recapItemInstance);
}

void PrestigeRewardPopup::OnCreate() {
  if (engine::Image* dim = background.get()) {
    originalBackgroundColor = dim->color;
    // Opening starts the background at alpha 0 and closing fades it to 0 again, so the target has
    // to be read here, before either has changed it.
    originalFade = dim->alpha();
  }
}

void PrestigeRewardPopup::Setup(const PrestigeManager& prestige) {
  const auto& levels = prestige.prestigeData->prestiges;
  // At index 3 the old colour comes from level 2. At index 0 the clamp keeps the lookup at level 0
  // instead of -1.
  const int previous = std::max(0, prestige.currentPrestigeIndex - 1);
  if (engine::Image* before = beforeEnemy.get())
    before->color = levels[static_cast<size_t>(previous)].enemyColor;
  if (engine::Image* after = afterEnemy.get()) after->color = prestige.currentPrestige.enemyColor;
  const auto& reward = prestige.currentPrestige.reward;
  // A reward of any type but Gold is shown as gems, in both name and banner.
  const bool soft = reward.type == PrestigeData::PrestigeRewardType::Gold;
  if (RecapElementLootBox* entry = recapItemInstance.get())
    entry->InitCurrency(reward.rewardSprite, soft ? "Gold" : "Gems", reward.amount, soft);
}

void PrestigeRewardPopup::Open() {
  collected_ = false;
  RewardPopupAnimation::Open(object(), background.get(), originalFade, mainFrame.get(),
                             validationButton.get());
}

void PrestigeRewardPopup::Close() {
  RewardPopupAnimation::Close(object(), background.get(), mainFrame.get(), validationButton.get());
}

void PrestigeRewardPopup::Collect() {
  // The control stays on screen while the popup closes: a second press must not grant the reward again.
  if (collected_) return;
  collected_ = true;
  Close();
  if (PrestigeManager* manager = PrestigeManager::Instance.get()) manager->CollectReward();
}

}  // namespace game
