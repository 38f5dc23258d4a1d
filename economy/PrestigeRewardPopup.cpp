#include "economy/PrestigeRewardPopup.h"

#include <algorithm>

#include "economy/PrestigeManager.h"
#include "economy/RecapElementLootBox.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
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
    originalFade = dim->alpha();
  }
}

void PrestigeRewardPopup::Setup(const PrestigeManager& prestige) {
  const auto& levels = prestige.prestigeData->prestiges;
  const int previous = std::max(0, prestige.currentPrestigeIndex - 1);
  if (engine::Image* before = beforeEnemy.get())
    before->color = levels[static_cast<size_t>(previous)].enemyColor;
  if (engine::Image* after = afterEnemy.get()) after->color = prestige.currentPrestige.enemyColor;
  const auto& reward = prestige.currentPrestige.reward;
  const bool soft = reward.type == PrestigeData::PrestigeRewardType::Gold;
  if (RecapElementLootBox* entry = recapItemInstance.get())
    entry->InitCurrency(reward.rewardSprite, soft ? "Gold" : "Gems", reward.amount, soft);
}

void PrestigeRewardPopup::Open() {
  collected_ = false;
  object().SetActive(true);
  engine::Button* collect = validationButton.get();
  engine::Object* frame = mainFrame.get();
  if (frame) frame->SetActive(true);
  if (collect) collect->object().SetActive(true);
  if (engine::Image* dim = background.get()) {
    dim->SetAlpha(0.0f);
    engine::DOFade(*dim, originalFade, kAnimationSeconds).SetUpdate(true);
  }
  if (frame) {
    frame->transform().SetLocalScale(glm::vec3(0.0f));
    engine::DOScale(frame->transform(), 1.0f, kAnimationSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true);
  }
  if (collect) {
    collect->transform().SetLocalScale(glm::vec3(0.0f));
    engine::DOScale(collect->transform(), 1.0f, kAnimationSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(kAnimationSeconds)
        .SetUpdate(true);
  }
}

void PrestigeRewardPopup::Close() {
  engine::Image* dim = background.get();
  if (dim) {
    engine::DOFade(*dim, 0.0f, kAnimationSeconds).SetUpdate(true).OnComplete([this] {
      object().SetActive(false);
    });
  } else {
    object().SetActive(false);
  }
  auto shrink = [](engine::Object* part) {
    if (part == nullptr) return;
    engine::Ref<engine::Object> kept(part);
    engine::DOScale(part->transform(), 0.0f, kAnimationSeconds)
        .SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete([kept] {
          if (engine::Object* o = kept.get()) o->SetActive(false);
        });
  };
  shrink(mainFrame.get());
  shrink(validationButton ? &validationButton->object() : nullptr);
}

void PrestigeRewardPopup::Collect() {
  // The control stays on screen while the popup closes: a second press must not grant the reward again.
  if (collected_) return;
  collected_ = true;
  Close();
  if (PrestigeManager* manager = PrestigeManager::Instance.get()) manager->CollectReward();
}

}  // namespace game
