/*
 * Drives a multiplier screen through a video. Showing the video also tells the screen its reward
 * was pressed, collecting banks the multiplied currency, and closing the video resets the control
 * and lets the screen continue. The two classes differ in their second target: one moves the level
 * recap to its next video, the other leaves the gold room.
 */
#include "publisher/RewardedX3.h"

#include "economy/MiniGameCurrencyUI.h"
#include "flow/GoldRoomController.h"
#include "shop/VIPManager.h"
#include "ui/UIPanel_WorldProgress.h"

namespace game {

ENGINE_REGISTER(RewardedX3, RewardedButton, "RewardedX3")
ENGINE_REGISTER(Rewarded_X5_GoldRoom, RewardedButton, "Rewarded_X5_GoldRoom")

void RewardedX3::Reflect(engine::FieldsBuilder<RewardedX3>& b) {
  b.Field("minGameScript", &RewardedX3::minGameScript)
      .Field("uiPanel_WorldProgress", &RewardedX3::uiPanel_WorldProgress);
}

void RewardedX3::CollectReward() {
  RewardedButton::CollectReward();
  if (MiniGameCurrencyUI* screen = minGameScript.get()) screen->CollectCurrencyRewarded();
  if (UIPanel_WorldProgress* recap = uiPanel_WorldProgress.get()) recap->NextVideo();
}

void RewardedX3::ShowRewardedVideo(const std::string& placement) {
  MiniGameCurrencyUI* screen = minGameScript.get();
  const VIPManager* vip = VIPManager::Instance.get();
  // The shortcut needs both the screen's flag and an active VIP; if either manager or screen is
  // absent, the normal video is shown.
  if (screen && screen->freeForVIP && vip && vip->isVIP)
    CollectReward();
  else
    RewardedButton::ShowRewardedVideo(placement);
  // The reference is read again because the collect or the video call above may have changed what
  // it points to.
  if (MiniGameCurrencyUI* still = minGameScript.get()) still->PressReward();
}

void RewardedX3::RewardedClosed() {
  Reset();
  if (MiniGameCurrencyUI* screen = minGameScript.get()) screen->ContinueReward();
}

void Rewarded_X5_GoldRoom::Reflect(engine::FieldsBuilder<Rewarded_X5_GoldRoom>& b) {
  b.Field("goldRoomController", &Rewarded_X5_GoldRoom::goldRoomController)
      .Field("minGameScript", &Rewarded_X5_GoldRoom::minGameScript);
}

void Rewarded_X5_GoldRoom::CollectReward() {
  RewardedButton::CollectReward();
  // The room is left before the gold is banked.
  if (GoldRoomController* room = goldRoomController.get()) room->Leave();
  if (MiniGameCurrencyUI* screen = minGameScript.get()) screen->CollectCurrencyRewarded();
}

void Rewarded_X5_GoldRoom::ShowRewardedVideo(const std::string& placement) {
  RewardedButton::ShowRewardedVideo(placement);
  if (MiniGameCurrencyUI* screen = minGameScript.get()) screen->PressReward();
}

void Rewarded_X5_GoldRoom::RewardedClosed() {
  Reset();
  if (MiniGameCurrencyUI* screen = minGameScript.get()) screen->ContinueReward();
}

}  // namespace game
