#pragma once
// The multiplier needle's video: the needle stops while it plays and, once watched, the run gold is banked
// multiplied by the zone under it. A VIP on a screen free for VIPs collects at once without a video.
#include "publisher/RewardedButton.h"

namespace game {

class GoldRoomController;
class MiniGameCurrencyUI;
class UIPanel_WorldProgress;

class RewardedX3 : public RewardedButton {
  ENGINE_TYPE(RewardedX3)
 public:
  static void Reflect(engine::FieldsBuilder<RewardedX3>& b);

  engine::Ref<MiniGameCurrencyUI> minGameScript;
  engine::Ref<UIPanel_WorldProgress> uiPanel_WorldProgress;  // the level recap the screen sits on, if any

  void CollectReward() override;
  void ShowRewardedVideo(const std::string& placement) override;
  void RewardedClosed() override;
};

// The gold room's needle video: the room is left, then the multiplied gold is banked.
class Rewarded_X5_GoldRoom : public RewardedButton {
  ENGINE_TYPE(Rewarded_X5_GoldRoom)
 public:
  static void Reflect(engine::FieldsBuilder<Rewarded_X5_GoldRoom>& b);

  engine::Ref<GoldRoomController> goldRoomController;
  engine::Ref<MiniGameCurrencyUI> minGameScript;

  void CollectReward() override;
  void ShowRewardedVideo(const std::string& placement) override;
  void RewardedClosed() override;
};

}  // namespace game
