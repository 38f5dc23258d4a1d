/*
 * Clears the camera's depth-texture flag at start and on each update, so code that sets it is
 * overridden.
 */
#include "ui/DisableCameraDepthBuffer.h"

#include "engine/kernel/Camera.h"
namespace game {

ENGINE_REGISTER(DisableCameraDepthBuffer, engine::Component, "DisableCameraDepthBuffer")

void DisableCameraDepthBuffer::OnStart() {
  OnUpdate();
}

void DisableCameraDepthBuffer::OnUpdate() {
  if (auto* camera = GetComponent<engine::Camera>()) camera->depthTextureEnabled = false;
}

}  // namespace game
