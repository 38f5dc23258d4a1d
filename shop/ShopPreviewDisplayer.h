#pragma once
// The shop's large 3D preview of the selected equipable item.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"

namespace game {

class ShopPreviewDisplayer : public engine::Component {
  ENGINE_TYPE(ShopPreviewDisplayer)
 public:
  static inline engine::Ref<ShopPreviewDisplayer> Instance;

  void OnCreate() override;
  void OnDestroy() override;

  void DisplayEquipableItem(const engine::Object& item, bool unlocked);
};

}  // namespace game
