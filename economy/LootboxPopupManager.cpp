/*
 * Turns a reward's title into the figures on the preview and, on acceptance, into a stored
 * request. OnStart asks RewardManager for the box size behind the title and shows the ranges of
 * the matching box definition. OpenNow saves the same title under kLootboxToOpen before it leaves
 * the run.
 */
#include "economy/LootboxPopupManager.h"

#include <string>

#include "economy/LootBoxController.h"
#include "economy/LotteryReward.h"
#include "economy/RewardManager.h"
#include "engine/store/SettingsStore.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"

namespace game {

ENGINE_REGISTER(LootboxPopupManager, engine::Component, "LootboxPopupManager")

void LootboxPopupManager::Reflect(engine::FieldsBuilder<LootboxPopupManager>& b) {
  b.Field("gemsCounter", &LootboxPopupManager::gemsCounter)
      .Field("title", &LootboxPopupManager::title)
      .Field("goldContent", &LootboxPopupManager::goldContent)
      .Field("gemsContent", &LootboxPopupManager::gemsContent)
      .Field("cardsContent", &LootboxPopupManager::cardsContent)
      .Field("preview", &LootboxPopupManager::preview)
      .Field("openNowGems", &LootboxPopupManager::openNowGems)
      .Field("openNowRewa", &LootboxPopupManager::openNowRewa)
      .Field("smallLootbox", &LootboxPopupManager::smallLootbox)
      .Field("mediumLootbox", &LootboxPopupManager::mediumLootbox)
      .Field("bigLootbox", &LootboxPopupManager::bigLootbox)
      .Field("rewardLootbox", &LootboxPopupManager::rewardLootbox);
}

namespace {

// Equal bounds are still written as a range: 5 and 5 give "5-5".
void SetRange(const engine::Ref<engine::TextBase>& text, int min, int max) {
  if (engine::TextBase* t = text.get()) t->text = std::to_string(min) + "-" + std::to_string(max);
}

}  // namespace

void LootboxPopupManager::OnStart() {
  const LotteryReward* reward = rewardLootbox.get();
  if (!reward) return;
  if (engine::TextBase* t = title.get()) t->text = reward->title;
  if (engine::Image* image = preview.get()) image->sprite = reward->renderSprite;
  const auto size = RewardManager::BriefcaseSize(reward->title);
  // A title that names no briefcase size keeps its caption and picture, but the three range texts
  // stay as the scene has them.
  if (!size) return;
  // Sizes other than Big and Medium, FTUE included, show the small box's ranges.
  const LootBoxController* box = *size == LootBoxController::Size::Big      ? bigLootbox.get()
                                 : *size == LootBoxController::Size::Medium ? mediumLootbox.get()
                                                                            : smallLootbox.get();
  if (!box) return;
  SetRange(goldContent, box->minSoftCurrency, box->maxSoftCurrency);
  SetRange(gemsContent, box->minHardCurrency, box->maxHardCurrency);
  SetRange(cardsContent, box->minCardsAmount, box->maxCardsAmount);
}

void LootboxPopupManager::OpenNow() {
  // Saved first, so the title is in the store before the level advances and the menu is requested.
  // Without a reward nothing is stored, yet the level still advances.
  if (const LotteryReward* reward = rewardLootbox.get())
    engine::SettingsStore::Current().SetString(kLootboxToOpen, reward->title);
  if (LevelManager* levels = LevelManager::Instance.get()) levels->LevelUp();
  if (GameManager* run = GameManager::Instance.get()) run->BackToMainMenu(true);
}

}  // namespace game
