/*
 * Binds the button on its own object to Action, which swaps panels through the shared
 * UIController; without a button or controller nothing happens.
 */
#include "ui/CloseSettings.h"

#include "engine/ui/Button.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(CloseSettings, engine::Component, "CloseSettings")

void CloseSettings::OnCreate() {
  if (auto* press = GetComponent<engine::Button>()) press->onClick.Add([this] { Action(); }, this);
}

void CloseSettings::Action() {
  UIController* ui = UIController::Instance.get();
  if (ui == nullptr) return;
  ui->HidePanelInstantly(UIPanelName::SETTINGS);
  ui->ShowPreviousPanelInstantly();
}

}  // namespace game
