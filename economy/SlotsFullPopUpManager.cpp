/*
 * Finds the waiting loot box when the popup is enabled, prices it in gems and lets it be opened
 * once. The gem path runs from TryOpenNowGems through the confirmation to OpenNowGems, which pays
 * and calls OpenNow. OpenNow empties lootBox before it shows the box, and that empty handle is
 * what stops a second opening or payment. The stored title is cleared on every way out: no box
 * found, opened or closed.
 */
#include "economy/SlotsFullPopUpManager.h"

#include <cmath>

#include "economy/CurrencyManager.h"
#include "economy/LootBoxController.h"
#include "economy/LootBoxesManager.h"
#include "economy/OpenLootBox.h"
#include "economy/RewardManager.h"
#include "engine/kernel/Find.h"
#include "engine/log/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/PersistentCall.h"
#include "publisher/MonetizationManager.h"
#include "publisher/RUZURE/DurodHTPanel.h"
#include "publisher/RewardedButtonOpenNowLootbox.h"
#include "shop/CallToActionManager.h"
#include "shop/PurchaseValidationController.h"
#include "ui/Juicy/JuicyPopup.h"
#include "ui/UIPanel_WorldProgress.h"

namespace game {

ENGINE_REGISTER(SlotsFullPopUpManager, engine::Component, "SlotsFullPopUpManager")
ENGINE_OPERATIONS(SlotsFullPopUpManager, ENGINE_OP(TryOpenNowGems), ENGINE_OP(OpenNow), ENGINE_OP(Close))

void SlotsFullPopUpManager::Reflect(engine::FieldsBuilder<SlotsFullPopUpManager>& b) {
  b.Field("worldProgressPanel", &SlotsFullPopUpManager::worldProgressPanel)
      .Field("gemsOpeningPriceText", &SlotsFullPopUpManager::gemsOpeningPriceText)
      .Field("lootboxPreview", &SlotsFullPopUpManager::lootboxPreview)
      .Field("openNowButtonGems", &SlotsFullPopUpManager::openNowButtonGems)
      .Field("openNowButtonRewarded", &SlotsFullPopUpManager::openNowButtonRewarded)
      .Field("openNowButtonRewardedLoading", &SlotsFullPopUpManager::openNowButtonRewardedLoading)
      .Field("openNowButtonRewardedDescription", &SlotsFullPopUpManager::openNowButtonRewardedDescription)
      .Field("purchaseValidationController", &SlotsFullPopUpManager::purchaseValidationController);
}

namespace {

void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
  if (engine::Object* o = object.get()) o->SetActive(shown);
}

int Gems() {
  const CurrencyManager* wallet = CurrencyManager::Instance.get();
  return wallet ? wallet->totalHardCurrency : 0;
}

// Covering and slot state are opposites, hence the negation: an open popup switches the slot's
// state off, a closed one switches it back on.
void SetCoveringPanelOpen(bool open) {
  if (RUZURE::DurodHTPanel* slot = RUZURE::DurodHTPanel::Instance.get()) slot->SetHTState(!open);
}

// The box the popup is about: the reward being granted when it is a briefcase, else the one stored by the
// run recap.
LootBoxController* WaitingBox() {
  LootBoxesManager* boxes = LootBoxesManager::instance.get();
  if (!boxes) return nullptr;
  std::string title;
  // BriefcaseSize doubles as the test for a briefcase: a current reward whose title gives no size
  // is passed over, and the stored title is used instead.
  if (const RewardManager* rewards = RewardManager::Instance.get())
    if (const LotteryReward* reward = rewards->reward.get();
        reward && RewardManager::BriefcaseSize(reward->title))
      title = reward->title;
  if (title.empty()) title = engine::SettingsStore::Current().GetString(SlotsFullPopUpManager::kExtraLootBox);
  const auto size = RewardManager::BriefcaseSize(title);
  // A title without a size ends in null, which OnEnable takes as nothing to offer.
  return size ? boxes->FindLootbox(*size) : nullptr;
}

}  // namespace

int SlotsFullPopUpManager::OpeningPrice(const LootBoxController& box) {
  // The division is done in float so that a remainder survives to be rounded up: 10800 seconds
  // give 18 gems, 601 give 2, and 0 gives 0. An integer division would already have dropped the
  // extra second of 601.
  return static_cast<int>(std::ceil(static_cast<float>(box.unlockingDuration) / 600.0f));
}

