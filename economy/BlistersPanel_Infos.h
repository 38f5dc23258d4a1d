#pragma once
// The card-pack information panel: the pack's name and picture, the gold and gem it may hold and its
// number of cards.
#include <string>

#include "economy/Blister.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"

namespace game {

class BlistersPanel_Infos : public engine::Component {
  ENGINE_TYPE(BlistersPanel_Infos)
 public:
  static void Reflect(engine::FieldsBuilder<BlistersPanel_Infos>& b);

  engine::Ref<Blister> blister;
  engine::Ref<engine::Image> imageBlister;
  engine::Ref<engine::TextBase> nameBlister, coinText, gemText, cardText;

  void InitPopUP(Blister& shown);
  void Display(bool display);

  // "min-max" of a range, or its upper end alone when both ends are equal.
  static std::string RangeText(float low, float high);
};

}  // namespace game
