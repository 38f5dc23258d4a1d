#pragma once
// The one screen that announces a unit seen for the first time: the parts that hand out card copies fill it
// with the card and show it; a control of the popup hides it. The first popup made lives for the whole run.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"

namespace game {

class SquaddieCard;

class Popup_NewUnitUnlocked : public engine::Component {
  ENGINE_TYPE(Popup_NewUnitUnlocked)

 public:
  static void Reflect(engine::FieldsBuilder<Popup_NewUnitUnlocked>& b);

  static inline engine::Ref<Popup_NewUnitUnlocked> Instance;

  engine::Ref<engine::Image> placeholder;
  engine::Ref<engine::TextBase> unitName;

  // The first popup is kept across loads, its canvas switched on and itself hidden; a later one removes
  // its own object.
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;

  void Setup(const SquaddieCard& card);
  void Hide();
};

}  // namespace game
