/*
 * Takes a rewarded-video control from availability to outcome. Starting or enabling it lists it in
 * the manager's shared registry and switches it by ad availability. A show opens the ad; when the
 * ad ends, a watched video goes to the monetization manager and sets the run flags, while an
 * unwatched one frees both linked buttons. The ad callbacks hold a handle instead of a raw
 * pointer, because the control may be destroyed before they run. Without a manager the control is
 * neither listed nor able to open an ad.
 */
#include "publisher/RewardedButton.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "publisher/MonetizationManager.h"
#include "publisher/RUZURE/AdManager.h"
#include "publisher/RUZURE/DurodHTPanel.h"
#include "publisher/TJ.h"

namespace game {

ENGINE_REGISTER(RewardedButton, engine::Component, "RewardedButton")
ENGINE_OPERATIONS(RewardedButton,
                  ENGINE_OP_AS(ShowRewardedVideo, void (RewardedButton::*)(const std::string&)),
                  ENGINE_OP(RewardedClosed), ENGINE_OP(Reset), ENGINE_OP(PreventReactivating),
                  ENGINE_OP(SetMultipleTimeUsing), ENGINE_OP(ResetTimesUsed))

void RewardedButton::Reflect(engine::FieldsBuilder<RewardedButton>& b) {
  b.Field("shallReactivateByHimself", &RewardedButton::shallReactivateByHimself);
  b.Field("canBeUsedMultipleTimes", &RewardedButton::canBeUsedMultipleTimes);
  b.Field("rewaButton", &RewardedButton::rewaButton);
  b.Field("normalButton", &RewardedButton::normalButton);
  b.Field("AdName", &RewardedButton::AdName);
  b.Field("VideoCall", &RewardedButton::boundVideoCalls);
}

namespace {

// The run flags the analytics read, by the placement of the video just watched.
void MarkRunFlags(const std::string& placement) {
  // Placements not named in this chain leave the flags as they were.
  if (placement == "BoostYourSquad") {
    TJ::self_play_start = 1;
    if (RUZURE::DurodHTPanel* slots = RUZURE::DurodHTPanel::Instance.get()) slots->SetHTState(false);
  } else if (placement == "SoloRunModeRevive" || placement == "EndlessModeRevive") {
    TJ::gameRevive = 1;
  } else if (placement == "X3_Currency_SoloRun") {
    // gamePass tells the two currency placements apart: 1 after a solo run, 0 after endless, with
    // gameAward 1 for both.
    TJ::gamePass = 1;
    TJ::gameAward = 1;
    TJ::Self_solo();
  } else if (placement == "X3_Currency_Endless") {
    TJ::gamePass = 0;
    TJ::gameAward = 1;
    TJ::Self_endless();
  } else if (placement == "GOLD ROOM:ExtendTime") {
    TJ::oT = 1;
  } else if (placement == "X5_Currency_BonusLevel") {
    TJ::gameAward = 1;
    TJ::Self_bonus();
  }
}

}  // namespace

void RewardedButton::OnStart() {
  if (MonetizationManager::Instance.get() == nullptr) return;
  selfButton = GetComponent<engine::Button>();
  Initialize();
}

void RewardedButton::OnEnable() {
  // A control shrunk while its video was not loaded keeps the size it had before, so it can grow back.
  const glm::vec3 scale = transform().localScale();
  if (scale != glm::vec3(0.0f)) startSize = scale;
  UpdateStatus();
  // A control without a placement name keeps its scale, since there is no ad to ask about.
  if (AdName.empty()) return;
  RUZURE::AdManager& ads = RUZURE::AdManager::Instance();
  const bool ready = ads.IsAdReady(ads.GetAdName(AdName));
  transform().SetLocalScale(ready ? startSize : glm::vec3(0.0f));
}

void RewardedButton::OnDestroy() {
  auto& registry = MonetizationManager::rewardedButtons;
  // Handles whose control is already gone are swept out in the same pass.
  std::erase_if(registry, [this](const engine::Ref<RewardedButton>& ref) {
    RewardedButton* button = ref.get();
    return button == nullptr || button == this;
  });
}

void RewardedButton::Initialize() {
  // Must be set before UpdateStatus below, which calls Initialize while the flag is false;
  // otherwise the two would call each other without end.
  inited = true;
  if (MonetizationManager::Instance.get() == nullptr) return;
  auto& registry = MonetizationManager::rewardedButtons;
  // Initialize can run twice, from UpdateStatus on enable and again from OnStart, so the list is
  // searched first to keep one entry per control.
  const bool listed = std::any_of(registry.begin(), registry.end(),
                                  [this](const engine::Ref<RewardedButton>& ref) { return ref.get() == this; });
  if (!listed) registry.emplace_back(this);
  UpdateStatus();
}

void RewardedButton::UpdateStatus() {
  if (!inited) Initialize();
  if (MonetizationManager::Instance.get() == nullptr) return;
  SetStatus(MonetizationManager::isRewardedAdAvailable());
}

void RewardedButton::SetStatus(bool on) {
  if (on) {
    EnableButton();
  } else {
    DisableButton();
  }
}

void RewardedButton::EnableButton() {
  // Returning here leaves the control as it is and does not disable it. A single-use control with
  // timesUsed 1 stays off after its reward even when ads are available, until ResetTimesUsed sets
  // the count back to 0.
  if (!shallReactivateByHimself || (!canBeUsedMultipleTimes && timesUsed > 0)) return;
  object().SetActive(true);
  if (engine::Button* video = rewaButton.get()) {
    video->object().SetActive(true);
    // The reroll control's owner decides when it may be pressed.
    if (object().name() != kRerollButtonName) video->interactable = true;
  } else if (engine::Button* own = selfButton.get()) {
    own->interactable = true;
  }
}

void RewardedButton::DisableButton() {
  object().SetActive(false);
  if (engine::Button* video = rewaButton.get()) {
    video->object().SetActive(false);
    video->interactable = false;
  } else if (engine::Button* own = selfButton.get()) {
    own->interactable = false;
  }
}

// The count is what stops EnableButton from bringing a single-use control back at the next status
// update. Overrides that skip this base must handle both the disabling and the count themselves.
void RewardedButton::CollectReward() {
  DisableButton();
  ++timesUsed;
}

void RewardedButton::RewardedClosed() {
  Reset();
}

void RewardedButton::Reset() {
  engine::Log::Info("RESET BUTTONS AS BEFORE REWARDED DISMISSED");
  SetLinkedButtonsUsable(true);
}

void RewardedButton::ShowRewardedVideo(const std::string& placement) {
  engine::Ref<RewardedButton> self(this);
  OpenAD(placement, [self](bool watched) {
    if (RewardedButton* button = self.get()) button->VideoState(watched);
  });
  // A new show replaces the pending call, so two shows 3 s apart give one delayed raise, 5 s after
  // the second. It is scheduled whatever OpenAD did, even when that returned early for lack of a
  // manager.
  CancelInvoke(kVideoCallName);
  Invoke(kVideoCallName, kVideoCallDelay, [this] { EventVideoCall(); });
}

void RewardedButton::ShowRewardedVideo(const std::string& placement, std::function<void(bool)> callback) {
  OpenAD(placement, std::move(callback));
}

void RewardedButton::OpenAD(const std::string& placement, std::function<void(bool)> callback) {
  if (MonetizationManager::Instance.get() == nullptr) {
    engine::Log::Error("No Monetization Manager found");
    // The callback is not called on this path.
    return;
  }
  RUZURE::AdManager& ads = RUZURE::AdManager::Instance();
  engine::Ref<RewardedButton> self(this);
  ads.OpenAd(ads.GetAdName(placement), [self, placement, callback = std::move(callback)](bool watched) {
    RewardedButton* button = self.get();
    if (button == nullptr) {
      // The scene changed while the video played: the control and whatever it would reward are gone.
      engine::Log::Warning("Rewarded video " + placement + " ended after its button was destroyed; nothing granted");
      return;
    }
    // Runs before the owner's callback, so the reward has been requested, or the buttons freed, by
    // the time the owner hears the outcome.
    button->AfterVideo(placement, watched);
    if (callback) callback(watched);
  });
}

void RewardedButton::AfterVideo(const std::string& placement, bool watched) {
  // False leaves hidden buttons hidden and just makes them pressable again; Reset passes true to
  // show them as well.
  if (!watched) return SetLinkedButtonsUsable(false);
  if (MonetizationManager* monetization = MonetizationManager::Instance.get()) {
    // The reward is not granted here: the manager gets the placement and this control.
    monetization->ShowRewarded(placement, this);
  } else {
    engine::Log::Error("No Monetization Manager found");
  }
  MarkRunFlags(placement);
}

// Both buttons become interactable whatever the argument; it only decides whether they are also
// activated.
void RewardedButton::SetLinkedButtonsUsable(bool activate) {
  for (engine::Button* button : {rewaButton.get(), normalButton.get()}) {
    if (button == nullptr) continue;
    if (activate) button->object().SetActive(true);
    button->interactable = true;
  }
}

void RewardedButton::RaiseVideoCall() {
  // Code subscribers go first, then the calls bound in content.
  VideoCall.Raise();
  for (const engine::PersistentCall& call : boundVideoCalls) call.Invoke();
}

void RewardedButton::VideoState(bool watched) {
  // This raise does not cancel the delayed one: a video closed after 3 s raises now and again at 5
  // s, while a watched one raises through the delay alone. Handlers must therefore cope with being
  // run twice.
  if (!watched) RaiseVideoCall();
}

void RewardedButton::EventVideoCall() {
  RaiseVideoCall();
}

}  // namespace game
