#pragma once
// A step marker on a piggy bank's bar: its place and the gems it pays.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextBase.h"

namespace game {

class PiggyBankStepDisplayer : public engine::Component {
  ENGINE_TYPE(PiggyBankStepDisplayer)
 public:
  static void Reflect(engine::FieldsBuilder<PiggyBankStepDisplayer>& b);

  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::TextBase> gemsRewardText;
};

}  // namespace game
