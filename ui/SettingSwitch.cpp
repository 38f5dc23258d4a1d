/*
 * Shared half of the setting switches: it wires the button's press to Toggle, which each derived
 * switch supplies, and draws the state it is handed.
 */
#include "ui/SettingSwitch.h"

#include "engine/ui/Button.h"

namespace game {

ENGINE_REGISTER(SettingSwitch, engine::Component, "SettingSwitch")

void SettingSwitch::Reflect(engine::FieldsBuilder<SettingSwitch>& b) {
  b.Field("ButtonImage", &SettingSwitch::ButtonImage)
      .Field("ON", &SettingSwitch::ON)
      .Field("OFF", &SettingSwitch::OFF);
}

void SettingSwitch::OnCreate() {
  if (auto* press = GetComponent<engine::Button>()) press->onClick.Add([this] { Toggle(); }, this);
}

// Only changes the picture; the setting itself is neither read nor stored here.
void SettingSwitch::ShowState(bool on) {
  if (engine::Image* image = ButtonImage.get()) image->sprite = on ? ON : OFF;
}

}  // namespace game
