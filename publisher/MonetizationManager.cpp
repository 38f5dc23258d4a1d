/*
 * Keeps the pause, counter and ad timing state behind the rewarded buttons. OnCreate settles which
 * instance is live and loads the saved totals, and OnStart then starts the timer, reserves the
 * banner's room and initialises the buttons. ShowRewarded and ShowInterstitial both pause, stamp
 * the time, count, report and resume within a single call. Both write lastTimeAnAdShowed, so a
 * rewarded video also delays the next interstitial.
 */
#include "publisher/MonetizationManager.h"

#include "core/UserConfig.h"
#include "core/ZqPlayerPrefs.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/media/AudioListener.h"
#include "engine/tween/Tweens.h"
#include "publisher/RewardedButton.h"
#include "publisher/SDKEventManager.h"
#include "shop/VIPManager.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(MonetizationManager, engine::Component, "MonetizationManager")

void MonetizationManager::Reflect(engine::FieldsBuilder<MonetizationManager>& b) {
  b.Field("AdShowingFrequency", &MonetizationManager::AdShowingFrequency);
  b.Field("ResetTimerWithRewarded", &MonetizationManager::ResetTimerWithRewarded);
}

namespace {

// A missing VIP manager counts as not VIP, leaving the UserConfig setting to decide alone.
bool AdsRemovedForPlayer() {
  const VIPManager* vip = VIPManager::Instance.get();
  return UserConfig::NoAds() || (vip != nullptr && vip->isVIP);
}

// Takes the member by reference so that memory and the saved value move together: a total of 7
// becomes 8 in both.
void Count(int& counter, const char* key) {
  ++counter;
  ZqPlayerPrefs::SetInt(key, counter);
}

}  // namespace

void MonetizationManager::OnCreate() {
  // An instance already being destroyed does not count as live, so a new one may take its place.
  if (MonetizationManager* live = Instance.get(); live && live != this && !live->isDestroying()) {
    engine::Destroy(&object());
    return;
  }
  Instance = this;
  engine::KeepAcrossLoads(&object());
  rewardedTotalCount = ZqPlayerPrefs::GetInt(kRewardedTotalKey, 0);
  rewardedWatchedTotalCount = ZqPlayerPrefs::GetInt(kRewardedWatchedKey, 0);
  interstitialTotalCount = ZqPlayerPrefs::GetInt(kInterstitialTotalKey, 0);
}

void MonetizationManager::OnStart() {
  // A copy that gave way in OnCreate must not reserve the banner or initialise the buttons a
  // second time.
  if (Instance.get() != this) return;
  // Counting from the start makes the first interstitial wait out the full spacing too.
  lastTimeAnAdShowed = engine::Time::time();
  ShowBanner();
  engine::Ref<MonetizationManager> self(this);
  engine::Tweens::DelayedCall(
      kButtonsInitDelay,
      [self] {
        // The manager may be destroyed during the delay; the buttons are then left alone.
        if (self.get() == nullptr) return;
        // A button initialised here may leave the registry (destroyed by its own enable step).
        const std::vector<engine::Ref<RewardedButton>> buttons = rewardedButtons;
        for (const auto& ref : buttons)
          if (RewardedButton* button = ref.get()) button->Initialize();
      },
      true);
}

void MonetizationManager::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

// The placement and button are stored first because CloseRewardedBeforeValidation reads them
// later. The totals are raised before they are reported, so the events carry the new numbers.
void MonetizationManager::ShowRewarded(const std::string& placement, RewardedButton* button) {
  lastRewardTypeShowing = placement;
  lastRewardedButtonClicked = button;
  PauseGame();
  lastTimeAnAdShowed = engine::Time::time();
  Count(rewardedTotalCount, kRewardedTotalKey);
  SDKEventManager::RewardedShowed(placement, rewardedTotalCount, "");
  Count(rewardedWatchedTotalCount, kRewardedWatchedKey);
  SDKEventManager::RewardedWatched(placement, "", rewardedWatchedTotalCount);
  // With a null or destroyed button no reward is granted, yet the video stays counted.
  if (RewardedButton* asked = lastRewardedButtonClicked.get()) asked->CollectReward();
  if (ResetTimerWithRewarded) lastTimeAnAdShowed = engine::Time::time();
  // Whatever the reward did to the time scale, the game goes on at the pace it had before the video.
  ResumeGame();
}

void MonetizationManager::PauseGame() {
  // A scale of 0 is not saved: if 0.5 was saved and a second pause follows, ResumeGame still
  // returns to 0.5 instead of leaving time stopped.
  if (engine::Time::timeScale() != 0.0f) beforePauseTimescale = engine::Time::timeScale();
  engine::Time::SetTimeScale(0.0f);
  engine::AudioListener::SetPause(true);
}

void MonetizationManager::ResumeGame() {
  engine::Time::SetTimeScale(beforePauseTimescale);
  engine::AudioListener::SetPause(false);
}

void MonetizationManager::ShowBanner() {
  // When ads are removed the offset is set back to 0, so room reserved earlier is given up as
  // well.
  if (AdsRemovedForPlayer()) return HideBanner();
  SetBottomOffset(kBannerHeightPixels);
}

void MonetizationManager::HideBanner() {
  SetBottomOffset(0.0f);
}

void MonetizationManager::SetBottomOffset(float pixels) {
  // Without an interface frame (the loader) the height is kept for the next frame to apply when it starts.
  if (UIController* frame = UIController::Instance.get()) {
    frame->SetScreenBottomOffset(pixels);
  } else {
    UIController::lastBottomOffsetPIXELS = pixels;
  }
}

void MonetizationManager::CloseRewardedBeforeValidation() {
  if (RewardedButton* asked = lastRewardedButtonClicked.get()) asked->CollectReward();
  SDKEventManager::RewardedStopped(lastRewardTypeShowing);
}

void MonetizationManager::ResetTime() {
  lastTimeAnAdShowed = engine::Time::time();
}

void MonetizationManager::ShowInterstitial(const std::string& adUnit) {
  // With the last ad at 100 and a spacing of 30, a call at 129 is refused and one at 130 passes.
  if (AdsRemovedForPlayer() || engine::Time::time() - lastTimeAnAdShowed < AdShowingFrequency) {
    engine::Log::Error("Interstitial will not be showed for a configuration reason");
    return;
  }
  PauseGame();
  lastTimeAnAdShowed = engine::Time::time();
  ++interstitialSessionCount;
  Count(interstitialTotalCount, kInterstitialTotalKey);
  SDKEventManager::InterstitialShowed(interstitialTotalCount, adUnit);
  ResumeGame();
}

}  // namespace game
