/*
 * Registers the inverted-mask image as a kind of engine Image.
 */
#include "flow/CutoutMaskUI.h"

namespace game {

ENGINE_REGISTER(CutoutMaskUI, engine::Image, "CutoutMaskUI")

}  // namespace game
