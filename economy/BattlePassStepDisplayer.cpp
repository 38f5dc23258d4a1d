/*
 * Fills one row of the pass screen from a step, its zero-based index and the manager's level,
 * progress and premium flag, then passes the result to the two reward cells. Nothing here follows
 * later changes, so the row has to be set up again when those values move.
 */
#include "economy/BattlePassStepDisplayer.h"

#include <string>

#include "economy/BattlePassItemDisplayer.h"
#include "economy/BattlePassManager.h"

namespace game {

ENGINE_REGISTER(BattlePassStepDisplayer, engine::Component, "BattlePassStepDisplayer")

void BattlePassStepDisplayer::Reflect(engine::FieldsBuilder<BattlePassStepDisplayer>& b) {
  b.Field("premiumItemDisplayer", &BattlePassStepDisplayer::premiumItemDisplayer)
      .Field("freeItemDisplayer", &BattlePassStepDisplayer::freeItemDisplayer)
      .Field("highlight", &BattlePassStepDisplayer::highlight)
      .Field("levelText", &BattlePassStepDisplayer::levelText);
}

void BattlePassStepDisplayer::Setup(const BattlePassData::Step& shownStep, int index,
                                    BattlePassManager& bpManager) {
  step = shownStep;
  battlePassManager = &bpManager;
  if (engine::TextBase* text = levelText.get()) text->text = std::to_string(index + 1);
  // With level 3, indexes 0 to 2 are reached outright, index 3 needs progress of at least its
  // requiredXP, and index 4 stays closed whatever the progress.
  const bool reached =
      index < bpManager.level || (index == bpManager.level && bpManager.progress >= step.requiredXP);
  // The premium cell also needs the premium flag; the free one follows reached alone.
  if (BattlePassItemDisplayer* premium = premiumItemDisplayer.get())
    premium->Setup(step.premiumItem, reached && bpManager.isPremium, index, true);
  if (BattlePassItemDisplayer* free = freeItemDisplayer.get()) free->Setup(step.freeItem, reached, index, false);
}

void BattlePassStepDisplayer::Highlight() {
  if (engine::Object* mark = highlight.get()) mark->SetActive(true);
}

void BattlePassStepDisplayer::Unhighlight() {
  if (engine::Object* mark = highlight.get()) mark->SetActive(false);
}

}  // namespace game
