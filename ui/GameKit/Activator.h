#pragma once
// Keeps exactly one of its groups shown: selecting a group shows it and hides the others, sparing what the
// selected group shares with them.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Reflection.h"
#include "ui/GameKit/ActivationGroup.h"

namespace game::GameKit {

class Activator : public engine::Component {
  ENGINE_TYPE(Activator)
 public:
  static void Reflect(engine::FieldsBuilder<Activator>& b);

  int selectedIndex = 0;
  std::vector<ActivationGroup> activationGroups;

  void OnCreate() override;

  int SelectedIndex() const { return selectedIndex; }
  // Clamped to the groups; a change of group updates what is shown.
  void SetSelectedIndex(int value);
  void UpdateActivation() { UpdateActivation(selectedIndex); }
  void UpdateActivation(int index);

 private:
  int Clamp(int index) const;
};

}  // namespace game::GameKit
