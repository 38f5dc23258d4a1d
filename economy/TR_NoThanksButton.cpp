/*
 * Declining more keys goes through the key manager's CloseChestRoom, the same way out as the home
 * button.
 */
#include "economy/TR_NoThanksButton.h"

#include "economy/TR_KeyManager.h"
#include "engine/ui/PersistentCall.h"

namespace game {

ENGINE_REGISTER(TR_NoThanksButton, engine::Component, "TR_NoThanksButton")
ENGINE_OPERATIONS(TR_NoThanksButton, ENGINE_OP(Action))

void TR_NoThanksButton::Action() {
  TR_KeyManager::Instance()->CloseChestRoom();
}

}  // namespace game
