#pragma once
// A developer's camera: with the switch on, two fingers orbit the main camera around the object it looks
// at (both moving the same way) or zoom it (moving apart or together). Off at start; nothing in the game
// turns it on. Once made it lives for the whole process.
#include <string>

#include <glm/glm.hpp>

#include "engine/kernel/Camera.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/physics/Collider.h"

namespace game::CameraCtrl {

class CameraController : public engine::Component {
  ENGINE_TYPE(CameraController)
 public:
  static inline engine::Ref<CameraController> inst;
  static inline bool DebugLog = false;
  static inline bool multiTouchEnableBak = false;
  static inline std::string message;

  // The switch. Turning it on keeps the engine's multi-touch setting, turns multi-touch on and makes the
  // tool when there is none ("CameraController"); turning it off gives the setting back.
  static bool isEnable() { return isEnable_; }
  static void SetIsEnable(bool value);

  // Degrees of orbit per pixel of finger motion, asked once from the publisher's switch
  // "CameraMoveRateSpeed" when first needed.
  float moveRate();

  std::string sb;
  engine::Ref<engine::Collider> currTargetCollider;
  engine::Ref<engine::Object> posTarget, posCamera;

  engine::Camera* mainCamera();

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  // The two fingers' frame motions and positions, as one gesture.
  void Analyse(const glm::vec2& d1, const glm::vec2& d2, const glm::vec2& p1, const glm::vec2& p2);
  void DoScale(float amount);
  void DoMove(const glm::vec2& motion);

 private:
  engine::Collider* Target();
  static inline bool isEnable_ = false;
  float moveRate_ = 0.0f;
  engine::Ref<engine::Camera> mainCamera_;
};

}  // namespace game::CameraCtrl
