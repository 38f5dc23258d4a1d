/*
 * Registers the skinned mesh renderer type, with Renderer as its base.
 */
#include "engine/media/SkinnedMeshRenderer.h"

namespace engine {

ENGINE_REGISTER(SkinnedMeshRenderer, Renderer, "SkinnedMeshRenderer")

}  // namespace engine
