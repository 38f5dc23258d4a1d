#pragma once
// One entry of the new-world screen's list of the units a world unlocks: the card, its title and picture.
// The screen fills it.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"

namespace game {

class SquaddieCard;

class UnlockedUnit : public engine::Component {
  ENGINE_TYPE(UnlockedUnit)

 public:
  static void Reflect(engine::FieldsBuilder<UnlockedUnit>& b);

  engine::Ref<SquaddieCard> squaddieCard;
  engine::Ref<engine::TextBase> title;
  engine::Ref<engine::Image> render;
};

}  // namespace game
