/*
 * Shows the menu's object and tells whether the device's advertising ID matches an entry of either
 * list, character for character.
 */
#include "ui/DebugMenu.h"

#include <algorithm>

#include "engine/ui/PersistentCall.h"

namespace game {

ENGINE_REGISTER(DebugMenu, engine::Component, "DebugMenu")
ENGINE_OPERATIONS(DebugMenu, ENGINE_OP(ActivateMenu))

void DebugMenu::Reflect(engine::FieldsBuilder<DebugMenu>& b) {
  b.Field("allowedIdfas", &DebugMenu::allowedIdfas)
      .Field("allowedGoogleAdId", &DebugMenu::allowedGoogleAdId)
      .Field("m_advertisingId", &DebugMenu::m_advertisingId);
}

void DebugMenu::ActivateMenu() {
  object().SetActive(true);
}

bool DebugMenu::AllowedAdId() const {
  // An unknown ID is refused first; otherwise an empty entry in a list would match it.
  if (m_advertisingId.empty()) return false;
  auto listed = [this](const std::vector<std::string>& ids) {
    return std::find(ids.begin(), ids.end(), m_advertisingId) != ids.end();
  };
  return listed(allowedIdfas) || listed(allowedGoogleAdId);
}

}  // namespace game
