/*
 * Collects the toggles afresh from the scene on each call, so the group stores no member list that
 * could go stale.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/kernel/Find.h"
#include "engine/ui/Toggle.h"

namespace engine {

ENGINE_REGISTER(ToggleGroup, Component, "ToggleGroup")

void ToggleGroup::Reflect(FieldsBuilder<ToggleGroup>& b) { b.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : FindObjectsOfType<Toggle>())
    if (t->group.get() == this && t->isActiveAndEnabled()) out.push_back(t);
  return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Toggles())
    if (t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
  // Toggles() returns its own list, so notices that change the scene's set of toggles do not alter
  // the one being walked.
  for (Toggle* t : Toggles())
    if (t != &toggle && t->isOn()) t->SetIsOn(false);
}

void ToggleGroup::SetAllTogglesOff() {
  const bool old = allowSwitchOff;
  // Lifted while the loop runs so that the keep-one-on rule cannot hold a toggle on, then put
  // back.
  allowSwitchOff = true;
  for (Toggle* t : Toggles()) t->SetIsOn(false);
  allowSwitchOff = old;
}

}  // namespace engine
