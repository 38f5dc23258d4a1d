/*
 * Registers the screen-edge marker target as a component type under its string name.
 */
#include "flow/InterestPointController.h"

namespace game {

ENGINE_REGISTER(InterestPointController, engine::Component, "InterestPointController")

}  // namespace game
