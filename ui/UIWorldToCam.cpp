/*
 * Turns the element to the camera's forward direction, or its opposite when inverse is set, using
 * the main camera looked up once in OnStart.
 */
#include "ui/UIWorldToCam.h"

namespace game {

ENGINE_REGISTER(UIWorldToCam, engine::Component, "UIWorldToCam")

void UIWorldToCam::Reflect(engine::FieldsBuilder<UIWorldToCam>& b) {
  b.Field("inverse", &UIWorldToCam::inverse);
}

void UIWorldToCam::OnStart() {
  mainCamera = engine::Camera::main();
}

void UIWorldToCam::OnUpdate() {
  if (engine::Camera* camera = mainCamera.get())
    transform().SetForward(inverse ? -camera->forward() : camera->forward());
}

}  // namespace game
