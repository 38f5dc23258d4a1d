#pragma once
// Keeps an object at a fixed offset from a target after every frame, per axis: an axis can be left alone,
// or follow one way only (it never moves down along that axis); the move can be capped in speed, the
// rotation copied, and the x goal damped (LimitX). Local or world coordinates.
#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class FollowObject : public engine::Component {
  ENGINE_TYPE(FollowObject)
 public:
  static void Reflect(engine::FieldsBuilder<FollowObject>& b);

  engine::Ref<engine::Object> Target;
  glm::vec3 offset{0.0f};
  bool Follow_Local = false;
  bool X = true, Y = true, Z = true;
  bool OneWay_X = false, OneWay_Y = false, OneWay_Z = false;
  bool FollowRotation = false;
  bool Follow = true;
  bool SmoothMove = false;
  engine::Ref<engine::Object> camTarget;
  float SmoothFollowMaxSpeed = 10.0f;
  bool LimitX = false;
  float LimitXFactor = 0.6f;

  void OnCreate() override;
  void OnLateUpdate() override;

  void StartFollow();
  void SetTarget(engine::Object* target);
  void StopFollow() { Follow = false; }

  // Where the object heads for from `own`, given the target's coordinates (both in the followed space).
  glm::vec3 Goal(const glm::vec3& own, const glm::vec3& target) const;
};

}  // namespace game
