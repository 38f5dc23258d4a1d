/*
 * Logs each pickup and asks the key manager for one key, which it refuses when already at its
 * maximum.
 */
#include "economy/TR_Key.h"

#include "economy/TR_KeyManager.h"
#include "engine/log/Log.h"
#include "engine/ui/PersistentCall.h"

namespace game {

ENGINE_REGISTER(TR_Key, engine::Component, "TR_Key")
ENGINE_OPERATIONS(TR_Key, ENGINE_OP(RecoltKey))

void TR_Key::RecoltKey() {
  engine::Log::Error("Play Key Recolted Animation");
  TR_KeyManager::Instance()->AddKey(1);
}

}  // namespace game
