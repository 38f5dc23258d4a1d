#pragma once
// The tool layer's debug flags. They only ever hold in an editor build; on a device both read false, so no
// remote or stored switch can make the squad invincible or the ads free.
#include "engine/device/Application.h"

namespace game::RUZURE {

class JMDebug {
 public:
  bool adState = false;
  bool isInvincible = false;

  bool AdState() const { return engine::Application::IsEditor() && adState; }
  bool IsInvincible() const { return engine::Application::IsEditor() && isInvincible; }
};

class JMDebugManager {
 public:
  // The one debug record of the process (this build ships no debug asset, so both flags stay off).
  static JMDebug* ISADDEBUG() {
    static JMDebug debug;
    return &debug;
  }
};

}  // namespace game::RUZURE
