/*
 * Passes one call on to each tab in the list, in list order, skipping empty references; the tabs
 * do the work and keep the state.
 */
#include "ui/TabsManager.h"

#include "ui/TabController.h"

namespace game {

ENGINE_REGISTER(TabsManager, engine::Component, "TabsManager")

void TabsManager::Reflect(engine::FieldsBuilder<TabsManager>& b) {
  b.Field("tabs", &TabsManager::tabs);
}

void TabsManager::UnselectAll() {
  for (const auto& tab : tabs)
    if (TabController* t = tab.get()) t->Unselect();
}

void TabsManager::UpdateAll() {
  for (const auto& tab : tabs)
    if (TabController* t = tab.get()) t->UpdateNotificationDot();
}

}  // namespace game
