/*
 * Turns objects to face a camera on each update: the first type looks up the current main camera
 * every time, while the second keeps the one it has from the start.
 */
#include "flow/LookAtCamera.h"

namespace game {

ENGINE_REGISTER(LookAtCamera, engine::Component, "LookAtCamera")

void LookAtCamera::OnUpdate() {
  if (engine::Camera* camera = engine::Camera::main()) transform().LookAt(camera->transform().position());
}

namespace MyUtilites {

ENGINE_REGISTER(LookAtCamera, engine::Component, "MyUtilites.LookAtCamera")

void LookAtCamera::OnStart() {
  if (!_camera) _camera = engine::Camera::main();
}

void LookAtCamera::OnUpdate() {
  if (engine::Camera* camera = _camera.get()) transform().LookAt(camera->transform().position());
}

}  // namespace MyUtilites

}  // namespace game
