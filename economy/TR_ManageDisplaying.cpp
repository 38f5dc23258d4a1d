/*
 * Switches three optional objects together: each call gives the plain button the opposite state to
 * the video and its "no thanks". Both public methods go through ShowRewarded, which keeps the two
 * sides from being set apart.
 */
#include "economy/TR_ManageDisplaying.h"

namespace game {

ENGINE_REGISTER(TR_ManageDisplaying, engine::Component, "TR_ManageDisplaying")

void TR_ManageDisplaying::Reflect(engine::FieldsBuilder<TR_ManageDisplaying>& b) {
  b.Field("_goToChestRoomButton", &TR_ManageDisplaying::_goToChestRoomButton);
  b.Field("_rewardedButtonChestRoom", &TR_ManageDisplaying::_rewardedButtonChestRoom);
  b.Field("_noThanksRewardedChestRoom", &TR_ManageDisplaying::_noThanksRewardedChestRoom);
}

void TR_ManageDisplaying::OnCreate() {
  // A later component leaves Instance alone while it is still set.
  if (!Instance) Instance = this;
}

void TR_ManageDisplaying::ShowRewarded(bool rewarded) {
  if (engine::Object* plain = _goToChestRoomButton.get()) plain->SetActive(!rewarded);
  if (engine::Object* video = _rewardedButtonChestRoom.get()) video->SetActive(rewarded);
  if (engine::Object* no = _noThanksRewardedChestRoom.get()) no->SetActive(rewarded);
}

void TR_ManageDisplaying::EnableChestRoomRewarded() {
  ShowRewarded(true);
}

void TR_ManageDisplaying::EnableGoToChestRoomButton() {
  ShowRewarded(false);
}

}  // namespace game
