#pragma once
// The camera rig of the game scene. After every frame it follows the centre of the box around its targets
// (the squad's units), leading the rally point's motion a little; it pulls the camera back as the squad
// spreads along x (full pull-back at maxDistance wide); it can lean toward the enemies the units aim at;
// and hits shake it through its CameraShake. With no target it stays where it is.
//
// The rig from outside in: this object (the follow), cameraPivot (the focus), the zoom holder (cam's
// parent, moved along its local z) and the camera.
//
// Units register themselves: the squad calls AddTarget when it adds a unit and RemoveTarget when one leaves.
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/kernel/Camera.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "flow/CameraShake.h"

namespace game {

class RallyPointController;

class CameraController : public engine::Component {
  ENGINE_TYPE(CameraController)
 public:
  static void Reflect(engine::FieldsBuilder<CameraController>& b);

  static inline engine::Ref<CameraController> Instance;

  float movementSmoothDelay = 0.5f;
  bool lockHorizontal = false;
  bool lockVertical = false;
  float zoomSmoothDelay = 0.5f;
  float maxZoom = 10.0f;
  float maxDistance = 50.0f;
  bool focusEnemies = false;
  float enemiesWeight = 0.0f;
  float focusCorrectionSmoothDelay = 0.0f;
  float horizontalAnticipationFactor = 0.0f;
  float depthAnticipationFactor = 0.0f;
  engine::Ref<engine::Object> cameraPivot;
  engine::Ref<engine::Camera> cam;
  engine::Ref<CameraShake> cameraShake;
  std::vector<engine::Ref<engine::Object>> targets;
  glm::vec3 offset{0.0f};
  glm::vec3 movementVelocity{0.0f};
  glm::vec3 focusCorrectionVelocity{0.0f};
  glm::vec3 zoomVelocity{0.0f};
  // The squad's rally point, whose motion the follow leads; found when the rig is created.
  engine::Ref<RallyPointController> rallyPointController;

  // Centre of the box around the points (the point itself for one); zero for none.
  static glm::vec3 Center(std::span<const glm::vec3> points);
  // Size along world x of that box.
  static float Width(std::span<const glm::vec3> points);

  void OnCreate() override;
  void OnDestroy() override;
  void OnLateUpdate() override;

  void AddTarget(engine::Object* newTarget);
  void RemoveTarget(engine::Object* target);
  void ShakeCamera(float intensity);

  // Where the follow heads for, from the targets' centre.
  glm::vec3 FollowGoal(const glm::vec3& centre) const;
  // Where the enemies the units aim at stand: each unit's nearest visible target, Detonators left out.
  std::vector<glm::vec3> AimedTargets() const;
  // The zoom holder's local goal for a squad this wide.
  glm::vec3 ZoomGoal(float width) const;

 private:
  std::vector<glm::vec3> TargetPositions() const;
  engine::Object* ZoomHolder() const;
};

}  // namespace game
