#pragma once
// One tick of a room position in the menu's room strip: done for the rooms behind the player, active for
// the room the player is at, default for the rooms ahead. The state is decided each time the tick shows.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class RoomTickManager;

class RoomTickController : public engine::Component {
  ENGINE_TYPE(RoomTickController)
 public:
  static void Reflect(engine::FieldsBuilder<RoomTickController>& b);

  enum class RoomTickState { Default = 0, Active = 1, Done = 2 };

  // Index 0 default, 1 active, 2 done.
  std::vector<engine::Ref<engine::Object>> visuals;
  engine::Ref<engine::Object> lootIcon;
  engine::Ref<RoomTickManager> roomTickManager;
  RoomTickState currentRoomTickState = RoomTickState::Default;

  RoomTickState CurrentRoomTickState() const { return currentRoomTickState; }
  // Redraws only when the state changes.
  void SetCurrentRoomTickState(RoomTickState state);

  void OnCreate() override;
  void OnEnable() override;

 private:
  void Show(RoomTickState state);
};

}  // namespace game

ENGINE_ENUM_NAMES(game::RoomTickController::RoomTickState,
                  {"Default", game::RoomTickController::RoomTickState::Default},
                  {"Active", game::RoomTickController::RoomTickState::Active},
                  {"Done", game::RoomTickController::RoomTickState::Done})
