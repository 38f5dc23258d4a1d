/*
 * Ties a toggle to a stored integer whose key the subclass supplies through Key().
 */
#include "ui/ConsentToggle.h"

#include "core/ZqPlayerPrefs.h"

namespace game {

ENGINE_REGISTER(ConsentToggle, engine::Component, "ConsentToggle")

void ConsentToggle::Reflect(engine::FieldsBuilder<ConsentToggle>& b) {
  b.Field("toggle", &ConsentToggle::toggle);
}

void ConsentToggle::OnCreate() {
  ToggleButton* button = toggle.get();
  if (button == nullptr) return;
  button->onSwitchedOn.Add([this] { ZqPlayerPrefs::SetInt(Key(), 1); }, this);
  button->onSwitchedOff.Add([this] { ZqPlayerPrefs::SetInt(Key(), 0); }, this);
}

void ConsentToggle::OnStart() {
  // A missing entry reads as 1, given; a stored value other than 1 counts as refused.
  const bool given = ZqPlayerPrefs::GetInt(Key(), 1) == 1;
  Remember(given);
  if (given)
    if (ToggleButton* button = toggle.get()) button->SwitchOn();
}

}  // namespace game
