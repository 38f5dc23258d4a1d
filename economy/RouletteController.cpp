/*
 * Draws one reel's reward by weight, shows it and handles its taking, either as a spinning lottery
 * strip or as a still shop stand. Initialize puts the result in slot 0; a lottery reel then fills
 * its other slots and chains Step and StepDone until slot 0 is current again. OnUpdate follows
 * currentStep to refresh the title and, on stands, the price and the free controls. SelectReward
 * branches on reel type and payment, and isPurchased carries the outcome to the other methods.
 * Reels of one owner are linked: some read their neighbours' results while drawing, and the spins
 * share the static LotteryManager::rollNum.
 */
#include "economy/RouletteController.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/VibrationManager.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/AchievementsManager.h"
#include "economy/CurrencyManager.h"
#include "economy/InGameShopManager.h"
#include "economy/LotteryManager.h"
#include "economy/PackDraw.h"
#include "economy/RewardManager.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/media/AudioSource.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/TextBase.h"
#include "publisher/RUZURE/AdManager.h"
#include "publisher/RewardedButton.h"
#include "publisher/Zq/CoreManager.h"
#include "ui/HintPanel.h"
#include "ui/LanguageManager.h"

namespace game {

ENGINE_REGISTER(RouletteController, engine::Component, "RouletteController")
ENGINE_OPERATIONS(RouletteController, ENGINE_OP(Initialize), ENGINE_OP(SelectReward),
                  ENGINE_OP(SelectRewardedReward), ENGINE_OP(PurchaseReward), ENGINE_OP(CheckIfRewardedReady))

namespace {

// CancelInvoke finds the pending call by this text, which has to match the operation registered
// above; renaming the method means changing both.
constexpr const char* kReadyCheck = "CheckIfRewardedReady";
// A small list could redraw for ever; past this many redraws the last draw stands.
constexpr int kMaxRedraws = 100;
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kWhite{1.0f};

void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
  if (engine::Object* o = object.get()) o->SetActive(shown);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
  if (engine::Button* b = button.get()) b->interactable = on;
}

// A video control's own button.
void SetVideoInteractable(RewardedButton* video, bool on) {
  if (video)
    if (engine::Button* b = video->object().GetComponent<engine::Button>()) b->interactable = on;
}

// Switches the holder around a control, so whatever else sits under that holder goes with it. A
// missing component or an object without a parent is passed over.
void ShowParentOf(engine::Component* component, bool shown) {
  if (component)
    if (engine::Object* parent = component->object().parent()) parent->SetActive(shown);
}

bool AdReady(const std::string& placement) {
  RUZURE::AdManager& ads = RUZURE::AdManager::Instance();
  return ads.IsAdReady(ads.GetAdName(placement));
}

// An empty handle yields an empty title, so the loops below can compare titles without checking
// the reward first.
std::string Title(const engine::Ref<LotteryReward>& reward) {
  return reward ? reward->title : std::string();
}

}  // namespace

void RouletteController::Slot::Reflect(engine::FieldsBuilder<Slot>& b) {
  b.Field("slotPivot", &Slot::slotPivot).Field("image", &Slot::image).Field("reward", &Slot::reward);
}

