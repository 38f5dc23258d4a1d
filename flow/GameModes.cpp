/*
 * Registers the component under the name GameModes and adds nothing else.
 */
#include "flow/GameModes.h"

namespace game {
ENGINE_REGISTER(GameModes, engine::Component, "GameModes")
}  // namespace game
