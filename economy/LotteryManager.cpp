/*
 * Ties a lottery popup's visibility to its roll, its ad and the run. Enabling it rolls when armed
 * and turns the ad panel on; disabling it turns the panel off. Closing and claiming both resume
 * the run.
 */
#include "economy/LotteryManager.h"

#include "engine/ui/PersistentCall.h"
#include "flow/GameManager.h"
#include "publisher/RUZURE/DurodHTPanel.h"

namespace game {

ENGINE_REGISTER(LotteryManager, engine::Component, "LotteryManager")
ENGINE_OPERATIONS(LotteryManager, ENGINE_OP(Close), ENGINE_OP(Roll))

void LotteryManager::Reflect(engine::FieldsBuilder<LotteryManager>& b) {
  b.Field("lotteryType", &LotteryManager::type);  // "type" names the component in content
  b.Field("rerollButton", &LotteryManager::rerollButton);
  b.Field("noThanksButton", &LotteryManager::noThanksButton);
  b.Field("roomClearedText", &LotteryManager::roomClearedText);
  b.Field("shallRollOnEnable", &LotteryManager::shallRollOnEnable);
}

void LotteryManager::OnEnable() {
  if (shallRollOnEnable) Roll();
  // The native ad shows under the lottery while it is open.
  if (RUZURE::DurodHTPanel* slots = RUZURE::DurodHTPanel::Instance.get()) slots->SetDurod(true);
}

void LotteryManager::OnDisable() {
  if (RUZURE::DurodHTPanel* slots = RUZURE::DurodHTPanel::Instance.get()) slots->SetDurod(false);
}

// rollNum is static, so the reset applies to the count shared by all lottery popups. rollCount
// belongs to this popup and only grows, so a changed value tells of a new roll.
void LotteryManager::Roll() {
  rewardedWatched = 0;
  rollNum = 0;
  ++rollCount;
}

void LotteryManager::CheckIfObtainedFull() {
  if (GameManager* gm = GameManager::Instance.get()) gm->Resume();
}

void LotteryManager::Close() {
  object().SetActive(false);
  if (GameManager* gm = GameManager::Instance.get()) gm->Resume();
}

}  // namespace game
