/*
 * Registers the piggy bank asset and checks its steps as it loads.
 */
#include "shop/PiggyBankData.h"

namespace game {

ENGINE_REGISTER(PiggyBankData, engine::Asset, "PiggyBankData")

void PiggyBankData::Reflect(engine::FieldsBuilder<PiggyBankData>& b) {
  b.Field("ID", &PiggyBankData::ID);
  b.Field("steps", &PiggyBankData::steps);
}

void PiggyBankData::OnLoaded(engine::LoadContext& ctx) {
  if (ID.empty()) ctx.Fail("a piggy bank needs an ID naming its offer");
  if (steps.empty()) ctx.Fail("a piggy bank needs at least one step");
  // Starting from 0 makes the first threshold at least 1, and equal ones are refused: 10, 25, 25
  // fails at the third step. A reward of 0 gems passes.
  int previous = 0;
  for (const PiggyBankStep& step : steps) {
    if (step.killsRequired <= previous) ctx.Fail("piggy bank steps need increasing positive kill counts");
    if (step.gemsReward < 0) ctx.Fail("a piggy bank step cannot pay negative gems");
    previous = step.killsRequired;
  }
}

}  // namespace game
