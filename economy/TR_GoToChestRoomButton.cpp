#include "economy/TR_GoToChestRoomButton.h"

#include "engine/ui/PersistentCall.h"

namespace game {

ENGINE_REGISTER(TR_GoToChestRoomButton, engine::Component, "TR_GoToChestRoomButton")
ENGINE_OPERATIONS(TR_GoToChestRoomButton, ENGINE_OP(Action))

void TR_GoToChestRoomButton::Action() {
  // Nothing: the room opens only from the developer key.
}

}  // namespace game