// Fields absent here, such as isRewarded, isPurchased, currentStep and rouletteReward, are run
// state that the methods below set.
void RouletteController::Reflect(engine::FieldsBuilder<RouletteController>& b) {
  b.Field("rouletteType", &RouletteController::rouletteType)
      .Field("rewards", &RouletteController::rewards)
      .Field("slots", &RouletteController::slots)
      .Field("shakeIntensity", &RouletteController::shakeIntensity)
      .Field("shakeDuration", &RouletteController::shakeDuration)
      .Field("shakeVibrato", &RouletteController::shakeVibrato)
      .Field("slotsAmount", &RouletteController::slotsAmount)
      .Field("slotPrefab", &RouletteController::slotPrefab)
      .Field("rewardedIndicator", &RouletteController::rewardedIndicator)
      .Field("purchasedOverlay", &RouletteController::purchasedOverlay)
      .Field("rewardedBlock", &RouletteController::rewardedBlock)
      .Field("isFree", &RouletteController::isFree)
      .Field("slotsParent", &RouletteController::slotsParent)
      .Field("totalTurns", &RouletteController::totalTurns)
      .Field("rollStepDuration", &RouletteController::rollStepDuration)
      .Field("slotSpacing", &RouletteController::slotSpacing)
      .Field("topTransform", &RouletteController::topTransform)
      .Field("bottomTransform", &RouletteController::bottomTransform)
      .Field("title", &RouletteController::title)
      .Field("description", &RouletteController::description)
      .Field("button", &RouletteController::button)
      .Field("price", &RouletteController::price)
      .Field("soldOutMark", &RouletteController::soldOutMark)
      .Field("rewardedButton", &RouletteController::rewardedButton);
}

void RouletteController::OnCreate() {
  lotteryManager = object().GetComponentInParent<LotteryManager>(true);
  inGameShopManager = object().GetComponentInParent<InGameShopManager>(true);
  audioSource = object().GetComponent<engine::AudioSource>();
  if (rouletteType != RouletteType::Shop) return;
  // The price and the video control are alternatives. A paid reel, or one already taken, shows the
  // price; a free one shows the video control, provided its ad is ready at this moment.
  if (!isFree || isPurchased) {
    ShowParentOf(rewardedButton.get(), false);
    ShowParentOf(price.get(), true);
  } else {
    ShowParentOf(rewardedButton.get(), AdReady(kStandFreePlacement));
    ShowParentOf(price.get(), false);
  }
}

void RouletteController::OnStart() {
  if (rouletteType != RouletteType::Lottery) return;
  const LotteryManager* lottery = lotteryManager.get();
  // Any lottery type but SquadUpgrade, and a reel without a LotteryManager, gets the second
  // placement. The name is kept because SelectReward later plays its video under it, while AdState
  // keeps the readiness found here for SetRewarded and CheckIfRewardedReady.
  adName = lottery && lottery->type == LotteryType::SquadUpgrade ? "xuanzejiangli" : "xuanzeduiyou";
  AdState = AdReady(adName);
}

void RouletteController::OnDisable() {
  CancelInvoke(kReadyCheck);
}

const std::vector<engine::Ref<RouletteController>>* RouletteController::OwnerReels() const {
  // A lottery owner wins over a shop owner when both are found among the parents.
  if (const LotteryManager* lottery = lotteryManager.get()) return &lottery->roulettes;
  if (const InGameShopManager* shop = inGameShopManager.get()) return &shop->roulettes;
  return nullptr;
}

// The position does two jobs: DrawResult uses it to know which reels come before this one, and the
// shop gets it as the index to save under. Reordering the owner's list therefore changes both.
int RouletteController::IndexInOwner() const {
  const auto* reels = OwnerReels();
  if (!reels) return -1;
  for (size_t i = 0; i < reels->size(); ++i)
    if ((*reels)[i].get() == this) return static_cast<int>(i);
  return -1;
}

void RouletteController::ShowOn(const Slot& slot, const LotteryReward& reward) {
  if (engine::Image* image = slot.image.get())
    image->sprite = reward.cardSprite.empty() ? reward.renderSprite : reward.cardSprite;
}

