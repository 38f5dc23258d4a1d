/*
 * Registers MeshFilter as a Component under the name "MeshFilter".
 */
#include "engine/media/MeshFilter.h"

namespace engine {

ENGINE_REGISTER(MeshFilter, Component, "MeshFilter")

}  // namespace engine
