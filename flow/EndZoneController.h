#pragma once
// A zone that ends the level with success once the whole squad stands in it during play.
#include "flow/ZoneController.h"

namespace game {

class EndZoneController : public ZoneController {
 public:
  ENGINE_TYPE(EndZoneController)

 public:
  static void Reflect(engine::FieldsBuilder<EndZoneController>&) {}

  // Replaces the zone's own step: no look, only the level's end.
  void OnUpdate() override;
};

}  // namespace game
