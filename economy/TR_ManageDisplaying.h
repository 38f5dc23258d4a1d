#pragma once
// Switches the way to the treasure room between the plain control and the video with its "no thanks".
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"

namespace game {

class TR_ManageDisplaying : public engine::Component {
  ENGINE_TYPE(TR_ManageDisplaying)

 public:
  static void Reflect(engine::FieldsBuilder<TR_ManageDisplaying>& b);

  // The first one woken.
  static inline engine::Ref<TR_ManageDisplaying> Instance;

  engine::Ref<engine::Object> _goToChestRoomButton;
  engine::Ref<engine::Object> _rewardedButtonChestRoom;
  engine::Ref<engine::Object> _noThanksRewardedChestRoom;

  void OnCreate() override;

  void EnableChestRoomRewarded();
  void EnableGoToChestRoomButton();

 private:
  void ShowRewarded(bool rewarded);
};

}  // namespace game
