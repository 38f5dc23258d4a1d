#pragma once
// A camera: how the world maps onto the screen. The camera looks along its object's +Z with +Y up and +X to
// the right. Screen points are pixels from the bottom left, with z the distance in front of the camera
// along its forward axis; viewport points are the same in 0..1 of the camera's rectangle.
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Rect.h"
#include "engine/object/Component.h"

namespace engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
  ENGINE_TYPE(Camera)
 public:
  static void Reflect(FieldsBuilder<Camera>& b);

  bool orthographic = false;
  float fieldOfView = 60.0f;  // vertical, degrees
  float orthographicSize = 5.0f;  // half the view's height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;  // cameras draw in increasing depth
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  Rect rect{0, 0, 1, 1};  // the part of the screen drawn into, in 0..1
  int cullingMask = -1;
  bool depthTextureEnabled = false;

  // The first active, enabled camera tagged "MainCamera" (looked up on every call), or nullptr.
  static Camera* main();
  // Active, enabled cameras in increasing depth (scene order among equal depths).
  static std::vector<Camera*> allCameras();

  // Width over height of the camera's pixel rectangle, unless set.
  float aspect() const;
  void SetAspect(float aspect) { aspectOverride_ = aspect; }
  void ResetAspect() { aspectOverride_ = 0.0f; }
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  glm::vec3 forward() const { return transform().forward(); }

  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  // From the near plane through the point (along forward for an orthographic camera).
  Ray ViewportPointToRay(const glm::vec3& viewport) const;
  Ray ScreenPointToRay(const glm::vec3& screen) const;

 private:
  float aspectOverride_ = 0.0f;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::CameraClearFlags, {"Skybox", engine::CameraClearFlags::Skybox},
                  {"SolidColor", engine::CameraClearFlags::SolidColor}, {"Depth", engine::CameraClearFlags::Depth},
                  {"Nothing", engine::CameraClearFlags::Nothing})
