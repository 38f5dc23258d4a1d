/*
 * Registers the step marker and exposes its two references by name; it has no behaviour, so its
 * user fills it in.
 */
#include "shop/PiggyBankStepDisplayer.h"

namespace game {

ENGINE_REGISTER(PiggyBankStepDisplayer, engine::Component, "PiggyBankStepDisplayer")

void PiggyBankStepDisplayer::Reflect(engine::FieldsBuilder<PiggyBankStepDisplayer>& b) {
  b.Field("rectTransform", &PiggyBankStepDisplayer::rectTransform);
  b.Field("gemsRewardText", &PiggyBankStepDisplayer::gemsRewardText);
}

}  // namespace game
