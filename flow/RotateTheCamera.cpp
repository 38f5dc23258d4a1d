/*
 * Registers the component; its turning is done inline in the header.
 */
#include "flow/RotateTheCamera.h"

namespace game {

ENGINE_REGISTER(RotateTheCamera, engine::Component, "RotateTheCamera")

}  // namespace game
