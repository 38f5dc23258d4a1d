/*
 * Waits for a rewarded ad by polling, then switches the control on and stops polling.
 */
#include "squad/BoostYourSquadFix.h"

#include "publisher/MonetizationManager.h"

namespace game {

ENGINE_REGISTER(BoostYourSquadFix, engine::Component, "BoostYourSquadFix")

void BoostYourSquadFix::Reflect(engine::FieldsBuilder<BoostYourSquadFix>& b) {
  b.Field("refreshDelay", &BoostYourSquadFix::refreshDelay).Field("go", &BoostYourSquadFix::go);
}

void BoostYourSquadFix::OnStart() {
  // The first check comes after one full refreshDelay, not at once.
  InvokeRepeating("Check", refreshDelay, refreshDelay, [this] { Check(); });
}

void BoostYourSquadFix::Check() {
  if (!MonetizationManager::isRewardedAdAvailable()) return;
  if (engine::Object* control = go.get()) control->SetActive(true);
  // The name must match the one given to InvokeRepeating.
  CancelInvoke("Check");
}

}  // namespace game
