/*
 * Registers the component and its reflected field; the raycast itself is done elsewhere.
 */
#include "engine/ui/GraphicRaycaster.h"

namespace engine {

ENGINE_REGISTER(GraphicRaycaster, Component, "GraphicRaycaster")

void GraphicRaycaster::Reflect(FieldsBuilder<GraphicRaycaster>& b) {
  b.Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);
}

}  // namespace engine
