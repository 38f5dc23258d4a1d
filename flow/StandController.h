#pragma once
// A stand of a shop room. When the squad's rally point walks up to it, the play screen gives way to the
// in-level shop (or the fortune wheel) and the run pauses; the squad must walk off past a margin before the
// stand can open again.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class InGameShopManager;
class RoomController;

class StandController : public engine::Component {
 public:
  ENGINE_TYPE(StandController)

 public:
  enum class StandType { Shop = 0, Wheel = 1, BlackMarket = 2, FBI = 3 };

  static void Reflect(engine::FieldsBuilder<StandController>& b);

  StandType standType = StandType::Shop;
  float triggerDistance = 2.0f;
  float margin = 1.0f;
  engine::Ref<engine::Object> standKeeper;
  engine::Ref<RoomController> room;
  // Where distances are measured to; the stand itself when unset.
  engine::Ref<engine::Object> triggerZone;
  bool isNear = false;
  // The stand's offers were drawn (or restored) once already.
  bool hasRoll = false;
  // The shop of this stand's type, switched on when the stand opens.
  engine::Ref<InGameShopManager> inGameShopManager;

  void OnUpdate() override;

 private:
  // Switches on the shop of this stand's type, every other shop off.
  void PickShop();
};

}  // namespace game

ENGINE_ENUM_NAMES(game::StandController::StandType, {"Shop", game::StandController::StandType::Shop},
                  {"Wheel", game::StandController::StandType::Wheel},
                  {"BlackMarket", game::StandController::StandType::BlackMarket},
                  {"FBI", game::StandController::StandType::FBI})
