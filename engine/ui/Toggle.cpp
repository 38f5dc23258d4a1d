/*
 * Switches an on/off state, shows it through a check graphic and keeps it in step with an optional
 * group. Clicks and calls both end in Set.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

ENGINE_REGISTER(Toggle, Selectable, "Toggle")

void Toggle::Reflect(FieldsBuilder<Toggle>& b) {
  b.Field("isOn", &Toggle::isOn_).Field("group", &Toggle::group).Field("graphic", &Toggle::graphic);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = group.get();
  // The last toggle on in a group that must keep one on stays on.
  if (!on && g && !g->allowSwitchOff && isActiveAndEnabled()) {
    // Only another active toggle that is on lets this one go off; otherwise the request is dropped
    // without an event.
    bool another = false;
    for (Toggle* t : g->ActiveToggles()) another = another || t != this;
    if (!another) return;
  }
  isOn_ = on;
  if (Graphic* check = graphic.get()) check->SetEnabled(on);
  // The group hears of the change before listeners do, and isOn_ is already set by then.
  if (on && g && isActiveAndEnabled()) g->NotifyToggleOn(*this);
  if (notify) onValueChanged.Raise(on);
}

// Reflection binds isOn_ directly, past Set, so the graphic is matched to it here.
void Toggle::OnEnable() {
  if (Graphic* check = graphic.get()) check->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

}  // namespace engine
