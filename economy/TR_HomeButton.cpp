/*
 * Passes the press to the key manager, whose CloseChestRoom leaves the room by reloading the
 * active scene.
 */
#include "economy/TR_HomeButton.h"

#include "economy/TR_KeyManager.h"
#include "engine/ui/PersistentCall.h"

namespace game {

ENGINE_REGISTER(TR_HomeButton, engine::Component, "TR_HomeButton")
ENGINE_OPERATIONS(TR_HomeButton, ENGINE_OP(Action))

void TR_HomeButton::Action() {
  TR_KeyManager::Instance()->CloseChestRoom();
}

}  // namespace game
