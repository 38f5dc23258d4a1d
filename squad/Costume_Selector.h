#pragma once
// The tile of one skin in the hero panel: a picture with a lock cover while the skin is not owned and a
// selection frame while it is worn. Pressing an owned tile puts the skin on.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class Image;
}

namespace game {

class SkinScript_Hero;
class UIPanel_Hero;

enum class stateSkin { isHas = 0, isLock = 1, isSelect = 2 };

class Costume_Selector : public engine::Component {
  ENGINE_TYPE(Costume_Selector)

 public:
  static void Reflect(engine::FieldsBuilder<Costume_Selector>& b);

  stateSkin state = stateSkin::isLock;
  engine::Ref<UIPanel_Hero> uiPanel;
  engine::Ref<engine::Object> selected_OBJ;
  engine::Ref<engine::Image> imageSkin;
  engine::Ref<engine::Object> lock_OBJ;
  engine::Ref<SkinScript_Hero> skinCard;

  // Keeps the panel and the skin, shows the skin and answers whether it is the one worn.
  bool InitCard(UIPanel_Hero* panel, SkinScript_Hero* skin);
  void SetOutfit();
  void UnSelect();
  // The tile's control.
  void SelectCostume();
};

}  // namespace game

ENGINE_ENUM_NAMES(game::stateSkin, {"isHas", game::stateSkin::isHas}, {"isLock", game::stateSkin::isLock},
                  {"isSelect", game::stateSkin::isSelect})
