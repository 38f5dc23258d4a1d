/*
 * Units that touch the portal pass through two lists: entering the trigger records a unit in
 * swallowed_ and starts its shrinking, and the end of that tween switches it off and adds it to
 * through_. The update compares through_ with the squad's current list to decide the win.
 */
#include "flow/PortalController.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "flow/GameManager.h"
#include "squad/UnitController.h"
#include "squad/UnitsManager.h"

namespace game {

ENGINE_REGISTER(PortalController, engine::Component, "PortalController")

void PortalController::OnStart() {
  engine::DOScale(transform(), 1.0f, 1.0f).SetEase(engine::Ease::OutBack);
}

void PortalController::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  UnitController* unit = other.object().GetComponentInParent<UnitController>(true);
  if (!unit) return;
  engine::Ref<UnitController> ref(unit);
  if (std::find(swallowed_.begin(), swallowed_.end(), ref) != swallowed_.end()) return;
  swallowed_.push_back(ref);
  // The tween ends a second later, when the unit or the portal may be gone, so the callback holds
  // handles and tests both.
  engine::DOScale(unit->transform(), 0.0f, 1.0f)
      .OnComplete([self = engine::Ref<PortalController>(this), ref] {
        if (!ref) return;
        ref->object().SetActive(false);
        if (self) self->through_.push_back(ref);
      });
}

void PortalController::OnUpdate() {
  // Units switched off stay in the squad's list; one that died on the way in no longer counts.
  const UnitsManager* squad = UnitsManager::Instance.get();
  if (!squad) return;
  inUnits =
      static_cast<int>(std::count_if(squad->units.begin(), squad->units.end(), [this](const auto& unit) {
        return std::find(through_.begin(), through_.end(), unit) != through_.end();
      }));
  GameManager* run = GameManager::Instance.get();
  const int size = static_cast<int>(squad->units.size());
  // Without the size check an empty squad would win, since 0 equals 0.
  if (run && run->IsPlaying() && size >= 1 && inUnits == size) run->LevelSuccess();
}

}  // namespace game
