#pragma once
// A trail behind a moving object: while emitting, a point is added each frame the object has moved at least
// minVertexDistance; points older than `time` seconds (scaled) fade out and are dropped.
#include <vector>

#include <glm/glm.hpp>

#include "engine/media/Gradient.h"
#include "engine/media/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
  ENGINE_TYPE(TrailRenderer)
 public:
  float time = 5.0f;
  bool emitting = true;
  float minVertexDistance = 0.1f;
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  float widthMultiplier = 1.0f;
  Gradient colorGradient;
  bool autodestruct = false;

  static void Reflect(FieldsBuilder<TrailRenderer>& b);
  void OnEnable() override;
  void OnDisable() override;

  // Drops every point.
  void Clear() { points_.clear(); }
  int positionCount() const { return static_cast<int>(points_.size()); }
  glm::vec3 GetPosition(int index) const;
  // Called by the media system once per frame.
  void Sample(double now);

 private:
  struct Point {
    glm::vec3 position;
    double born;
  };
  std::vector<Point> points_;
};

}  // namespace engine
