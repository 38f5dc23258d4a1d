#pragma once
// A zone that, once the whole squad stands in it during play, fades the screen and puts the squad, the
// helicopter, the camera and the drones at another point of the level. The level counts it as the next
// room in memory only.
#include "engine/kernel/Routine.h"
#include "flow/ZoneController.h"

namespace game {

class TransitionZoneController : public ZoneController {
 public:
  ENGINE_TYPE(TransitionZoneController)

 public:
  static void Reflect(engine::FieldsBuilder<TransitionZoneController>& b);

  float teleportDelay = 0.5f;
  engine::Ref<engine::Object> respawn;

  void OnLateUpdate() override;
  bool teleporting() const { return teleporting_; }

 private:
  engine::Routine Teleport();
  bool teleporting_ = false;
};

}  // namespace game
