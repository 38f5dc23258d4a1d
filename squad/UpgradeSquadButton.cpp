/*
 * Runs one purchase slot: it filters the candidate rewards, draws some at random, saves the draw
 * as list positions and sells it for hard currency. Initialize restores the saved draw or makes a
 * new one, while Reset and Refresh go through Clear and then DrawContent. A click passes from
 * OnClick to TryBuy, which opens the confirmation; Buy then grants the rewards and marks the slot
 * bought. The saved state sits under keys that contain ID, so two slots with the same ID would
 * share it.
 */
#include "squad/UpgradeSquadButton.h"

#include "core/AudioManager.h"
#include "core/VibrationManager.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/CurrencyManager.h"
#include "economy/LotteryReward.h"
#include "economy/RewardManager.h"
#include "engine/math/Random.h"
#include "engine/ui/PersistentCall.h"
#include "shop/PurchaseValidationController.h"
#include "squad/Popup_UpgradeSquad.h"
#include "ui/HintPanel.h"

namespace game {

ENGINE_REGISTER(UpgradeSquadButton, engine::Component, "UpgradeSquadButton")
ENGINE_OPERATIONS(UpgradeSquadButton, ENGINE_OP(OnClick))

void UpgradeSquadButton::Reflect(engine::FieldsBuilder<UpgradeSquadButton>& b) {
  b.Field("ID", &UpgradeSquadButton::ID)
      .Field("rewardsAmount", &UpgradeSquadButton::rewardsAmount)
      .Field("price", &UpgradeSquadButton::price)
      .Field("priceText", &UpgradeSquadButton::priceText)
      .Field("previewImage", &UpgradeSquadButton::previewImage)
      .Field("boughtLayout", &UpgradeSquadButton::boughtLayout)
      .Field("purchaseValidationController", &UpgradeSquadButton::purchaseValidationController)
      .Field("potentialLotteryRewards", &UpgradeSquadButton::potentialLotteryRewards);
}

namespace {

// The starter kinds count one copy before any is stored.
int StoredExperience(const std::string& title) {
  // The default applies while nothing is stored, so RIFLE passes the ownership test on a fresh
  // save; a stored 0 still reads as 0.
  const int starter = (title == "RIFLE" || title == "SHOTGUN" || title == "GRENADE") ? 1 : 0;
  return ZqPlayerPrefs::GetInt(title + "Experience", starter);
}

}  // namespace

void UpgradeSquadButton::SetHasBeenBought(bool value) {
  hasBeenBought = value;
  ZqPlayerPrefs::SetInt(kBoughtKey + ID, value ? 1 : 0);
}

// The order must stay that of potentialLotteryRewards, because saved draws are positions in this
// result. Null references and other collectible types are dropped.
std::vector<LotteryReward*> UpgradeSquadButton::GetFilteredPotentialRewards() const {
  std::vector<LotteryReward*> filtered;
  for (const auto& ref : potentialLotteryRewards) {
    LotteryReward* reward = ref.get();
    if (reward == nullptr) continue;
    if (reward->type == CollectibleType::Perk) {
      filtered.push_back(reward);
    } else if (reward->type == CollectibleType::None) {
      // A title is the stem of the card's keys: "RIFLE" reads "RIFLEExperience" and "RIFLELevel".
      // Either one above zero counts as owned, so a levelled card with no copies left still
      // qualifies.
      if (StoredExperience(reward->title) > 0 || ZqPlayerPrefs::GetInt(reward->title + "Level", 0) > 0)
        filtered.push_back(reward);
    }
  }
  return filtered;
}

void UpgradeSquadButton::Initialize() {
  const std::vector<LotteryReward*> filtered = GetFilteredPotentialRewards();
  // With fewer candidates than rewards to offer, the slot returns before touching its saved or
  // displayed state.
  if (static_cast<int>(filtered.size()) < rewardsAmount) return;
  hasBeenBought = ZqPlayerPrefs::GetInt(kBoughtKey + ID, 0) == 1;
  if (engine::Object* layout = boughtLayout.get()) layout->SetActive(hasBeenBought);
  SetHasBeenBought(hasBeenBought);
  rewards.clear();
  // The list grows as kinds are owned, so a saved position may now lie past its end: the slot then draws
  // afresh.
  bool stale = false;
  for (int i = 0; i < rewardsAmount; ++i) {
    // A missing position reads as 0, so before the first draw the slot briefly holds the first
    // candidate; the initialized check below then replaces it.
    const int at = ZqPlayerPrefs::GetInt(RewardIndexKey(i), 0);
    if (at < 0 || at >= static_cast<int>(filtered.size()))
      stale = true;
    else
      rewards.emplace_back(filtered[static_cast<std::size_t>(at)]);
  }
  UpdateDisplay();
  if (ZqPlayerPrefs::GetInt(kInitializedKey + ID, 0) == 0) {
    Clear();
    DrawContent();
    ZqPlayerPrefs::SetInt(kInitializedKey + ID, 1);
  } else if (stale) {
    // Positions that were still valid are dropped too, so the whole offer is redrawn. The bought
    // flag stays as loaded, since this path skips Clear.
    rewards.clear();
    DrawContent();
  }
}

bool UpgradeSquadButton::HasAlreadyBeenDrawn(const LotteryReward* reward) const {
  const Popup_UpgradeSquad* popup = Popup_UpgradeSquad::Instance.get();
  std::vector<const UpgradeSquadButton*> slots;
  if (popup)
    for (const UpgradeSquadButton* slot : popup->Slots()) slots.push_back(slot);
  // The slot checks itself even when there is no popup or the popup doesn't list it, so one draw
  // can avoid repeating its own earlier rewards.
  if (std::find(slots.begin(), slots.end(), this) == slots.end()) slots.push_back(this);
  for (const UpgradeSquadButton* slot : slots)
    for (const auto& held : slot->rewards)
      if (held.get() == reward) return true;
  return false;
}

void UpgradeSquadButton::DrawContent() {
  const std::vector<LotteryReward*> filtered = GetFilteredPotentialRewards();
  if (filtered.empty()) return;
  const int n = static_cast<int>(filtered.size());
  for (int i = 0; i < rewardsAmount; ++i) {
    int at = engine::Random::Range(0, n);
    // The cap ends the search when other slots already hold every candidate: with two candidates
    // and three single-reward slots, the third keeps its last pick, a duplicate.
    for (int picks = 0; picks < kMaxPicks && HasAlreadyBeenDrawn(filtered[static_cast<std::size_t>(at)]); ++picks)
      at = engine::Random::Range(0, n);
    ZqPlayerPrefs::SetInt(RewardIndexKey(i), at);
    // Added before the next pass, so HasAlreadyBeenDrawn sees this pick when the next reward is
    // chosen.
    rewards.emplace_back(filtered[static_cast<std::size_t>(at)]);
  }
  UpdateDisplay();
}

void UpgradeSquadButton::UpdateDisplay() {
  if (engine::TextBase* text = priceText.get()) text->text = std::to_string(price);
  // One picture can show one reward, so a slot with several leaves the image unchanged.
  if (rewards.size() == 1 && rewards[0])
    if (engine::Image* image = previewImage.get()) image->sprite = rewards[0]->cardSprite;
}

void UpgradeSquadButton::Clear() {
  rewards.clear();
  if (engine::Image* image = previewImage.get()) image->sprite.clear();
  SetHasBeenBought(false);
  if (engine::Object* layout = boughtLayout.get()) layout->SetActive(false);
  // Position 0 is itself a valid candidate, not an empty mark, so callers follow this with
  // DrawContent to store a real offer.
  for (int i = 0; i < rewardsAmount; ++i) ZqPlayerPrefs::SetInt(RewardIndexKey(i), 0);
}

void UpgradeSquadButton::Reset() {
  Clear();
  DrawContent();
}

void UpgradeSquadButton::Refresh() {
  Clear();
  DrawContent();
}

void UpgradeSquadButton::OnClick() {
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSelection();
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayButtonSubmitSound();
  if (!hasBeenBought) TryBuy();
}

void UpgradeSquadButton::TryBuy() {
  const CurrencyManager* wallet = CurrencyManager::Instance.get();
  // A missing wallet is treated like too small a balance; a balance equal to the price is enough.
  if (wallet == nullptr || wallet->totalHardCurrency < price) {
    HintPanel::Instance()->Show("钻石不足");
    return;
  }
  if (PurchaseValidationController* confirmation = PurchaseValidationController::For(purchaseValidationController))
    confirmation->OpenPopUpSquadUpgrade(*this);
}

void UpgradeSquadButton::Buy() {
  if (RewardManager* grants = RewardManager::Instance.get())
    for (const auto& ref : rewards)
      if (LotteryReward* reward = ref.get()) {
        // Each reward is set and claimed before the next one is set.
        grants->SetReward(reward, false);
        grants->ClaimReward(false);
      }
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayButtonUnlockSound();
  ZqPlayerPrefs::SetInt(kUpgradesBoughtKey, ZqPlayerPrefs::GetInt(kUpgradesBoughtKey, 0) + 1);
  if (CurrencyManager* wallet = CurrencyManager::Instance.get())
    wallet->RemoveCurrency(price, CurrencyType::Hard, true);
  // Saved at once, so OnClick ignores further presses, even after a restart, until Clear lifts the
  // flag.
  SetHasBeenBought(true);
  if (engine::Object* layout = boughtLayout.get()) layout->SetActive(true);
}

}  // namespace game
