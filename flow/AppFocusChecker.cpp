/*
 * Registers the focus listener, whose handler has an empty body.
 */
#include "flow/AppFocusChecker.h"

namespace game {
ENGINE_REGISTER(AppFocusChecker, engine::Component, "AppFocusChecker")
}  // namespace game
