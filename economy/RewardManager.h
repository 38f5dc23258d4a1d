#pragma once
// Grants rewards. Callers select a reward (SetReward) and then claim it (ClaimReward); the title decides the
// grant, which differs between the game scene (a squad is in play) and the menu (only stored counts change).
#include "economy/LotteryReward.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class RewardManager : public engine::Component {
 public:
  ENGINE_TYPE(RewardManager)

 public:
  static void Reflect(engine::FieldsBuilder<RewardManager>& b);

  static inline engine::Ref<RewardManager> Instance;

  engine::Ref<LotteryReward> reward;
  int claimedCount = 0;  // rewards granted by this manager, for the scene's own bookkeeping

  void OnCreate() override;
  void OnDestroy() override;

  void SetReward(LotteryReward* rewardToSet, bool shallShowReward);
  // Opens the preview panel over the others.
  void ShowReward();
  void ClaimReward(bool setRoomCleared);
};

}  // namespace game
