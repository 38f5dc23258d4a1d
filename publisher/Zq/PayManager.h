#pragma once
// The publisher's exit dialog and its "more games" page.
namespace game::Zq {

class PayManager {
 public:
  static PayManager* Instance();

  // Whether the SDK shows an exit dialog of its own (then the game shows none).
  bool IsSupportExit();
  void OpenExitGame();
  void OpenMoreGame();
};

}  // namespace game::Zq
