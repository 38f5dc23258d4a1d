#pragma once
// The control that opens the cosmetic shop; its icon may cycle through pictures with a small nudge.
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Image.h"

namespace game {

class BUTTON_ShowShop : public engine::Component {
  ENGINE_TYPE(BUTTON_ShowShop)
 public:
  static void Reflect(engine::FieldsBuilder<BUTTON_ShowShop>& b);

  static constexpr const char* kNoFrame = "UIController instance is NULL. Please setup a UIController in the scene";

  bool _animateIcon = false;
  std::vector<std::string> _shopIcons;
  engine::Ref<engine::Image> _buttonImage;
  float _moveMult = 10.0f;
  float _moveTime = 0.2f;
  float _delayBeforeSpriteChange = 2.0f;
  float timer = 0.0f;
  int currentSpriteIndex = 0;

  void OnStart() override;
  void OnUpdate() override;

  void Action();
};

}  // namespace game