// Starts a fresh round for the reel. The order matters: BuildStrip empties the slots, DrawResult
// then writes slot 0, and FillStrip needs that slot as the neighbour of slot 1. A stand stops
// after the draw and shows its controls without any spin.
void RouletteController::Initialize() {
  // A reroll during a spin starts the spin over.
  engine::Tweens::Kill(this);
  isPurchased = false;
  const bool lottery = rouletteType == RouletteType::Lottery;
  if (lottery) {
    BuildStrip();
    CancelInvoke(kReadyCheck);
    isRewarded = false;
    SetShown(rewardedBlock, false);
    if (LotteryManager* owner = lotteryManager.get()) SetShown(owner->noThanksButton, false);
    SetShown(purchasedOverlay, false);
    SetShown(rewardedIndicator, false);
    SetInteractable(button, true);
  }
  // The marks live on the reward objects and outlast a round, so they are cleared before the draw
  // sets the first new one.
  for (const auto& reward : rewards)
    if (reward) reward->hasBeenDistributed = false;
  DrawResult();
  if (!lottery) {
    SetInteractable(button, true);
    ShowStandControls();
    SetShown(soldOutMark, false);
    return;
  }
  FillStrip();
  currentStep = 0;
  // The reel cannot be picked while it spins; StepDone turns the button on again after the last
  // step.
  SetInteractable(button, false);
  if (engine::TextBase* text = description.get()) text->object().SetActive(false);
  // A whole number of turns brings the spin back to slot 0, where the result is. With 3 turns and
  // 6 slots that is 18 steps, and 18 % 6 = 0. A total that is not a multiple of the slot count
  // would stop on a filler.
  totalSteps = totalTurns * static_cast<int>(slots.size());
  if (LotteryManager* owner = lotteryManager.get()) owner->SetRerollInteractable(false);
  // The counter is shared, so every reel starting a spin sets it back to zero. The reels are
  // expected to start together, before any of them has finished.
  LotteryManager::rollNum = 0;
  Step();
}

void RouletteController::ShowStandControls() {
  if (isFree) {
    ShowParentOf(rewardedButton.get(), AdReady(kStandFreePlacement));
    SetVideoInteractable(rewardedButton.get(), true);
  } else {
    ShowParentOf(price.get(), true);
  }
}

// Rebuilds the strip from the prefab, one spacing apart going up. With 6 slots at 160 the copies
// stand at 0, 160 and so on to 800, and the top mark is put at 800 as well, level with the last
// slot. Without a strip or a prefab no slot is made, and DrawResult adds a bare one for its
// result.
void RouletteController::BuildStrip() {
  engine::Object* strip = slotsParent.get();
  slots.clear();
  if (!strip) return;
  for (engine::Object* child : strip->children()) engine::Destroy(child);
  // Spinning moves the strip itself and never moves it back: 18 steps of 160 leave it 2880 lower.
  // Without this reset the next round would start from there.
  strip->transform().SetLocalPosition(glm::vec3(0.0f));
  engine::Object* prefab = slotPrefab.get();
  for (int i = 0; prefab && i < slotsAmount; ++i) {
    engine::Object* copy = engine::Instantiate(*prefab, strip, false);
    copy->transform().SetLocalPosition(glm::vec3(0.0f, slotSpacing * static_cast<float>(i), 0.0f));
    slots.push_back({copy, copy->GetComponentInChildren<engine::Image>(true), nullptr});
  }
  if (engine::Object* top = topTransform.get())
    top->transform().SetLocalPosition(glm::vec3(0.0f, slotSpacing * static_cast<float>(slotsAmount - 1), 0.0f));
}

// A unit stays if either its saved level or its saved experience is not zero. RIFLE, SHOTGUN and
// GRENADE stay whatever is saved, as do rewards that are not units. The erased entries are gone
// from this reel's own list, so later draws and FillStrip do not see them either.
void RouletteController::RemoveNeverObtainedUnits() {
  // Going from the back keeps the indexes still to be visited valid after an erase.
  for (size_t i = rewards.size(); i-- > 0;) {
    const std::string title = Title(rewards[i]);
    if (!RewardManager::IsUnitTitle(title) || title == "RIFLE" || title == "SHOTGUN" || title == "GRENADE")
      continue;
    // The save keys of these two units have the words the other way round: MINIGUN AKIMBO is
    // looked up as "AKIMBO MINIGUNLevel" and "AKIMBO MINIGUNExperience".
    const std::string stem = title == "MINIGUN AKIMBO"   ? "AKIMBO MINIGUN"
                             : title == "SHOTGUN AKIMBO" ? "AKIMBO SHOTGUN"
                                                         : title;
    if (ZqPlayerPrefs::GetInt(stem + "Level", 0) == 0 && ZqPlayerPrefs::GetInt(stem + "Experience", 0) == 0)
      rewards.erase(rewards.begin() + static_cast<long>(i));
  }
}

