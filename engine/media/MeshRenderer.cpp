/*
 * Registers MeshRenderer under its own name, with Renderer as base.
 */
#include "engine/media/MeshRenderer.h"

namespace engine {

ENGINE_REGISTER(MeshRenderer, Renderer, "MeshRenderer")

}  // namespace engine
