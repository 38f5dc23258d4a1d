#pragma once
// The developers' menu. Access is granted only to a device whose advertising ID is on one of the allow-lists,
// so a build whose publisher switch shows the menu's button still keeps the cheats from other devices.
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class DebugMenu : public engine::Component {
  ENGINE_TYPE(DebugMenu)
 public:
  static void Reflect(engine::FieldsBuilder<DebugMenu>& b);

  std::vector<std::string> allowedIdfas;
  std::vector<std::string> allowedGoogleAdId;
  std::string m_advertisingId;  // this device's, once known

  void ActivateMenu();
  bool CanAccessDebugMenu() const { return AllowedAdId(); }
  bool AllowedAdId() const;
  // This build cannot read the device's advertising ID, so the ID stays unknown.
  void FetchAdId() {}
};

}  // namespace game
