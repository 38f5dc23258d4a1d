/*
 * Poses an animated body on top of its animation: the chest turns toward the centre of the targets
 * and the hands are pinned to their handles. OnStart finds the animator and registers OnAnimatorIK
 * with it, so the work happens when the animator calls back, not in an update here. Other
 * components steer it through ikActive, as a breaking shield does.
 */
#include "combat/IKControl.h"

#include "combat/BossController.h"
#include "engine/anim/Animator.h"
#include "engine/kernel/Time.h"
#include "engine/math/Mathf.h"

namespace game {

ENGINE_REGISTER(IKControl, engine::Component, "IKControl")

void IKControl::Reflect(engine::FieldsBuilder<IKControl>& b) {
  b.Field("lookAtSpeed", &IKControl::lookAtSpeed)
      .Field("ikActive", &IKControl::ikActive)
      .Field("shallLookAt", &IKControl::shallLookAt)
      .Field("rightHandle", &IKControl::rightHandle)
      .Field("leftHandle", &IKControl::leftHandle)
      .Field("targets", &IKControl::targets);
}

void IKControl::OnStart() {
  animator = GetComponent<engine::Animator>();
  if (!animator) animator = object().GetComponentInChildren<engine::Animator>(true);
  if (engine::Animator* body = animator.get())
    body->SetIKHandler([this](int layer) { OnAnimatorIK(layer); }, this);
}

bool IKControl::GetCenterPoint(glm::vec3& centre) const {
  return BossController::CenterOf(targets, centre);
}

void IKControl::OnAnimatorIK(int /*layer*/) {
  engine::Animator* body = animator.get();
  if (!body) return;
  using engine::AvatarIKGoal;
  if (!ikActive) {
    // The weights are set back to zero explicitly, so hands pinned on an earlier pass return to
    // the plain animation.
    for (AvatarIKGoal hand : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand}) {
      body->SetIKPositionWeight(hand, 0.0f);
      body->SetIKRotationWeight(hand, 0.0f);
    }
    body->SetLookAtWeight(0.0f);
    return;
  }
  glm::vec3 centre;
  // The centre has no value until GetCenterPoint returns true, so the order of this test matters.
  if (shallLookAt && GetCenterPoint(centre)) {
    // With updating off, the last rotation is still applied below, which holds the chest in place.
    if (shallUpdateLookAt) {
      const glm::vec3 local = transform().InverseTransformDirection(centre - transform().position());
      // Each pass covers a share of the remaining turn: speed 5 at 0.02 seconds gives a tenth, so
      // the chest eases in.
      lookRotation = engine::Quat::Slerp(lookRotation, engine::Quat::LookRotation(local),
                                         lookAtSpeed * engine::Time::deltaTime());
    }
    body->SetBoneLocalRotation(engine::HumanBodyBones::Chest, lookRotation);
  }
  auto hold = [body](AvatarIKGoal hand, engine::Object* handle) {
    // A hand with no handle is skipped, and its weights stay as they were.
    if (!handle) return;
    body->SetIKPositionWeight(hand, 1.0f);
    body->SetIKRotationWeight(hand, 1.0f);
    body->SetIKPosition(hand, handle->transform().position());
    body->SetIKRotation(hand, handle->transform().rotation());
  };
  hold(AvatarIKGoal::LeftHand, leftHandle.get());
  hold(AvatarIKGoal::RightHand, rightHandle.get());
}

}  // namespace game
