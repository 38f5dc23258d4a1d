#pragma once
// The claim screen of a pending reward: its get control marks the room cleared, grants the reward, closes
// the screen and lets the squad lottery close once all its reels are taken.
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Button.h"
#include "ui/UIPanel.h"

namespace game {

class LotteryManager;

class UIPanel_Reward : public UIPanel {
  ENGINE_TYPE(UIPanel_Reward)
 public:
  static void Reflect(engine::FieldsBuilder<UIPanel_Reward>& b) {
    b.Field("getButton", &UIPanel_Reward::getButton).Field("lotteryManager", &UIPanel_Reward::lotteryManager);
  }

  engine::Ref<engine::Button> getButton;
  engine::Ref<LotteryManager> lotteryManager;

  void Get();
};

}  // namespace game
