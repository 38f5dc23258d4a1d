/*
 * Forwards show and hide requests to the UIBase on the same object, and does nothing when there is
 * none.
 */
#include "publisher/RUZURE/EditorSetPanel.h"

#include "publisher/RUZURE/UIBase.h"

namespace game::RUZURE {

ENGINE_REGISTER(EditorSetPanel, engine::Component, "EditorSetPanel")

void EditorSetPanel::Show() {
  if (UIBase* panel = GetComponent<UIBase>()) panel->Show();
}

void EditorSetPanel::Hide() {
  if (UIBase* panel = GetComponent<UIBase>()) panel->Hide();
}

}  // namespace game::RUZURE