void RouletteController::DrawResult() {
  engine::SettingsStore& store = engine::SettingsStore::Current();
  const std::string unlocked = store.GetString("LastUnlockedUnit");
  engine::Ref<LotteryReward> result;
  if (!unlocked.empty()) {
    // A stored title that this reel lists becomes the result directly, past the weights and past
    // the check against the other reels.
    for (const auto& reward : rewards)
      if (Title(reward) == unlocked) {
        result = reward;
        break;
      }
    store.SetString("LastUnlockedUnit", "");
  }
  const int k = IndexInOwner();
  if (!result) {
    RemoveNeverObtainedUnits();
    // Leaves before rouletteReward, slot 0 or the shop's saved content is touched.
    if (rewards.empty()) {
      engine::Log::Error("A reel has no reward to draw");
      return;
    }
    std::vector<float> weights;
    // An empty entry gets weight 0 instead of being skipped, because the index drawn from the
    // weights is used directly on rewards.
    for (const auto& reward : rewards) weights.push_back(reward ? reward->weight : 0.0f);
    const int n = static_cast<int>(rewards.size());
    auto draw = [&] { return rewards[static_cast<size_t>(GetRandomWeightedIndex(weights, n))]; };
    // Reels 1 and 2 show a title the reels before them do not.
    std::vector<std::string> taken;
    // Reads what the earlier reels hold at this moment, so the owner has to initialize its reels
    // in list order. Reel 2 avoids the titles of reels 0 and 1, reel 1 that of reel 0; reel 0 and
    // a reel without an owner draw freely.
    if (const auto* reels = OwnerReels(); reels && (k == 1 || k == 2))
      for (int before = 0; before < k && before < static_cast<int>(reels->size()); ++before)
        if (const RouletteController* reel = (*reels)[static_cast<size_t>(before)].get())
          taken.push_back(Title(reel->rouletteReward));
    result = draw();
    for (int redraw = 0; redraw < kMaxRedraws &&
                         std::find(taken.begin(), taken.end(), Title(result)) != taken.end();
         ++redraw)
      result = draw();
  }
  rouletteReward = result;
  // Stands build no strip, so the slot that holds their result may have to be made here.
  if (slots.empty()) slots.push_back({});
  slots[0].reward = result;
  if (result) {
    ShowOn(slots[0], *result);
    result->hasBeenDistributed = true;
  }
  // Saved after rouletteReward is set, so that the shop can read the new result from this reel.
  if (rouletteType == RouletteType::Shop)
    if (InGameShopManager* shop = inGameShopManager.get()) shop->SaveContent(k);
}

void RouletteController::FillStrip() {
  const int n = static_cast<int>(rewards.size());
  if (n == 0) return;
  // Slot 0 keeps the drawn result; the rest are fillers picked evenly, without weights. They show
  // different rewards until the list is used up, then the marks are cleared and picking goes on.
  // With rewards A, B, C and A drawn, slots 1 and 2 take B and C in some order, and slot 3 may
  // take anything but slot 2's reward.
  for (size_t s = 1; s < slots.size(); ++s) {
    if (std::all_of(rewards.begin(), rewards.end(), [](const auto& r) { return !r || r->hasBeenDistributed; }))
      for (const auto& reward : rewards)
        if (reward) reward->hasBeenDistributed = false;
    const LotteryReward* previous = slots[s - 1].reward.get();
    engine::Ref<LotteryReward> pick = rewards[static_cast<size_t>(engine::Random::Range(0, n))];
    // The neighbour check matters right after the marks are cleared, when the previous slot's
    // reward is free again. With a single reward it can never be met, and the redraw limit ends
    // the loop.
    for (int redraw = 0; redraw < kMaxRedraws && (!pick || pick->hasBeenDistributed || pick.get() == previous);
         ++redraw)
      pick = rewards[static_cast<size_t>(engine::Random::Range(0, n))];
    slots[s].reward = pick;
    if (pick) {
      ShowOn(slots[s], *pick);
      pick->hasBeenDistributed = true;
    }
  }
}

