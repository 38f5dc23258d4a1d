/*
 * Routes a click on the widget's button to the pack manager, with the widget's type deciding which
 * of the manager's click handlers is called.
 */
#include "economy/OpenBlisterButton.h"

#include "economy/BlisterManager.h"

namespace game {

ENGINE_REGISTER(OpenBlisterButton, engine::Component, "OpenBlisterButton")

void OpenBlisterButton::Reflect(engine::FieldsBuilder<OpenBlisterButton>& b) {
  b.Field("type", &OpenBlisterButton::type);
}

void OpenBlisterButton::OnCreate() {
  button = GetComponent<engine::Button>();
}

// The button was looked up in OnCreate; an object without one gets no listener.
void OpenBlisterButton::OnStart() {
  if (engine::Button* own = button.get()) own->onClick.Add([this] { OnOpenBlisterButtonClicked(); }, this);
}

void OpenBlisterButton::OnOpenBlisterButtonClicked() {
  BlisterManager* packs = BlisterManager::Instance.get();
  if (packs == nullptr) return;
  switch (type) {
    case Blister::Type::Legendary:
      packs->OnVIPSlotClicked();
      break;
    case Blister::Type::Common:
      packs->OnCommonSlotsClicked();
      break;
    // A click on an Epic widget opens nothing.
    case Blister::Type::Epic:
      break;
  }
}

}  // namespace game
