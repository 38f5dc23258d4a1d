#pragma once
// One row of the pass screen: the step's number, its premium and free reward cells, and a highlight.
#include "economy/BattlePass.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/TextBase.h"

namespace game {

class BattlePassItemDisplayer;
class BattlePassManager;

class BattlePassStepDisplayer : public engine::Component {
  ENGINE_TYPE(BattlePassStepDisplayer)
 public:
  static void Reflect(engine::FieldsBuilder<BattlePassStepDisplayer>& b);

  engine::Ref<BattlePassItemDisplayer> premiumItemDisplayer;
  engine::Ref<BattlePassItemDisplayer> freeItemDisplayer;
  engine::Ref<engine::Object> highlight;
  engine::Ref<engine::TextBase> levelText;
  BattlePassData::Step step;
  engine::Ref<BattlePassManager> battlePassManager;

  // The row is reached when its step is open, or is the next one and its experience is already gathered.
  void Setup(const BattlePassData::Step& shownStep, int index, BattlePassManager& bpManager);
  void Highlight();
  void Unhighlight();
};

}  // namespace game
