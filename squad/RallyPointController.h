#pragma once
// The squad's invisible anchor. The joystick moves it over the ground, always at height 0; each unit
// follows its own formation spot, a child of the anchor. It holds the designers' formations for 1 to 11
// units and lays out a grid from 12 on, and hands the spots out again whenever the squad grows or shrinks.
// With the stick released it glides back to the middle of the squad, so the squad gathers where it stands.
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

namespace game {

class VirtualJoystickController;

class RallyPointController : public engine::Component {
 public:
  ENGINE_TYPE(RallyPointController)

 public:
  static void Reflect(engine::FieldsBuilder<RallyPointController>& b);

  static inline engine::Ref<RallyPointController> Instance;

  // Squads of this many units or more stand in the generated grid.
  static constexpr int kGridFrom = 12;

  bool rotateFormation = false;
  float initialMaxMoveSpeed = 4.0f;
  float maxMoveSpeedInflation = 0.5f;
  float stopDistance = 0.5f;
  // Element k - 1 is the formation of k units (k = 1 ... 11); element 11 holds the generated grid.
  std::vector<engine::Ref<engine::Object>> formations;
  glm::vec3 moveVector{0.0f};
  glm::vec3 moveDirection{0.0f};
  float moveSpeed = 0.0f;
  float maxMoveSpeed = 0.0f;
  engine::Ref<VirtualJoystickController> joystick;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::CapsuleCollider> capsuleCollider;
  engine::Ref<engine::Object> currentFormation;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;
  void OnDestroy() override;

  // Hands every unit of the squad its spot, in squad order.
  void UpdateFormation();
  void Move();
  void Stop();
  // One target: its position; more: the centre of the smallest box around them all.
  static glm::vec3 GetCenterPoint(const std::vector<glm::vec3>& targets);
  // The local place of unit `index` in the grid of `count` units.
  static glm::vec3 GridSpot(int index, int count);

 private:
  void FindSceneParts();
  // The body goes to `at` at this physics step.
  void MoveBody(const glm::vec3& at);
  void StopFrom(const glm::vec3& at);
  // Where the body goes at this physics step (the last move asked for, else where it stands).
  glm::vec3 BodyPosition() const;
  bool moveAsked_ = false;
  glm::vec3 movedTo_{0.0f};
};

}  // namespace game
