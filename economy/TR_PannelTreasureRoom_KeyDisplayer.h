#pragma once
// The treasure room's panel: the keys left, and which way out it offers. With keys left the keys show; with
// none, a video for more keys and a "no thanks"; once every chest is open, only the home control.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Ease.h"

namespace game {

class TR_PannelTreasureRoom_KeyDisplayer : public engine::Component {
  ENGINE_TYPE(TR_PannelTreasureRoom_KeyDisplayer)

 public:
  static void Reflect(engine::FieldsBuilder<TR_PannelTreasureRoom_KeyDisplayer>& b);

  float _homeButtonScaleUpTime = 0.2f;
  engine::Ease _homeButtonEaseType = engine::Ease::OutBack;
  std::vector<engine::Ref<engine::Object>> _availabeKeys;
  engine::Ref<engine::Object> _rewardedButtonMoreKeys;
  engine::Ref<engine::Object> _buttonNoThanksMoreKeys;
  engine::Ref<engine::Object> _keysRemainingDisplay;
  engine::Ref<engine::Object> _homeButton;

  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;

 private:
  void OnKeyUsed();
};

}  // namespace game
