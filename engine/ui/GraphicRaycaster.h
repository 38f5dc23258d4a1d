#pragma once
// Marks a canvas whose graphics take touches. Canvases without one (display-only layers such as toasts and
// health bars) never stand between a finger and the elements below. A nested canvas is served by the
// nearest raycaster on it or above it.
#include "engine/object/Component.h"

namespace engine {

class GraphicRaycaster : public Component {
  ENGINE_TYPE(GraphicRaycaster)
 public:
  static void Reflect(FieldsBuilder<GraphicRaycaster>& b);
  bool ignoreReversedGraphics = true;  // a graphic turned away from the viewer takes no touches
};

}  // namespace engine