// Moves the strip down by one slot and lets StepDone decide whether to go on. The tween is
// targeted at this reel, which is how the Kill in Initialize stops a running spin. At 0.06 seconds
// a step, 18 steps take about 1.08 seconds.
void RouletteController::Step() {
  engine::Object* strip = slotsParent.get();
  if (engine::AudioSource* sound = audioSource.get()) sound->Play();
  // Without a strip the steps still count, calling each other directly, so the reel finishes at
  // once and its button comes back.
  if (!strip) {
    StepDone();
    return;
  }
  engine::Transform& t = strip->transform();
  engine::DOLocalMove(t, t.localPosition() - glm::vec3(0.0f, slotSpacing, 0.0f), rollStepDuration)
      .SetEase(engine::Ease::Linear)
      .SetUpdate(true)
      .SetTarget(this)
      .OnComplete([this] { StepDone(); });
}

void RouletteController::StepDone() {
  ++currentStep;
  // Slots that have reached the bottom mark jump to the top mark, which lets a few slots pass as
  // an endless column. The comparison uses world positions, as the strip's own movement does not
  // show in the slots' local ones.
  if (const engine::Object* bottom = bottomTransform.get()) {
    const float floor = bottom->transform().position().y;
    const engine::Object* top = topTransform.get();
    for (const Slot& slot : slots)
      if (engine::Object* pivot = slot.slotPivot.get(); pivot && top && pivot->transform().position().y <= floor)
        pivot->transform().SetPosition(top->transform().position());
  }
  if (currentStep < totalSteps) {
    Step();
    return;
  }
  if (engine::TextBase* text = title.get()) text->object().SetActive(true);
  SetInteractable(button, true);
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateMedium();
  // The third reel to stop ends the round and gives back the reroll that Initialize took away. The
  // 3 is fixed here and not taken from the owner's list, so a change in the number of reels has to
  // be made in both places.
  if (++LotteryManager::rollNum == 3) {
    if (LotteryManager* owner = lotteryManager.get()) owner->SetRerollInteractable(true);
    if (Zq::CoreManager::Instance()->GetChannel() == "oppo")
      RUZURE::AdManager::Instance().OpenAd(RUZURE::ADNAME::choose_level);
  }
}

void RouletteController::OnUpdate() {
  // Also keeps the modulo below from dividing by zero.
  if (slots.empty()) return;
  // Stands never step, so their index stays 0, the slot with the drawn reward. On a spinning reel
  // the title text follows the strip step by step.
  const int index = currentStep % static_cast<int>(slots.size());
  if (index < 0 || index >= static_cast<int>(slots.size())) {
    engine::Log::Error("Current slot index out of range");
  } else {
    currentSlotIndex = index;
    currentSlot = slots[static_cast<size_t>(index)];
  }
  if (const LotteryReward* shown = currentSlot.reward.get())
    if (engine::TextBase* text = title.get()) text->text = LanguageManager::Instance()->GetValue(shown->title);
  if (rouletteType != RouletteType::Shop) return;
  if (const LotteryReward* shown = currentSlot.reward.get(); shown && price) {
    price->text = std::to_string(shown->price);
    const CurrencyManager* wallet = CurrencyManager::Instance.get();
    // A balance equal to the price stays white, in line with SelectReward, which sells at exactly
    // the price.
    price->color = wallet && wallet->totalCurrency < shown->price ? kRed : kWhite;
  }
  if (!isFree) return;
  // From here a free stand's button, mark and block are set anew on every update, so a value given
  // to them elsewhere lasts until the next one. Lasting changes have to go through isPurchased or
  // the video control's visibility.
  if (isPurchased) {
    SetInteractable(button, false);
    SetShown(soldOutMark, true);
    SetShown(rewardedBlock, false);
    return;
  }
  SetShown(soldOutMark, false);
  const RewardedButton* video = rewardedButton.get();
  const bool videoShown = video && video->object().activeInHierarchy();
  SetInteractable(button, videoShown);
  SetShown(rewardedBlock, !videoShown);
}

