/*
 * Reads the first two touches each frame and turns them into a zoom or an orbit of the main
 * camera. The static switch creates the one instance, and OnCreate registers it and keeps it
 * across scene loads. OnUpdate needs a target collider before it hands the touches to Analyse,
 * which picks DoScale, DoMove or neither from the angles between the motions. DoMove relies on the
 * two helper objects built in OnStart and does nothing without them.
 */
#include "flow/CameraCtrl/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/kernel/Screen.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "publisher/Zq/AndroidBridge.h"

namespace game::CameraCtrl {

ENGINE_REGISTER(CameraController, engine::Component, "CameraCtrl.CameraController")

namespace {

// The angle between two screen vectors in degrees; 0 when either is too short to have a direction.
float AngleBetween(const glm::vec2& a, const glm::vec2& b) {
  const double lengths = static_cast<double>(glm::length(a)) * static_cast<double>(glm::length(b));
  // Guards the division below when a finger has not moved.
  if (lengths < 1e-15) return 0.0f;
  // Rounding can push the cosine slightly past 1 or -1, where acos gives NaN.
  const double cosine = std::clamp(static_cast<double>(glm::dot(a, b)) / lengths, -1.0, 1.0);
  return static_cast<float>(std::acos(cosine) * 180.0 / 3.14159265358979323846);
}

std::string Text(const glm::vec2& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
}

}  // namespace

void CameraController::SetIsEnable(bool value) {
  // Repeating the current value must do nothing: a second turn-on would save the tool's own "true"
  // over the setting to be given back.
  if (value == isEnable_) return;
  isEnable_ = value;
  if (value) {
    multiTouchEnableBak = engine::Input::multiTouchEnabled();
    engine::Input::SetMultiTouchEnabled(true);
    if (!inst) engine::Object::Create("CameraController")->AddComponent<CameraController>();
  } else if (inst) {
    engine::Input::SetMultiTouchEnabled(multiTouchEnableBak);
  }
}

float CameraController::moveRate() {
  // Zero stands for "not asked yet"; any other answer is kept for the life of this component.
  if (moveRate_ == 0.0f) moveRate_ = Zq::AndroidBridge::CallActivityFun<float>("CameraMoveRateSpeed");
  return moveRate_;
}

engine::Camera* CameraController::mainCamera() {
  if (!mainCamera_) mainCamera_ = engine::Camera::main();
  return mainCamera_.get();
}

void CameraController::OnCreate() {
  if (!inst) {
    inst = this;
    engine::KeepAcrossLoads(&object());
  } else if (inst.get() != this) {
    // An extra copy removes its whole object, not just this component, and leaves inst alone.
    engine::Destroy(&object());
  }
}

void CameraController::OnDestroy() {
  if (inst.get() == this) inst = nullptr;
}

void CameraController::OnStart() {
  engine::Object* target = engine::Object::Create("target", &object());
  posTarget = target;
  // Made a child of the target helper so that turning that helper carries this one around it;
  // DoMove depends on this.
  posCamera = engine::Object::Create("posCamera", target);
}

engine::Collider* CameraController::Target() {
  // Once found, the collider stays the target while its reference holds, so the orbit centre does
  // not jump as the view turns.
  if (engine::Collider* current = currTargetCollider.get()) return current;
  // Drops the cached camera so that the ray starts from the current main one.
  mainCamera_ = nullptr;
  engine::Camera* camera = mainCamera();
  if (camera == nullptr) return nullptr;
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(camera->transform().position(), camera->forward(), hit))
    currTargetCollider = hit.collider;
  return currTargetCollider.get();
}

void CameraController::OnUpdate() {
  if (!isEnable_ || engine::Input::touchCount() < 2) return;
  if (DebugLog) sb = "touchCount : " + std::to_string(engine::Input::touchCount()) + "\n";
  if (Target() != nullptr) {
    const engine::Touch t1 = engine::Input::GetTouch(0), t2 = engine::Input::GetTouch(1);
    Analyse(t1.deltaPosition, t2.deltaPosition, t1.position, t2.position);
  } else if (DebugLog) {
    sb += "没有找到目标\n";
  }
  if (DebugLog) {
    message = sb;
    engine::Log::Info(message);
  }
}

void CameraController::Analyse(const glm::vec2& d1, const glm::vec2& d2, const glm::vec2& p1,
                               const glm::vec2& p2) {
  const float angle = AngleBetween(d1, d2);
  if (DebugLog) {
    sb += "DeltaPositions : " + Text(d1) + "  " + Text(d2) + "\n";
    sb += "Angle : " + std::to_string(angle) + "\n";
  }
  const float amount = glm::length(d1) + glm::length(d2);
  // Above 120 degrees the fingers oppose each other, below 60 they move together, and between the
  // two nothing happens. A resting finger gives an angle of 0, so moving just the other one
  // orbits.
  if (angle > 120.0f) {
    // The first finger moving away from the second spreads them; a gap too short to measure reads as 0.
    const float b = AngleBetween(d1, p2 - p1);
    // Fingers at x 0 and 100 moving by -5 and 5 give angle 180 and b 180, so DoScale(10) narrows
    // the view. With both motions reversed b is 0 and DoScale(-10) widens it.
    if (b > 120.0f)
      DoScale(amount);
    else if (b < 60.0f)
      DoScale(-amount);
  } else if (angle < 60.0f) {
    DoMove(d1 + d2);
  }
}

void CameraController::DoScale(float amount) {
  if (DebugLog) sb += "doScale : " + std::to_string(amount) + "\n";
  engine::Camera* camera = mainCamera();
  const float dpi = engine::Screen::dpi();
  // A screen that reports no density gives no step.
  if (camera == nullptr || !(dpi > 0.0f)) return;
  // Dividing by the density makes the step depend on finger travel in inches, not pixels: 32
  // pixels at 320 dpi give a step of 1.
  const float step = amount * 10.0f / dpi;
  if (camera->orthographic)
    camera->orthographicSize -= step;
  else
    camera->fieldOfView -= step;
}

void CameraController::DoMove(const glm::vec2& motion) {
  if (DebugLog) sb += "doMove : " + Text(motion) + "\n";
  engine::Camera* camera = mainCamera();
  engine::Collider* target = currTargetCollider.get();
  engine::Object* pivot = posTarget.get();
  engine::Object* eye = posCamera.get();
  if (camera == nullptr || target == nullptr || pivot == nullptr || eye == nullptr) return;
  engine::Transform& cameraTransform = camera->transform();
  // The pivot must be placed before the eye: the eye is its child, and moving the pivot afterwards
  // would drag it off the camera's position.
  pivot->transform().SetPositionAndRotation(target->bounds().center, cameraTransform.rotation());
  eye->transform().SetPositionAndRotation(cameraTransform.position(), cameraTransform.rotation());
  const float rate = moveRate();
  // Vertical motion tilts about x and horizontal motion turns about y. The motion is the sum of
  // both fingers, so 10 pixels each to the right at a rate of 0.1 turn 2 degrees.
  pivot->transform().Rotate({-motion.y * rate, motion.x * rate, 0.0f});
  // The eye has swung around with the pivot, so its world pose is the orbited camera pose.
  cameraTransform.SetPositionAndRotation(eye->transform().position(), eye->transform().rotation());
}

}  // namespace game::CameraCtrl
