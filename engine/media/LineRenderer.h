#pragma once
// A polyline through `positions` (world space unless told otherwise), its width ramping from startWidth to
// endWidth times widthMultiplier and its colour following colorGradient along the line.
#include <vector>

#include <glm/glm.hpp>

#include "engine/media/Gradient.h"
#include "engine/media/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
  ENGINE_TYPE(LineRenderer)
 public:
  std::vector<glm::vec3> positions;
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  float widthMultiplier = 1.0f;
  Gradient colorGradient;
  bool useWorldSpace = true;
  bool loop = false;

  static void Reflect(FieldsBuilder<LineRenderer>& b);

  int positionCount() const { return static_cast<int>(positions.size()); }
  // New points start at the origin; dropped ones are gone.
  void SetPositionCount(int count) { positions.resize(count > 0 ? static_cast<size_t>(count) : 0); }
  // Out-of-range indexes are ignored (reads answer the origin).
  void SetPosition(int index, const glm::vec3& position);
  glm::vec3 GetPosition(int index) const;
  void SetPositions(const std::vector<glm::vec3>& values) { positions = values; }

  glm::vec4 startColor() const { return colorGradient.Evaluate(0.0f); }
  glm::vec4 endColor() const { return colorGradient.Evaluate(1.0f); }
  // Replaces the gradient with a two-key ramp.
  void SetColors(const glm::vec4& start, const glm::vec4& end) {
    colorGradient = Gradient::Between(start, end);
  }
  // Width at `t` in [0, 1] along the line.
  float WidthAt(float t) const;
};

}  // namespace engine
