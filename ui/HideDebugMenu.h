#pragma once
// Shows the debug menu's button only where the publisher's debug switch is on; once asked to, it keeps the
// button in step with the menu's access every five seconds.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class DebugMenu;

class HideDebugMenu : public engine::Component {
  ENGINE_TYPE(HideDebugMenu)
 public:
  static void Reflect(engine::FieldsBuilder<HideDebugMenu>& b);

  static constexpr float kRecheckSeconds = 5.0f;

  engine::Ref<DebugMenu> debugMenu;
  engine::Ref<engine::Object> buttonDebugMenu;

  void OnStart() override;
  void AccessDebugMenu();
};

}  // namespace game
