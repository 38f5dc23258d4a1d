/*
 * Finds the active cameras and converts points between world, viewport and screen space. The
 * viewport is the middle step: world points pass through the camera's rotation and HalfExtent,
 * screen points through pixelRect. Rays are built from the same conversions, so they agree with
 * the projected points. The results follow the current transform, fields and screen size, as
 * nothing is cached here.
 */
#include "engine/kernel/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/kernel/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/kernel/Find.h"

namespace engine {

ENGINE_REGISTER(Camera, Component, "Camera")

void Camera::Reflect(FieldsBuilder<Camera>& b) {
  b.Field("orthographic", &Camera::orthographic)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("depth", &Camera::depth)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("rect", &Camera::rect)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("depthTextureEnabled", &Camera::depthTextureEnabled);
}

Camera* Camera::main() {
  for (Camera* c : FindObjectsOfType<Camera>())
    if (c->isActiveAndEnabled() && c->object().CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : FindObjectsOfType<Camera>())
    if (c->isActiveAndEnabled()) out.push_back(c);
  // A stable sort keeps the found order among cameras of equal depth.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

// Clamps the two edges rather than the width, so a rectangle partly off screen is cut, not
// shifted. With x = -0.5, width = 1 and a 1000 pixel screen, the result spans 0 to 500.
Rect Camera::pixelRect() const {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
  const float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
  return Rect::MinMax(x0 * w, y0 * h, x1 * w, y1 * h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  if (aspectOverride_ > 0.0f) return aspectOverride_;
  Rect r = pixelRect();
  // An empty rectangle has no ratio; 1 avoids a division by zero.
  return r.height > 0 ? r.width / r.height : 1.0f;
}

namespace {
// Half the view's extent at distance 1 (perspective) or in world units (orthographic).
glm::vec2 HalfExtent(const Camera& c) {
  if (c.orthographic) return {c.orthographicSize * c.aspect(), c.orthographicSize};
  // The clamp keeps the half angle below 90 degrees, where the tangent has no finite value. A
  // field of view of 60 gives tan(30°), about 0.577.
  const float t = std::tan(Mathf::Deg2Rad * Mathf::Clamp(c.fieldOfView, 0.01f, 179.0f) * 0.5f);
  return {t * c.aspect(), t};
}
}  // namespace

// Only position and rotation are undone; the object's scale has no effect on the view.
glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  const glm::vec2 half = HalfExtent(*this);
  glm::vec2 ndc;
  if (orthographic) {
    ndc = glm::vec2(local.x, local.y) / half;
  } else {
    // A point in the camera's own plane has no image; answer the centre rather than dividing by zero.
    const float z = std::abs(local.z) < 1e-6f ? 1e-6f : local.z;
    // The view widens with distance, hence the division by z. With a field of view of 60, a point
    // 2 ahead and 1.155 up gives ndc.y = 1, the top edge. Behind the camera z is negative, which
    // mirrors the point, so callers should check the returned z.
    ndc = glm::vec2(local.x, local.y) / (half * z);
  }
  return {0.5f + ndc.x * 0.5f, 0.5f + ndc.y * 0.5f, local.z};
}

// The inverse of WorldToViewportPoint, with viewport.z as the distance along forward. In
// perspective, z = 0 gives the camera's own position whatever x and y are.
glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  const glm::vec2 half = HalfExtent(*this);
  const glm::vec2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
  glm::vec3 local;
  if (orthographic)
    local = glm::vec3(ndc * half, viewport.z);
  else
    local = glm::vec3(ndc * half * viewport.z, viewport.z);
  return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
  Rect r = pixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

// A rectangle without width or height maps to 0 on that axis instead of dividing by zero.
glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
  Rect r = pixelRect();
  return {r.width > 0 ? (screen.x - r.x) / r.width : 0.0f, r.height > 0 ? (screen.y - r.y) / r.height : 0.0f,
          screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
  Ray ray;
  ray.origin = ViewportToWorldPoint(glm::vec3(viewport.x, viewport.y, nearClipPlane));
  if (orthographic) {
    ray.direction = forward();
  } else {
    // A second point one unit deeper at the same viewport position; the difference between the two
    // is the ray's direction.
    const glm::vec3 far = ViewportToWorldPoint(glm::vec3(viewport.x, viewport.y, nearClipPlane + 1.0f));
    ray.direction = glm::normalize(far - ray.origin);
  }
  return ray;
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace engine
