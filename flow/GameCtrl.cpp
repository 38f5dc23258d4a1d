/*
 * Registers the component under the name GameCtrl, with no further logic.
 */
#include "flow/GameCtrl.h"

namespace game {
ENGINE_REGISTER(GameCtrl, engine::Component, "GameCtrl")
}  // namespace game
