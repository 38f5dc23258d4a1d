#include "economy/LotteryManager.h"

#include "economy/RouletteController.h"
#include "engine/ui/Button.h"
#include "engine/ui/PersistentCall.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "publisher/RUZURE/AdManager.h"
#include "publisher/RUZURE/DurodHTPanel.h"
#include "publisher/RewardedButton.h"
#include "publisher/Zq/CoreManager.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(LotteryManager, engine::Component, "LotteryManager")
ENGINE_REGISTER(TriggerLotteryButton, engine::Component, "TriggerLotteryButton")
ENGINE_OPERATIONS(LotteryManager, ENGINE_OP(Close), ENGINE_OP(Roll), ENGINE_OP(CheckIfObtainedFull))

namespace {

void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
  if (engine::Object* o = object.get()) o->SetActive(shown);
}

void SetInteractable(const engine::Ref<engine::Object>& object, bool on) {
  if (engine::Object* o = object.get())
    if (engine::Button* button = o->GetComponent<engine::Button>()) button->interactable = on;
}

}  // namespace

void LotteryManager::Reflect(engine::FieldsBuilder<LotteryManager>& b) {
  b.Field("lotteryType", &LotteryManager::type);  // "type" names the component in content
  b.Field("roulettes", &LotteryManager::roulettes);
  b.Field("rerollButton", &LotteryManager::rerollButton);
  b.Field("noThanksButton", &LotteryManager::noThanksButton);
  b.Field("roomClearedText", &LotteryManager::roomClearedText);
  b.Field("shallRollOnEnable", &LotteryManager::shallRollOnEnable);
}

void LotteryManager::OnEnable() {
  for (const auto& ref : roulettes)
    if (RouletteController* reel = ref.get()) reel->transform().SetLocalScale(glm::vec3(1.0f));
  SetShown(noThanksButton, false);
  if (shallRollOnEnable) Roll();
  // The native ad shows under the lottery while it is open.
  if (RUZURE::DurodHTPanel* slots = RUZURE::DurodHTPanel::Instance.get()) slots->SetDurod(true);
  oppoChannel = Zq::CoreManager::Instance()->GetChannel() == "oppo";
}

void LotteryManager::OnDisable() {
  if (RUZURE::DurodHTPanel* slots = RUZURE::DurodHTPanel::Instance.get()) slots->SetDurod(false);
}

void LotteryManager::OnUpdate() {
  if (!oppoChannel) return;
  const engine::Object* reroll = rerollButton.get();
  const engine::Button* rerollControl = reroll ? reroll->GetComponent<engine::Button>() : nullptr;
  const bool stopped = rerollControl && rerollControl->interactable;
  for (const auto& ref : roulettes)
    if (RouletteController* reel = ref.get())
      if (engine::Button* take = reel->button.get()) take->SetEnabled(stopped);
}

void LotteryManager::Roll() {
  rewardedWatched = 0;
  ++rollCount;
  engine::Object* reroll = rerollButton.get();
  RewardedButton* rerollVideo = reroll ? reroll->GetComponent<RewardedButton>() : nullptr;
  if (LevelManager::GetPlayerPrefCumulativeLevel() <= 0) {
    if (reroll) reroll->SetActive(false);
    if (rerollVideo) rerollVideo->PreventReactivating();
  } else if (reroll) {
    RUZURE::AdManager& ads = RUZURE::AdManager::Instance();
    const char* placement = type == LotteryType::SquadUpgrade ? "RerollSquadLottery" : "RerollUpgradeLottery";
    reroll->SetActive(ads.IsAdReady(ads.GetAdName(placement)));
  }
  SetInteractable(noThanksButton, true);
  for (const auto& ref : roulettes)
    if (RouletteController* reel = ref.get()) reel->Initialize();
}

void LotteryManager::SwitchToRewarded() {
  if (engine::Object* reroll = rerollButton.get()) {
    reroll->SetActive(false);
    if (RewardedButton* video = reroll->GetComponent<RewardedButton>()) video->PreventReactivating();
  }
  SetShown(noThanksButton, true);
  const bool firstLevel = LevelManager::GetPlayerPrefCumulativeLevel() < 1;
  for (const auto& ref : roulettes) {
    RouletteController* reel = ref.get();
    if (!reel) continue;
    if (!firstLevel) {
      reel->SetRewarded(true);
      continue;
    }
    reel->isPurchased = true;
    SetShown(reel->purchasedOverlay, true);
  }
}

void LotteryManager::CheckIfObtainedFull() {
  if (type != LotteryType::SquadIncrement && type != LotteryType::SquadUpgrade) return;
  if (!object().activeSelf()) return;
  for (const auto& ref : roulettes)
    if (const RouletteController* reel = ref.get(); reel && !reel->IsPurchased()) return;
  object().SetActive(false);
  if (GameManager* gm = GameManager::Instance.get()) gm->Resume();
}

void LotteryManager::Close() {
  object().SetActive(false);
  if (GameManager* gm = GameManager::Instance.get()) gm->Resume();
}

void LotteryManager::SetRerollInteractable(bool on) {
  SetInteractable(rerollButton, on);
}

void TriggerLotteryButton::TriggerLottery(LotteryManager* lottery) {
  if (!lottery) return;
  lottery->shallRollOnEnable = true;
  SetShown(lottery->rerollButton, true);
  lottery->object().SetActive(true);
  if (UIController* ui = UIController::Instance.get()) ui->ShowPanel(UIPanelName::LOTTERY, true);
  if (GameManager* gm = GameManager::Instance.get()) gm->Pause();
}

}  // namespace game
