/*
 * Replaces the base class's reward step with one log line, without calling the base.
 */
#include "publisher/RB_RewardMultiplier.h"

#include "engine/log/Log.h"

namespace game {

ENGINE_REGISTER(RB_RewardMultiplier, RewardedButton, "RB_RewardMultiplier")

void RB_RewardMultiplier::CollectReward() {
  engine::Log::Error("CODE YOUR OWN BEHAVIOUR HERE");
}

}  // namespace game
