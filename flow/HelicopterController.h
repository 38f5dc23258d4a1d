#pragma once
// The extraction helicopter of the game scene. This first cut carries what the rooms and the level need:
// being sent to a cleared room's extraction zone, and the transport to the next room (the switch, the squad,
// its camera and drones set down at the new room's respawn point, then the run resumes). The flight, the
// doors, the rope and the squad's arrival build on it.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/kernel/Routine.h"

namespace game {

class RoomController;

class HelicopterController : public engine::Component {
 public:
  ENGINE_TYPE(HelicopterController)

 public:
  static void Reflect(engine::FieldsBuilder<HelicopterController>& b);

  static inline engine::Ref<HelicopterController> Instance;

  float transportDelay = 0.5f;
  bool isManeuvering = false;
  bool isWaiting = false;
  // The extraction zone (or rally point) flown to; none while idle.
  engine::Ref<engine::Object> currentTarget;
  int transports = 0;

  void OnCreate() override;
  void OnDestroy() override;

  void GoToExtraction();
  void Transport();

 private:
  engine::Routine Transporting();
  void CarrySquadTo(RoomController& room);
};

}  // namespace game