// Taking a stand's reward is saved at once; lottery reels and resets to false are not saved.
void RouletteController::SetPurchased(bool taken) {
  isPurchased = taken;
  if (taken && rouletteType == RouletteType::Shop)
    if (InGameShopManager* shop = inGameShopManager.get()) shop->SaveState(IndexInOwner());
}

void RouletteController::SelectReward() {
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateLight();
  if (rouletteType == RouletteType::Shop) {
    // This just starts the video. The reel is not marked as taken and no reward is given in this
    // branch.
    if (isFree) {
      if (RewardedButton* video = rewardedButton.get()) video->ShowRewardedVideo(kStandVideoPlacement);
      return;
    }
    const CurrencyManager* wallet = CurrencyManager::Instance.get();
    const LotteryReward* reward = rouletteReward.get();
    // A missing wallet or reward ends in the refusal, like a balance that is too low.
    if (wallet && reward && wallet->totalCurrency >= reward->price) {
      PurchaseReward();
    } else {
      HintPanel::Instance()->Show(kNotEnoughGold);
      PurchaseRefused();
    }
    return;
  }
  LotteryManager* owner = lotteryManager.get();
  if (!isRewarded) {
    CancelInvoke(kReadyCheck);
    // Marked as taken before the owner switches to the video phase, because SetRewarded reads
    // isPurchased to tell the chosen reel from those still on offer.
    SetPurchased(true);
    if (owner) owner->SwitchToRewarded();
    if (RewardManager* manager = RewardManager::Instance.get()) manager->SetReward(rouletteReward.get(), true);
    SetShown(purchasedOverlay, true);
    SetShown(rewardedIndicator, false);
    SetShown(rewardedBlock, false);
    SetInteractable(button, false);
    return;
  }
  SetPurchased(true);
  if (!owner) return;
  // Counts 1 and 2 go on to a video; a count of 3 stops here.
  if (++owner->rewardedWatched > 2) return;
  RewardedButton* video = object().GetComponent<RewardedButton>();
  if (!video) return;
  // The callback can run after the reel or its owner is gone, so it holds handles and looks both
  // up again. A video not watched gives its count back.
  engine::Ref<RouletteController> self(this);
  engine::Ref<LotteryManager> lottery(owner);
  video->ShowRewardedVideo(adName, [self, lottery](bool watched) {
    RouletteController* reel = self.get();
    if (!reel) return;
    SetShown(reel->purchasedOverlay, watched);
    if (!watched)
      if (LotteryManager* l = lottery.get()) --l->rewardedWatched;
  });
}

// Leaves the reel as the free pick in SelectReward does, but without switching the owner to the
// video phase, and makes sure the reel's object is active.
void RouletteController::SelectRewardedReward() {
  CancelInvoke(kReadyCheck);
  SetPurchased(true);
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateLight();
  if (RewardManager* manager = RewardManager::Instance.get()) manager->SetReward(rouletteReward.get(), true);
  SetShown(purchasedOverlay, true);
  SetShown(rewardedIndicator, false);
  SetShown(rewardedBlock, false);
  SetInteractable(button, false);
  object().SetActive(true);
}

