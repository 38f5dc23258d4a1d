/*
 * Ties the season asset's fields to the names used in its data and checks the loaded content. Item
 * and Step describe themselves, so the step list is read with its nested rewards. OnLoaded then
 * reports a broken rule through the load context.
 */
#include "economy/BattlePass.h"

#include "engine/object/Reflection.h"

namespace game {

ENGINE_REGISTER(BattlePass, engine::Asset, "BattlePass")

using Item = BattlePassData::Item;
using Step = BattlePassData::Step;

// isCollected is left out because it is running state, not season content; a loaded item starts
// with false.
void Item::Reflect(engine::FieldsBuilder<Item>& b) {
  b.Field("type", &Item::type)
      .Field("lootboxType", &Item::lootboxType)
      .Field("blisterType", &Item::blisterType)
      .Field("skinType", &Item::skinType)
      .Field("icon", &Item::icon)
      .Field("quantity", &Item::quantity);
}

void Step::Reflect(engine::FieldsBuilder<Step>& b) {
  b.Field("requiredXP", &Step::requiredXP)
      .Field("unlockPrice", &Step::unlockPrice)
      .Field("unlockCurrency", &Step::unlockCurrency)
      .Field("premiumItem", &Step::premiumItem)
      .Field("freeItem", &Step::freeItem);
}

void BattlePass::Reflect(engine::FieldsBuilder<BattlePass>& b) {
  // The fields live in the copyable base; the member pointers are taken as the asset's own.
  b.Field("cover", static_cast<std::string BattlePass::*>(&BattlePass::cover))
      .Field("duration", static_cast<int BattlePass::*>(&BattlePass::duration))
      .Field("seasonIndex", static_cast<int BattlePass::*>(&BattlePass::seasonIndex))
      .Field("id", static_cast<std::string BattlePass::*>(&BattlePass::id))
      .Field("steps", static_cast<std::vector<Step> BattlePass::*>(&BattlePass::steps))
      .Field("extraStepsRequiredXP", static_cast<int BattlePass::*>(&BattlePass::extraStepsRequiredXP))
      .Field("extraStepsGoldsReward", static_cast<int BattlePass::*>(&BattlePass::extraStepsGoldsReward));
}

// An id such as "winter_1" passes, while "winter/1" and "winter.1" fail.
void BattlePass::OnLoaded(engine::LoadContext& ctx) {
  // The id names a file of the data folder: it must stay a plain name.
  if (id.empty() || id.find_first_of("/\\.") != std::string::npos)
    ctx.Fail("a season needs an id of letters, digits, '_' or '-'");
  if (steps.empty()) ctx.Fail("a season needs at least one step");
  // The pass screen divides the progress by this value once the steps are done, and by requiredXP
  // before that, so neither may be 0.
  if (extraStepsRequiredXP <= 0) ctx.Fail("extraStepsRequiredXP must be above 0");
  for (const Step& step : steps)
    if (step.requiredXP <= 0) ctx.Fail("every step's requiredXP must be above 0");
}

}  // namespace game
