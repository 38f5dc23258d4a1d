#pragma once
// Ends the application the way the publisher's SDK does it: through the engine's quit, so every quit step
// of the game (saves included) still runs.
namespace game::Zq {

class ToolManager {
 public:
  static ToolManager* Instance();

  void ApplicationExit();
};

}  // namespace game::Zq
