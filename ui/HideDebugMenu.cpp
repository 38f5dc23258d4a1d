/*
 * Shows or hides the button of the debug menu: at start by the UIManager's setting, and from the
 * first AccessDebugMenu call on by the menu's own answer.
 */
#include "ui/HideDebugMenu.h"

#include "engine/ui/PersistentCall.h"
#include "publisher/RUZURE/UIManager.h"
#include "ui/DebugMenu.h"

namespace game {

ENGINE_REGISTER(HideDebugMenu, engine::Component, "HideDebugMenu")
ENGINE_OPERATIONS(HideDebugMenu, ENGINE_OP(AccessDebugMenu))

void HideDebugMenu::Reflect(engine::FieldsBuilder<HideDebugMenu>& b) {
  b.Field("debugMenu", &HideDebugMenu::debugMenu).Field("buttonDebugMenu", &HideDebugMenu::buttonDebugMenu);
}

void HideDebugMenu::OnStart() {
  if (engine::Object* button = buttonDebugMenu.get()) button->SetActive(RUZURE::UIManager::DebugMenu());
}

void HideDebugMenu::AccessDebugMenu() {
  const DebugMenu* menu = debugMenu.get();
  // Without a debug menu the button is hidden.
  if (engine::Object* button = buttonDebugMenu.get()) button->SetActive(menu && menu->CanAccessDebugMenu());
  // Schedules itself again, so one call keeps the button following the menu's answer.
  Invoke("AccessDebugMenu", kRecheckSeconds, [this] { AccessDebugMenu(); });
}

}  // namespace game
