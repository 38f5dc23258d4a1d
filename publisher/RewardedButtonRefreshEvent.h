#pragma once
// A video that ends the cooldown of the event widget it sits in.
#include "engine/object/Handle.h"
#include "publisher/RewardedButton.h"

namespace game {

class EventWidgetController;

class RewardedButtonRefreshEvent : public RewardedButton {
  ENGINE_TYPE(RewardedButtonRefreshEvent)
 public:
  engine::Ref<EventWidgetController> eventWidgetController;

  void OnCreate() override;
  void CollectReward() override;
};

}  // namespace game
