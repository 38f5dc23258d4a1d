/*
 * Registers the panel animation hook with the engine under its name.
 */
#include "ui/UIPanelAnimation.h"

namespace game {

ENGINE_REGISTER(UIPanelAnimation, engine::Component, "UIPanelAnimation")

}  // namespace game