void SlotsFullPopUpManager::OnEnable() {
  SetCoveringPanelOpen(true);
  lootBox = WaitingBox();
  LootBoxController* box = lootBox.get();
  if (!box) {
    // A stored title that names no box: nothing to offer.
    engine::Log::Warning("The full-slots popup has no box to offer");
    engine::SettingsStore::Current().SetString(kExtraLootBox, "");
    Invoke("Close", 0.0f, [this] { Close(); });
    return;
  }
  // Only the small box may be opened by a video.
  if (box->size != LootBoxController::Size::Small)
    if (RewardedButtonOpenNowLootbox* video = openNowButtonRewarded.get()) video->object().SetActive(false);
  if (engine::Image* preview = lootboxPreview.get()) preview->sprite = box->closedSprite;
  gemsOpeningPrice = OpeningPrice(*box);
  // In the recap a gem button the player cannot afford is hidden, and the video button is checked
  // for readiness. In the menu the price is shown whatever the balance, and a press with too few
  // gems is handled by TryOpenNowGems.
  if (worldProgressPanel) {
    if (Gems() < gemsOpeningPrice) {
      if (engine::Button* gems = openNowButtonGems.get()) gems->object().SetActive(false);
    } else {
      ShowPrice();
    }
    CheckIfRewardedReady();
  } else {
    ShowPrice();
  }
}

void SlotsFullPopUpManager::ShowPrice() {
  if (engine::TextBase* text = gemsOpeningPriceText.get()) text->text = std::to_string(gemsOpeningPrice);
}

// Repeats itself every kRecheckSeconds until a video is available, then stops. Until then the
// button cannot be pressed and the loading sign stands in for the description.
void SlotsFullPopUpManager::CheckIfRewardedReady() {
  RewardedButtonOpenNowLootbox* video = openNowButtonRewarded.get();
  if (!video) return;
  const bool ready = MonetizationManager::Instance && MonetizationManager::isRewardedAdAvailable();
  if (engine::Button* button = video->object().GetComponent<engine::Button>()) button->interactable = ready;
  // The button learns which box to open only once a video is ready.
  if (ready) video->lootboxToOpen = lootBox;
  SetShown(openNowButtonRewardedLoading, !ready);
  SetShown(openNowButtonRewardedDescription, ready);
  if (!ready) Invoke("CheckIfRewardedReady", kRecheckSeconds, [this] { CheckIfRewardedReady(); });
}

void SlotsFullPopUpManager::TryOpenNowGems() {
  if (!lootBox) return;
  // Having exactly the price is enough. With less, the player gets the hard currency offer and no
  // confirmation is opened.
  if (Gems() < gemsOpeningPrice) {
    if (CallToActionManager* offers = CallToActionManager::Instance.get())
      offers->ShowCallToAction(CallToAction::CTAType::HARD);
    return;
  }
  PurchaseValidationController* confirmation = purchaseValidationController
                                                   ? purchaseValidationController.get()
                                                   : PurchaseValidationController::Instance.get();
  if (!confirmation) return engine::Log::Error("No gem confirmation in the scene: the box stays closed");
  engine::Ref<SlotsFullPopUpManager> self(this);
  PurchaseValidationController::Request request;
  request.kind = PurchaseValidationController::Kind::SlotsFull;
  request.requester = engine::Ref<engine::Component>(this);
  request.price = gemsOpeningPrice;
  // Holds a handle because the popup may be gone when the player confirms; in that case nothing is
  // paid or opened, though the callback still returns true.
  request.confirm = [self] {
    if (SlotsFullPopUpManager* popup = self.get()) popup->OpenNowGems();
    return true;
  };
  confirmation->OpenPopUp(std::move(request));
}

void SlotsFullPopUpManager::OpenNowGems() {
  // Time has passed since the confirmation was opened. If the box was opened meanwhile, lootBox is
  // empty and no gems are taken.
  if (!lootBox) return;
  CurrencyManager* wallet = CurrencyManager::Instance.get();
  // The box is given only for gems actually taken.
  if (!wallet || !wallet->RemoveCurrency(gemsOpeningPrice, CurrencyType::Hard, true)) return;
  OpenNow();
}

void SlotsFullPopUpManager::OpenNow() {
  // Once: the video and the gems cannot both open the same box.
  LootBoxController* box = lootBox.get();
  lootBox = nullptr;
  if (box)
    if (LootBoxesManager* boxes = LootBoxesManager::instance.get()) boxes->ShowOpenLootBoxPopup(box, true);
  // Only the run recap has a reward to mark as collected and a warning to take away; in the menu
  // this is skipped.
  if (UIPanel_WorldProgress* recap = worldProgressPanel.get()) {
    SetShown(recap->rewardCollected, true);
    SetShown(recap->warningOverlay, false);
  }
  engine::SettingsStore::Current().SetString(kExtraLootBox, "");
  Close();
}

void SlotsFullPopUpManager::Close() {
  bool opening = false;
  // An enabled OpenLootBox keeps the covering state in place, since that popup takes over from
  // this one. This is why OpenNow shows the box before calling Close: the other way round, the
  // search would run before the box's popup had been asked for.
  for (const OpenLootBox* popup : engine::FindObjectsOfType<OpenLootBox>())
    opening = opening || popup->enabled();
  if (!opening) SetCoveringPanelOpen(false);
  Juicy::JuicyPopup::CloseOn(object());
  engine::SettingsStore::Current().SetString(kExtraLootBox, "");
}

}  // namespace game
