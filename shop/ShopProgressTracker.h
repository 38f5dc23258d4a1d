#pragma once
// The cosmetic shop's counter of unlocked items over all items ("04/12").
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/TextBase.h"

namespace game {

class ShopProgressTracker : public engine::Component {
  ENGINE_TYPE(ShopProgressTracker)
 public:
  engine::Ref<engine::TextBase> m_Text;

  void OnCreate() override;
  void OnStart() override;

  void UpdateText();
};

}  // namespace game
