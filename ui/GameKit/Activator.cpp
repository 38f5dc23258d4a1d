/*
 * Shows the selected group, then hides the rest, handing each hide the selected group so that
 * shared members stay on. OnCreate only clamps the index, so showing the initial selection takes a
 * call of UpdateActivation.
 */
#include "ui/GameKit/Activator.h"

#include <algorithm>

namespace game::GameKit {

ENGINE_REGISTER(Activator, engine::Component, "GameKit.Activator")

void Activator::Reflect(engine::FieldsBuilder<Activator>& b) {
  b.Field("selectedIndex", &Activator::selectedIndex).Field("activationGroups", &Activator::activationGroups);
}

int Activator::Clamp(int index) const {
  // With three groups 7 becomes 2; with none the upper bound is held at 0, and so is the result.
  return std::clamp(index, 0, std::max(0, static_cast<int>(activationGroups.size()) - 1));
}

void Activator::OnCreate() {
  selectedIndex = Clamp(selectedIndex);
}

void Activator::SetSelectedIndex(int value) {
  value = Clamp(value);
  if (value == selectedIndex) return;
  // Stored first, because UpdateActivation reads selectedIndex to choose the groups to hide.
  selectedIndex = value;
  UpdateActivation(value);
}

void Activator::UpdateActivation(int index) {
  const int count = static_cast<int>(activationGroups.size());
  if (index >= 0 && index < count) activationGroups[static_cast<std::size_t>(index)].Activate(true);
  const ActivationGroup* selected = selectedIndex >= 0 && selectedIndex < count
                                        ? &activationGroups[static_cast<std::size_t>(selectedIndex)]
                                        : nullptr;
  for (int i = 0; i < count; ++i)
    if (i != selectedIndex) activationGroups[static_cast<std::size_t>(i)].Activate(false, selected);
}

}  // namespace game::GameKit
