/*
 * Records the recent positions of a moving object as a trail. Enabling and disabling adds it to
 * and takes it from the media system's trails; Sample then ages out old points, adds a new one and
 * may destroy the object, in that order.
 */
#include "engine/media/TrailRenderer.h"

#include <algorithm>

#include "engine/media/MediaSystem.h"
#include "engine/kernel/World.h"

namespace engine {

ENGINE_REGISTER(TrailRenderer, Renderer, "TrailRenderer")

void TrailRenderer::Reflect(FieldsBuilder<TrailRenderer>& b) {
  b.Field("time", &TrailRenderer::time)
      .Field("emitting", &TrailRenderer::emitting)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("widthMultiplier", &TrailRenderer::widthMultiplier)
      .Field("colorGradient", &TrailRenderer::colorGradient)
      .Field("autodestruct", &TrailRenderer::autodestruct);
}

void TrailRenderer::OnEnable() {
  MediaSystem::Get().trails.Add(*this);
}
void TrailRenderer::OnDisable() {
  MediaSystem::Get().trails.Remove(*this);
}

glm::vec3 TrailRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? points_[index].position : glm::vec3(0);
}

void TrailRenderer::Sample(double now) {
  if (!isActiveAndEnabled()) return;
  // The remaining points keep their order, so the last one is still the newest.
  points_.erase(
      std::remove_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.born > time; }),
      points_.end());
  if (emitting) {
    glm::vec3 here = transform().position();
    // Distance is measured from the last recorded point, so slow movement adds up: at 0.1, steps
    // of 0.04 record a point on the third.
    if (points_.empty() || glm::length(here - points_.back().position) >= minVertexDistance)
      points_.push_back({here, now});
  }
  // A trail that stopped emitting and faded out removes its object when told to.
  if (autodestruct && !emitting && points_.empty()) World::Current().Destroy(&object());
}

}  // namespace engine
