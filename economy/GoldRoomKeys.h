#pragma once
// The keys of the gold room ("KEY_GoldRoomKeys", at most 3): granting one shows the interface frame's key
// animation and redraws the menu's bonus-level keys and tabs where the scene has them.
namespace game {

class GoldRoomKeys {
 public:
  static constexpr const char* kKey = "KEY_GoldRoomKeys";
  static constexpr const char* kPreviousKey = "Key_PreviousKeysAmount";
  static constexpr int kMax = 3;

  static int Held();
  // Adds `amount` within 0..kMax, records the new count as the one last shown and answers it.
  static int Store(int amount);
  // Store, then the key animation and the redraws.
  static void Add(int amount);
};

}  // namespace game
