/*
 * Compares the squad's state with the button's on each update and writes to the button when the
 * two differ.
 */
#include "flow/StartButtonController.h"

#include "squad/UnitsManager.h"

namespace game {

ENGINE_REGISTER(StartButtonController, engine::Component, "StartButtonController")

void StartButtonController::OnStart() {
  button = GetComponent<engine::Button>();
}

void StartButtonController::OnUpdate() {
  engine::Button* control = button.get();
  if (control == nullptr) return;
  const UnitsManager* squad = UnitsManager::Instance.get();
  // A missing squad manager counts as an empty squad, so the button is then disabled.
  const bool usable = squad != nullptr && !squad->units.empty();
  if (control->interactable != usable) control->interactable = usable;
}

}  // namespace game
