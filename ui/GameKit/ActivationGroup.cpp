/*
 * Switches the members of a group on or off, skipping missing ones; during a hide, the Contains
 * overloads tell which members the selected group also holds.
 */
#include "ui/GameKit/ActivationGroup.h"

#include <algorithm>

namespace game::GameKit {

void ActivationGroup::Activate(bool activate, const ActivationGroup* selected, bool) const {
  // Only a hide with a selected group spares anything: hiding {A, B} while {B, C} is selected
  // switches off A and leaves B as it is.
  const bool spare = !activate && selected != nullptr;
  for (const auto& ref : objects)
    if (engine::Object* member = ref.get(); member && !(spare && selected->Contains(member)))
      member->SetActive(activate);
  for (const auto& ref : activation_AnimatedArray)
    if (Activation_Animated* member = ref.get(); member && !(spare && selected->Contains(member)))
      member->SetActive(activate);
}

bool ActivationGroup::Contains(const engine::Object* object) const {
  return std::any_of(objects.begin(), objects.end(), [&](const auto& ref) { return ref.get() == object; });
}

bool ActivationGroup::Contains(const Activation_Animated* animated) const {
  return std::any_of(activation_AnimatedArray.begin(), activation_AnimatedArray.end(),
                     [&](const auto& ref) { return ref.get() == animated; });
}

}  // namespace game::GameKit
