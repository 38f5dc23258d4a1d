/*
 * Runs the base class's reward step first and only then asks the mystery manager to unlock its
 * gift.
 */
#include "publisher/RB_UnlockDance.h"

#include "economy/MysteryManager.h"
#include "engine/log/Log.h"

namespace game {

ENGINE_REGISTER(RB_UnlockDance, RewardedButton, "RB_UnlockDance")

void RB_UnlockDance::CollectReward() {
  engine::Log::Error("BUTTON CLICKED");
  RewardedButton::CollectReward();
  MysteryManager::Instance()->UnlockMysteryGift();
}

}  // namespace game
