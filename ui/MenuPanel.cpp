/*
 * Switches the DurodHTPanel slot on and off as the menu is enabled and disabled, with two flags
 * marking the first time for each. It also sets the booster widget's visibility.
 */
#include "ui/MenuPanel.h"

#include "publisher/RUZURE/DurodHTPanel.h"
#include "publisher/VQToolTimeManager.h"
#include "shop/VIPManager.h"

namespace game {

ENGINE_REGISTER(MenuPanel, engine::Component, "MenuPanel")

void MenuPanel::Reflect(engine::FieldsBuilder<MenuPanel>& b) {
  b.Field("WingetBoosterVip", &MenuPanel::WingetBoosterVip);
}

void MenuPanel::OnEnable() {
  if (!state) {
    // Drops a call still pending from an earlier enable, so hiding and showing the menu quickly
    // starts the one-second wait afresh.
    CancelInvoke();
    Invoke("SetHT", 1.0f, [this] { SetHT(); });
  } else if (RUZURE::DurodHTPanel* slots = RUZURE::DurodHTPanel::Instance.get()) {
    slots->SetHTState(true);
  }
  const VIPManager* vip = VIPManager::Instance.get();
  // For a VIP player the widget is left as it is, neither shown nor hidden.
  if (vip && vip->IsVIP()) return;
  if (engine::Object* widget = WingetBoosterVip.get())
    widget->SetActive(VQToolTimeManager::hasDetectDateTime());
}

void MenuPanel::OnDisable() {
  // The first disable only sets the flag; the slot is switched off from the second one on.
  if (!disState) {
    disState = true;
    return;
  }
  if (RUZURE::DurodHTPanel* slots = RUZURE::DurodHTPanel::Instance.get()) slots->SetHTState(false);
}

void MenuPanel::SetHT() {
  if (RUZURE::DurodHTPanel* slots = RUZURE::DurodHTPanel::Instance.get()) slots->SetHTState(true);
  state = true;
}

}  // namespace game
