/*
 * Opens and closes a two-leaf doorway and keeps navigation in step with it. OpenDoors lifts the
 * obstacle at once and tweens the leaves, optionally scheduling CloseDoors; CloseDoors tweens them
 * back and restores the obstacle through Block when a leaf arrives. Both begin with StopLeaves, so
 * a new order replaces the one under way.
 */
#include "combat/SpawnerController.h"

#include "engine/tween/TransformTweens.h"
#include "flow/InterestPointController.h"
#include "engine/tween/Tweens.h"

namespace game {

ENGINE_REGISTER(SpawnerController, engine::Component, "SpawnerController")

void SpawnerController::Reflect(engine::FieldsBuilder<SpawnerController>& b) {
  b.Field("openingType", &SpawnerController::openingType);
  b.Field("openingAngle", &SpawnerController::openingAngle);
  b.Field("openingDelta", &SpawnerController::openingDelta);
  b.Field("openingDuration", &SpawnerController::openingDuration);
  b.Field("openingDelay", &SpawnerController::openingDelay);
  b.Field("openingEase", &SpawnerController::openingEase);
  b.Field("closingDuration", &SpawnerController::closingDuration);
  b.Field("closingDelay", &SpawnerController::closingDelay);
  b.Field("closingEase", &SpawnerController::closingEase);
  b.Field("doorL", &SpawnerController::doorL);
  b.Field("doorR", &SpawnerController::doorR);
}

void SpawnerController::OnCreate() {
  interestPoint = GetComponent<InterestPointController>();
  engine::NavMeshObstacle* carver = object().GetComponent<engine::NavMeshObstacle>();
  // An obstacle already on the object is reused; otherwise one is added, so obstacle_ is set from
  // here on.
  if (!carver) carver = object().AddComponent<engine::NavMeshObstacle>();
  carver->carving = true;
  obstacle_ = carver;
  // The closed positions must be recorded before any opening, since sliding moves the leaves away
  // from them.
  if (engine::Object* l = doorL.get()) doorLStart_ = l->transform().localPosition();
  if (engine::Object* r = doorR.get()) doorRStart_ = r->transform().localPosition();
}

void SpawnerController::StopLeaves() {
  if (doorL) engine::Tweens::Kill(doorL);
  if (doorR) engine::Tweens::Kill(doorR);
  // Drops a pending automatic close as well; otherwise one left from an earlier opening could shut
  // doors that were just opened again.
  CancelInvoke();
}

void SpawnerController::OpenDoors(bool shallCloseAfter) {
  StopLeaves();
  if (engine::NavMeshObstacle* carver = obstacle_.get()) carver->SetEnabled(false);
  isOpen = true;
  // side mirrors the leaves. With an angle of 90 the left one (-1) turns to -90 and the right one
  // to 90; with a delta of 1 the left one slides by +1 in local x and the right one by -1.
  auto open = [&](engine::Object* leaf, float side) {
    if (!leaf) return;
    engine::Transform& t = leaf->transform();
    switch (openingType) {
      case OpeningType::Swing:
        engine::DOLocalRotate(t, glm::vec3(0.0f, side * openingAngle, 0.0f), openingDuration)
            .SetDelay(openingDelay)
            .SetEase(openingEase);
        break;
      case OpeningType::Slide:
        engine::DOLocalMove(t, t.localPosition() + glm::vec3(-side * openingDelta, 0.0f, 0.0f),
                            openingDuration)
            .SetDelay(openingDelay)
            .SetEase(openingEase);
        break;
      case OpeningType::Roll:
        engine::DOScale(t, glm::vec3(1.0f, 0.0f, 1.0f), openingDuration)
            .SetDelay(openingDelay)
            .SetEase(openingEase);
        break;
    }
  };
  open(doorL.get(), -1.0f);
  open(doorR.get(), 1.0f);
  // The close is timed for the end of the opening tween: a delay of 0.5 s and a duration of 1 s
  // call it after 1.5 s.
  if (shallCloseAfter) Invoke("CloseDoors", openingDelay + openingDuration, [this] { CloseDoors(); });
}

void SpawnerController::CloseDoors() {
  StopLeaves();
  isOpen = false;
  // The leaves return to fixed poses, not by reversing the opening: rotation zero, the recorded
  // position or scale one. A swinging leaf must therefore be modelled with zero local rotation
  // when closed, and a rolling one with scale one.
  auto close = [&](engine::Object* leaf, glm::vec3 start) {
    if (!leaf) return;
    engine::Transform& t = leaf->transform();
    switch (openingType) {
      case OpeningType::Swing:
        engine::DOLocalRotate(t, glm::vec3(0.0f), closingDuration)
            .SetDelay(closingDelay)
            .SetEase(closingEase)
            .OnComplete([this] { Block(); });
        break;
      case OpeningType::Slide:
        engine::DOLocalMove(t, start, openingDuration)
            .SetDelay(openingDelay)
            .SetEase(openingEase)
            .OnComplete([this] { Block(); });
        break;
      case OpeningType::Roll:
        engine::DOScale(t, glm::vec3(1.0f), openingDuration)
            .SetDelay(openingDelay)
            .SetEase(openingEase)
            .OnComplete([this] { Block(); });
        break;
    }
  };
  close(doorL.get(), doorLStart_);
  close(doorR.get(), doorRStart_);
}

void SpawnerController::Block() {
  if (engine::NavMeshObstacle* carver = obstacle_.get()) carver->SetEnabled(true);
}

}  // namespace game
