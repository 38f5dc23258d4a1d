#pragma once
// The information panel of a loot box: its name, picture and what it may hold in gold, gems and cards.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"

namespace game {

class LootBoxController;

class LootBoxPanel_Infos : public engine::Component {
  ENGINE_TYPE(LootBoxPanel_Infos)
 public:
  static void Reflect(engine::FieldsBuilder<LootBoxPanel_Infos>& b);

  engine::Ref<LootBoxController> lootBox;
  engine::Ref<engine::Image> imageSuitCase;
  engine::Ref<engine::TextBase> nameSuitCase, coinText, gemText, cardText;

  void InitPopUP(LootBoxController& box);
  void Display(bool display);
};

}  // namespace game
