/*
 * Makes the interface root and the ad-slot panel from their templates, skipping either one that
 * already exists or has no template, so repeated calls are harmless.
 */
#include "publisher/RUZURE/LoadingUIPanel.h"

#include "engine/kernel/World.h"
#include "publisher/RUZURE/DurodHTPanel.h"
#include "publisher/RUZURE/UIManager.h"

namespace game::RUZURE {

void LoadingUIPanel::StartRuZure(const engine::Object* toolRootTemplate,
                                 const engine::Object* slotsPanelTemplate) {
  engine::World& world = engine::World::Current();
  if (UIManager::Inst.get() == nullptr && toolRootTemplate != nullptr) {
    engine::Object* root = world.Instantiate(*toolRootTemplate);
    world.KeepAcrossLoads(root);
    root->SetActive(true);
  }
  if (DurodHTPanel::Instance.get() == nullptr && slotsPanel.get() == nullptr && slotsPanelTemplate != nullptr) {
    engine::Object* panel = world.Instantiate(*slotsPanelTemplate);
    world.KeepAcrossLoads(panel);
    panel->SetActive(true);
    // This handle is checked along with DurodHTPanel::Instance, so a second call makes no
    // duplicate even before that instance is set.
    slotsPanel = panel;
  }
}

}  // namespace game::RUZURE