// Does not compare the balance with the price; SelectReward does that before calling, and any
// other caller of a paid reel must too. A free reel skips the payment and shares the rest.
void RouletteController::PurchaseReward() {
  SetPurchased(true);
  if (RewardManager* manager = RewardManager::Instance.get()) {
    // Unlike a lottery pick, a bought reward is claimed in the same call.
    manager->SetReward(rouletteReward.get(), false);
    manager->ClaimReward(false);
  }
  if (!isFree)
    if (CurrencyManager* wallet = CurrencyManager::Instance.get(); wallet && rouletteReward)
      wallet->RemoveCurrency(rouletteReward->price, CurrencyType::Soft, true);
  if (const InGameShopManager* shop = inGameShopManager.get()) {
    switch (shop->shopType) {
      case InGameShopManager::ShopType::InGameShop:
        AchievementsManager::Report("PERKS_BOUGHT_IGSHOP", 1);
        break;
      case InGameShopManager::ShopType::BlackMarket:
        AchievementsManager::Report("PERKS_BOUGHT_BLACKMARKET_ALLTIME", 1);
        break;
      case InGameShopManager::ShopType::FBI:
        AchievementsManager::Report("UNITS_HIRED_IGSHOP", 1);
        AchievementsManager::Report("UNITS_HIRED_IGSHOP_DAILY", 1);
        break;
    }
  }
  if (AudioManager* sounds = AudioManager::Instance.get()) sounds->PlayButtonUnlockSound();
  ShowParentOf(price.get(), false);
  SetShown(soldOutMark, true);
  SetInteractable(button, false);
}

void RouletteController::PurchaseRefused() {
  engine::DOShakePosition(transform(), shakeDuration, glm::vec3(shakeIntensity, 0.0f, 0.0f), shakeVibrato, 0.0f,
                          false, false);
  if (AudioManager* sounds = AudioManager::Instance.get()) sounds->PlayButtonCancelSound();
}

// Moves the reel into the video phase. A taken reel shows its overlay; one still on offer gets the
// indicator, and is scaled to nothing if its ad was not ready in OnStart.
void RouletteController::SetRewarded(bool isRewa) {
  isRewarded = isRewa;
  if (LotteryManager* owner = lotteryManager.get()) SetShown(owner->noThanksButton, true);
  if (!isPurchased) SetShown(rewardedIndicator, true);
  if (!AdState && !isPurchased) transform().SetLocalScale(glm::vec3(0.0f));
  SetShown(purchasedOverlay, isPurchased);
}

void RouletteController::CheckIfRewardedReady() {
  if (isPurchased) {
    SetShown(purchasedOverlay, true);
    SetShown(rewardedIndicator, false);
    SetShown(rewardedBlock, false);
    SetInteractable(button, false);
    return;
  }
  if (!AdState) transform().SetLocalScale(glm::vec3(0.0f));
  SetShown(rewardedBlock, false);
  SetShown(rewardedIndicator, true);
  SetInteractable(button, true);
}

// Puts a saved result back without drawing or saving. Call it before LoadRouletteState: it turns
// the button and controls on, and the state then turns them off again for a reward already taken.
// A title missing from the list leaves rouletteReward as it was.
void RouletteController::LoadRouletteReward(const std::string& savedRewardTitle) {
  for (const auto& reward : rewards)
    if (reward) reward->hasBeenDistributed = false;
  for (const auto& reward : rewards)
    if (Title(reward) == savedRewardTitle) rouletteReward = reward;
  if (slots.empty()) slots.push_back({});
  slots[0].reward = rouletteReward;
  if (LotteryReward* result = rouletteReward.get()) {
    ShowOn(slots[0], *result);
    result->hasBeenDistributed = true;
  }
  SetInteractable(button, true);
  ShowStandControls();
  SetShown(soldOutMark, false);
}

// Any value but 1 leaves the reel on offer.
void RouletteController::LoadRouletteState(int isBought) {
  if (isBought != 1) return;
  SetPurchased(true);
  // The free branch does not set the sold-out mark, since OnUpdate shows it for a taken free reel.
  if (isFree) {
    SetInteractable(button, false);
    if (RewardedButton* video = rewardedButton.get()) {
      SetVideoInteractable(video, false);
      video->PreventReactivating();
      video->object().SetActive(false);
    }
  } else {
    ShowParentOf(price.get(), false);
    SetShown(soldOutMark, true);
    SetInteractable(button, false);
  }
}

}  // namespace game
