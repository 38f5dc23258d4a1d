/*
 * Checks the switch at every update and locks it whenever it is off, however it got there.
 */
#include "ui/ToggleCustomAds.h"

namespace game {

ENGINE_REGISTER(ToggleCustomAds, ConsentToggle, "ToggleCustomAds")

void ToggleCustomAds::OnUpdate() {
  if (ToggleButton* button = toggle.get(); button && !button->isOn) button->LockButton();
}

}  // namespace game
