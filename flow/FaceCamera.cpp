/*
 * Turns its object in the late update: m_FaceUp wins over m_FaceForward, and the camera counts
 * only with both off. An empty camera reference is looked up again on each pass, so a camera that
 * appears later is still found.
 */
#include "flow/FaceCamera.h"

#include "engine/math/Mathf.h"

namespace game {

ENGINE_REGISTER(FaceCamera, engine::Component, "FaceCamera")

namespace {
constexpr float kFar = 1000.0f;
}

void FaceCamera::OnStart() {
  m_Camera = engine::Camera::main();
}

void FaceCamera::OnLateUpdate() {
  if (!m_Camera) m_Camera = engine::Camera::main();
  const glm::vec3 own = transform().position();
  if (m_FaceUp) {
    transform().LookAt({own.x, own.y + kFar, own.z});
  } else if (m_FaceForward) {
    transform().LookAt({own.x, own.y, kFar});
  } else if (const engine::Camera* camera = m_Camera.get()) {
    // Copies the camera's axes instead of aiming at its position, so billboards across the whole
    // view stay parallel to each other.
    transform().SetRotation(
        engine::Quat::LookRotation(camera->transform().forward(), camera->transform().up()));
  }
}

}  // namespace game
