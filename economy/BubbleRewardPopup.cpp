/*
 * Shows the reward of a bubble and hands it out when the player collects. Setup must come before
 * Open: it copies the reward out of the bubble and fills the single recap entry, then Open plays
 * the animation and re-arms the collect control. Collect closes the popup and grants the copy,
 * while Close alone grants nothing. The native ad slots are hidden while the popup is open.
 */
#include "economy/BubbleRewardPopup.h"

#include "economy/CurrencyManager.h"
#include "economy/RecapElementLootBox.h"
#include "economy/RewardPopupAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PersistentCall.h"
#include "publisher/RUZURE/DurodHTPanel.h"
#include "squad/SquaddieCard.h"

namespace game {

ENGINE_REGISTER(BubbleRewardPopup, engine::Component, "BubbleRewardPopup")
ENGINE_OPERATIONS(BubbleRewardPopup, ENGINE_OP(Collect), ENGINE_OP(Close))

namespace {

// Does nothing when no ad panel exists, so the popup works without one.
void SetNativeAds(bool shown) {
  if (RUZURE::DurodHTPanel* slots = RUZURE::DurodHTPanel::Instance.get()) slots->SetHTState(shown);
}

}  // namespace

void BubbleRewardPopup::Reflect(engine::FieldsBuilder<BubbleRewardPopup>& b) {
  b.Field("validationButton", &BubbleRewardPopup::validationButton);
  b.Field("background", &BubbleRewardPopup::background);
  b.Field("mainFrame", &BubbleRewardPopup::mainFrame);
  b.Field("recapItemInstance", &BubbleRewardPopup::recapItemInstance);
}

void BubbleRewardPopup::OnCreate() {
  if (engine::Image* dim = background.get()) {
    originalBackgroundColor = dim->color;
    // Read at creation, before an opening animation can change the dimmer, because Open passes it
    // on as the fade to reach.
    originalFade = dim->alpha();
  }
}

void BubbleRewardPopup::Setup(const BubbleScript& from) {
  using Type = BubbleScript::BubbleType;
  bubble = const_cast<BubbleScript*>(&from);
  // Taken by value and before the entry check, so Collect can grant even when the scene has no
  // recap entry or the bubble is already destroyed.
  reward_ = BubbleReward::Of(from);
  RecapElementLootBox* entry = recapItemInstance.get();
  if (entry == nullptr) return;
  // An empty sprite list yields an empty name, where front() on it would be undefined.
  const std::string first = reward_.rewardSprites.empty() ? std::string() : reward_.rewardSprites.front();
  switch (reward_.bubbleType) {
    case Type::Card:
      if (!reward_.cards.empty())
        if (SquaddieCard* card = reward_.cards.front().get())
          entry->Init(*card, reward_.rewardAmount, RecapElementLootBox::Type::Bubble);
      break;
    case Type::Gold:
      entry->InitCurrency(first, "Gold", reward_.rewardAmount, true);
      break;
    case Type::Gem:
      entry->InitCurrency(first, "Gems", reward_.rewardAmount, false);
      break;
    case Type::Key:
      entry->InitCurrency(first, "Key", reward_.rewardAmount, false);
      break;
    case Type::Blister:
      entry->InitCurrency(first, "Booster", reward_.rewardAmount, false);
      break;
    case Type::Seasonal: {
      const std::string* season = BubbleScript::CurrentSeasonSprite(reward_.rewardSprites);
      // Falls back to the first picture when no season runs or the list has none for it.
      const std::string sprite = season ? *season : first;
      const CurrencyManager* wallet = CurrencyManager::Instance.get();
      entry->InitCurrency(sprite, wallet ? wallet->seasonalCurrencyName : std::string(), reward_.rewardAmount,
                          false);
      break;
    }
  }
}

void BubbleRewardPopup::Open() {
  // The flag starts out true, so a press before the first Open grants nothing.
  collected_ = false;
  RewardPopupAnimation::Open(object(), background.get(), originalFade, mainFrame.get(),
                             validationButton.get());
  SetNativeAds(false);
}

void BubbleRewardPopup::Close() {
  SetNativeAds(true);
  RewardPopupAnimation::Close(object(), background.get(), mainFrame.get(), validationButton.get());
}

void BubbleRewardPopup::Collect() {
  // The control stays on screen while the popup closes: a second press must not grant again.
  if (collected_) return;
  collected_ = true;
  Close();
  // The main frame is the starting point of the currency icons, which is why it is passed along
  // even though the popup is closing.
  reward_.Grant(mainFrame.get());
}

}  // namespace game
