/*
 * Passes the "RelayRecover" event of the Animator on this object to the UnitController found among
 * its parents, calling Recover there while shallRelay is on.
 */
#include "squad/UnitAnimatorRelay.h"

#include "engine/anim/Animator.h"
#include "squad/UnitController.h"

namespace game {

ENGINE_REGISTER(UnitAnimatorRelay, engine::Component, "UnitAnimatorRelay")

void UnitAnimatorRelay::Reflect(engine::FieldsBuilder<UnitAnimatorRelay>& b) {
  b.Field("shallRelay", &UnitAnimatorRelay::shallRelay);
}

void UnitAnimatorRelay::OnCreate() {
  if (engine::Animator* model = GetComponent<engine::Animator>())
    model->RegisterEvent(
        "RelayRecover", [this](const engine::AnimationEvent&) { RelayRecover(); }, this);
}

void UnitAnimatorRelay::OnStart() {
  unit = object().GetComponentInParent<UnitController>(true);
}

void UnitAnimatorRelay::RelayRecover() {
  if (!shallRelay) return;
  // An event that arrives while no unit is held is dropped.
  if (UnitController* owner = unit.get()) owner->Recover();
}

}  // namespace game
