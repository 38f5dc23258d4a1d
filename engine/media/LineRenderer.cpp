/*
 * Reads and writes the line's points with bounds checks and works out its width along the way.
 */
#include "engine/media/LineRenderer.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER(LineRenderer, Renderer, "LineRenderer")

void LineRenderer::Reflect(FieldsBuilder<LineRenderer>& b) {
  b.Field("positions", &LineRenderer::positions)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("widthMultiplier", &LineRenderer::widthMultiplier)
      .Field("colorGradient", &LineRenderer::colorGradient)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("loop", &LineRenderer::loop);
}

// Never grows the list, so SetPositionCount or SetPositions has to make room first.
void LineRenderer::SetPosition(int index, const glm::vec3& position) {
  if (index >= 0 && index < positionCount()) positions[index] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions[index] : glm::vec3(0);
}

// With widths 1 to 3 and multiplier 0.5, t = 0.25 gives 1.5 * 0.5 = 0.75; a t outside the range
// takes the nearer end's width.
float LineRenderer::WidthAt(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  return (startWidth + (endWidth - startWidth) * t) * widthMultiplier;
}

}  // namespace engine
