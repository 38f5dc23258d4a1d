/*
 * Each frame OnUpdate picks an aim for the left and right gun from the unit's nearest and second
 * nearest visible targets, Reach eases each gun toward a point on the line from its shoulder to
 * that aim, and the direction Reach hands back then turns the gun. Position is eased but rotation
 * is set at once, so a gun points the right way before it arrives. Shoot runs apart from this,
 * from the model's animation event, and moves only the gun models, so recoil and aiming do not
 * fight over the same transform.
 */
#include "combat/AkimboController.h"

#include <algorithm>

#include "combat/IKControl.h"
#include "engine/anim/Animator.h"
#include "engine/kernel/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/tween/TransformTweens.h"
#include "squad/UnitController.h"

namespace game {

ENGINE_REGISTER(AkimboController, engine::Component, "AkimboController")

void AkimboController::Reflect(engine::FieldsBuilder<AkimboController>& b) {
  b.Field("unit", &AkimboController::unit)
      .Field("leftShoulder", &AkimboController::leftShoulder)
      .Field("rightShoulder", &AkimboController::rightShoulder)
      .Field("leftGun", &AkimboController::leftGun)
      .Field("rightGun", &AkimboController::rightGun)
      .Field("leftGunModel", &AkimboController::leftGunModel)
      .Field("rightGunModel", &AkimboController::rightGunModel)
      .Field("radius", &AkimboController::radius)
      .Field("armSpace", &AkimboController::armSpace);
}

// The animator has to sit on this same object; without one nothing is registered here and no
// recoil plays.
void AkimboController::OnCreate() {
  // The model's shot clip calls the rig on each shot.
  if (engine::Animator* model = GetComponent<engine::Animator>())
    model->RegisterEvent(
        "Shoot", [this](const engine::AnimationEvent&) { Shoot(); }, this);
}

void AkimboController::OnStart() {
  iKControl = object().GetComponentInChildren<IKControl>();
}

void AkimboController::SetIK(bool on) const {
  if (IKControl* ik = iKControl.get()) ik->ikActive = on;
}

void AkimboController::Reach(engine::Object& gun, const engine::Object& shoulder, const glm::vec3& aimPoint,
                             float f, glm::vec3& direction) const {
  const glm::vec3 from = shoulder.transform().position();
  direction = engine::Vec::Normalized(aimPoint - from);
  const glm::vec3 p = gun.transform().position();
  gun.transform().SetPosition(p + (from + direction * radius - p) * f);
}

void AkimboController::OnUpdate() {
  UnitController* shooter = unit.get();
  engine::Object* lShoulder = leftShoulder.get();
  engine::Object* rShoulder = rightShoulder.get();
  engine::Object* lGun = leftGun.get();
  engine::Object* rGun = rightGun.get();
  // One missing reference leaves both guns as they are; a pose is not half applied.
  if (!shooter || !lShoulder || !rShoulder || !lGun || !rGun) return;
  // A unit grows in from nothing when it appears: a gun cannot be placed in a world point while the rig is
  // flat, so the guns wait until it has a size.
  const glm::vec3 size = glm::abs(transform().lossyScale());
  // The smallest axis decides, so a rig that is flat along a single axis waits too.
  if (std::min({size.x, size.y, size.z}) < kFlat) return;
  // At a lookAtSpeed of 10 and a 0.02 s frame this is 0.2, a fifth of the remaining way. The clamp
  // keeps a long frame from throwing the guns past their goal.
  const float f = engine::Mathf::Clamp01(shooter->lookAtSpeed * engine::Time::deltaTime());
  const glm::vec3 right = transform().right(), up = transform().up(), forward = transform().forward();
  engine::Object* first = shooter->nearestVisibleTarget.get();
  engine::Object* second = shooter->secondNearestVisibleTarget.get();
  const bool shock = shooter->type == UnitType::Shock;
  glm::vec3 dl(0.0f), dr(0.0f);

  if (first && second) {
    SetIK(true);
    const glm::vec3 nearest = first->transform().position();
    // Only distances to the nearest target are compared; the other gun gets the second target
    // whatever its distance. A tie goes to the right gun, because the test is strict.
    const bool leftIsNearer = glm::distance(lShoulder->transform().position(), nearest) <
                              glm::distance(rShoulder->transform().position(), nearest);
    leftTarget = (leftIsNearer ? first : second)->GetComponent<engine::CapsuleCollider>();
    rightTarget = (leftIsNearer ? second : first)->GetComponent<engine::CapsuleCollider>();
    // Both targets must carry a capsule on their own object, or neither gun moves this frame.
    if (!leftTarget || !rightTarget) return;
    // The guns aim at the middle of the capsule's bounds, while the choice above went by the
    // object's position.
    Reach(*lGun, *lShoulder, leftTarget->bounds().center, f, dl);
    Reach(*rGun, *rShoulder, rightTarget->bounds().center, f, dr);
    if (shock) {
      // Shock guns stand across the line of fire: forward runs along the rig's up axis, down for
      // the left gun and up for the right, and their up axis points back from the target. The
      // return keeps the common rotation at the end from overwriting this.
      lGun->transform().SetRotation(engine::Quat::LookRotation(-up, -dl));
      rGun->transform().SetRotation(engine::Quat::LookRotation(up, -dr));
      return;
    }
  } else if (first) {
    SetIK(true);
    leftTarget = rightTarget = first->GetComponent<engine::CapsuleCollider>();
    if (!leftTarget) return;
    Reach(*lGun, *lShoulder, leftTarget->bounds().center, f, dl);
    Reach(*rGun, *rShoulder, leftTarget->bounds().center, f, dr);
    if (shock) {
      // With a single target both shock guns face up, unlike the mirrored pair above.
      lGun->transform().SetRotation(engine::Quat::LookRotation(up, -dl));
      rGun->transform().SetRotation(engine::Quat::LookRotation(up, -dr));
      return;
    }
  } else {
    // With the default radius of 0.5 and armSpace of 0.1, the left gun rests 0.5 m ahead of its
    // shoulder and 0.1 m to its left, the right gun in mirror image.
    const glm::vec3 lRest = lShoulder->transform().position() + forward * radius - right * armSpace;
    const glm::vec3 rRest = rShoulder->transform().position() + forward * radius + right * armSpace;
    const glm::vec3 lp = lGun->transform().position(), rp = rGun->transform().position();
    lGun->transform().SetPosition(lp + (lRest - lp) * f);
    rGun->transform().SetPosition(rp + (rRest - rp) * f);
    dl = dr = forward;
  }
  // The opposite side vectors used as up roll the two guns outward as mirror images.
  lGun->transform().SetRotation(engine::Quat::LookRotation(dl, -right));
  rGun->transform().SetRotation(engine::Quat::LookRotation(dr, right));
}

void AkimboController::Shoot() {
  const UnitController* shooter = unit.get();
  if (!shooter || !shooter->nearestVisibleTarget || !shooter->secondNearestVisibleTarget) return;
  // A yoyo returns to the z it started from, so a running recoil is finished first. A new one
  // begun in mid-kick would take the shifted z as its resting place, and the gun would creep with
  // rapid fire.
  if (leftRecoil.IsActive()) leftRecoil.Complete();
  if (rightRecoil.IsActive()) rightRecoil.Complete();
  if (engine::Object* model = leftGunModel.get())
    leftRecoil = engine::DOLocalMoveZ(model->transform(), 0.0f, 0.15f).SetLoops(2, engine::LoopType::Yoyo);
  if (engine::Object* model = rightGunModel.get())
    rightRecoil = engine::DOLocalMoveZ(model->transform(), 0.0f, 0.15f).SetLoops(2, engine::LoopType::Yoyo);
}

}  // namespace game
