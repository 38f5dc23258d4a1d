/*
 * Registers the sprite renderer type, with Renderer as its base.
 */
#include "engine/media/SpriteRenderer.h"

namespace engine {

ENGINE_REGISTER(SpriteRenderer, Renderer, "SpriteRenderer")

}  // namespace engine
