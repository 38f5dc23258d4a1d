#pragma once
// The menu's gold-room control: one key icon per key collected (three open the bonus level), the play
// control once all three are in, and a video control that adds a key when such a video is ready.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class BonusLevelButton : public engine::Component {
  ENGINE_TYPE(BonusLevelButton)
 public:
  static void Reflect(engine::FieldsBuilder<BonusLevelButton>& b);

  static constexpr const char* kKeysKey = "KEY_GoldRoomKeys";
  static constexpr const char* kPreviousKeysKey = "Key_PreviousKeysAmount";
  static constexpr int kKeysToPlay = 3;

  // The menu's and the call-to-action's copies, three icons each.
  std::vector<engine::Ref<engine::Object>> availableKeys, availableKeysCTA;
  int availableKeysNumber = 0;
  engine::Ref<engine::Object> playLevel, playLevel_NotEnoughKey, CTABonusLevel, rewardedButton;

  void OnStart() override;

  void UpdateDisplay();
  void DisplayCTA(bool display);
  void ResetKeys();
};

}  // namespace game
