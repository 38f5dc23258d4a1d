/*
 * Moves an object along with a target by a stored offset. StartFollow records the offset; each
 * late update turns it back into a position through Goal, optionally shortens the step, and writes
 * the result. The offset is taken and applied in the space chosen by Follow_Local, so that flag
 * must not change during a follow.
 */
#include "flow/FollowObject.h"

#include "engine/kernel/Time.h"
#include "engine/math/Mathf.h"

namespace game {

ENGINE_REGISTER(FollowObject, engine::Component, "FollowObject")

void FollowObject::Reflect(engine::FieldsBuilder<FollowObject>& b) {
  b.Field("Target", &FollowObject::Target)
      .Field("offset", &FollowObject::offset)
      .Field("Follow_Local", &FollowObject::Follow_Local)
      .Field("X", &FollowObject::X)
      .Field("Y", &FollowObject::Y)
      .Field("Z", &FollowObject::Z)
      .Field("OneWay_X", &FollowObject::OneWay_X)
      .Field("OneWay_Y", &FollowObject::OneWay_Y)
      .Field("OneWay_Z", &FollowObject::OneWay_Z)
      .Field("FollowRotation", &FollowObject::FollowRotation)
      .Field("Follow", &FollowObject::Follow)
      .Field("SmoothMove", &FollowObject::SmoothMove)
      .Field("camTarget", &FollowObject::camTarget)
      .Field("SmoothFollowMaxSpeed", &FollowObject::SmoothFollowMaxSpeed)
      .Field("LimitX", &FollowObject::LimitX)
      .Field("LimitXFactor", &FollowObject::LimitXFactor);
}

void FollowObject::OnCreate() {
  if (Follow) StartFollow();
}

void FollowObject::StartFollow() {
  const engine::Object* target = Target.get();
  // Without a target the offset and Follow stay as they were, and OnLateUpdate does nothing until
  // one is set.
  if (target == nullptr) return;
  // Target minus own, which Goal subtracts again: target x 5 and own x 2 store 3, so a target at 9
  // gives 6 when LimitX is off. Any offset loaded from the data is overwritten.
  offset = Follow_Local ? target->transform().localPosition() - transform().localPosition()
                        : target->transform().position() - transform().position();
  Follow = true;
  SetEnabled(true);
}

// Takes a fresh offset from where both objects stand now, and also restarts a follow ended by
// StopFollow.
void FollowObject::SetTarget(engine::Object* target) {
  Target = target;
  StartFollow();
}

glm::vec3 FollowObject::Goal(const glm::vec3& own, const glm::vec3& target) const {
  // The damping scales the coordinate itself: with a factor of 0.6, a goal x of 10 becomes 6 in
  // local and 3.6 in world form.
  glm::vec3 goal = target - offset;
  // The world form damps by the square of the factor, the local form by the factor.
  if (LimitX) goal.x *= Follow_Local ? LimitXFactor : LimitXFactor * LimitXFactor;
  // An axis that is off, or one-way with a goal below the present value, keeps its own coordinate:
  // at y 4 a one-way goal of 3 stays 4.
  const bool on[3] = {X, Y, Z};
  const bool oneWay[3] = {OneWay_X, OneWay_Y, OneWay_Z};
  for (int i = 0; i < 3; ++i)
    if (!on[i] || (oneWay[i] && goal[i] < own[i])) goal[i] = own[i];
  return goal;
}

void FollowObject::OnLateUpdate() {
  const engine::Object* target = Target.get();
  if (target == nullptr || !Follow) return;
  engine::Transform& own = transform();
  const engine::Transform& followed = target->transform();
  if (FollowRotation) {
    if (Follow_Local)
      own.SetLocalRotation(followed.localRotation());
    else
      own.SetRotation(followed.rotation());
  }
  const glm::vec3 current = Follow_Local ? own.localPosition() : own.position();
  glm::vec3 goal = Goal(current, Follow_Local ? followed.localPosition() : followed.position());
  // Runs after Goal, so held axes add nothing to the distance; at speed 10 a frame of 0.02 s moves
  // at most 0.2 units.
  if (SmoothMove)
    goal = engine::Vec::MoveTowards(current, goal, SmoothFollowMaxSpeed * engine::Time::deltaTime());
  if (Follow_Local)
    own.SetLocalPosition(goal);
  else
    own.SetPosition(goal);
}

}  // namespace game
