#pragma once
// The rewarded-video state of the application: it pauses the game around a reward, counts the videos and
// the interstitials, hands the reward to the button that asked for the video, keeps the registry of
// rewarded buttons and reserves room at the bottom of the screen for the banner. One persistent instance:
// the first one made keeps the state, a later copy removes itself.
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class RewardedButton;

class MonetizationManager : public engine::Component {
  ENGINE_TYPE(MonetizationManager)
 public:
  static void Reflect(engine::FieldsBuilder<MonetizationManager>& b);

  static constexpr const char* kRewardedTotalKey = "MM_rewardedTotalCount";
  static constexpr const char* kRewardedWatchedKey = "MM_rewardedWatchedTotalCount";
  static constexpr const char* kInterstitialTotalKey = "MM_interstitialTotalCount";
  static constexpr float kBannerHeightPixels = 100.0f;
  // Real seconds after the start before every registered button is initialised.
  static constexpr float kButtonsInitDelay = 0.02f;

  static inline engine::Ref<MonetizationManager> Instance;
  // Every rewarded button from its first start until it is destroyed.
  static inline std::vector<engine::Ref<RewardedButton>> rewardedButtons;

  float beforePauseTimescale = 1.0f;
  std::string lastRewardTypeShowing;
  engine::Ref<RewardedButton> lastRewardedButtonClicked;
  int rewardedTotalCount = 0;
  int rewardedWatchedTotalCount = 0;
  int interstitialTotalCount = 0;
  int interstitialSessionCount = 0;
  float lastTimeAnAdShowed = 0.0f;
  float AdShowingFrequency = 30.0f;
  bool ResetTimerWithRewarded = true;

  // Rewarded buttons offer themselves on this; whether a video is loaded is asked per position.
  static bool isRewardedAdAvailable() { return true; }

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  // The reward of a watched video, run inside the video's callback: the game is paused, the video counted,
  // the button's reward granted, and the time scale put back to what it was before the pause.
  void ShowRewarded(const std::string& placement, RewardedButton* button);
  void PauseGame();
  void ResumeGame();
  void ShowBanner();
  void HideBanner();
  void RemoveAds() { HideBanner(); }
  void InitializeAds() { ShowBanner(); }
  void LoadBannerAd() { ShowBanner(); }
  void CloseRewardedBeforeValidation();
  void ResetTime();
  // Books an interstitial when ads are on and the spacing has passed; it opens no ad itself.
  void ShowInterstitial(const std::string& adUnit);

 private:
  static void SetBottomOffset(float pixels);
};

}  // namespace game
