/*
 * Keeps one kill count for the run and shows the bank now on offer. Kills gather in a static
 * counter that works with no manager alive; reading or saving the count first joins it with the
 * stored one. The manager in the scene picks the first bank whose offer is not owned, and opening,
 * closing or switching makes that choice again.
 */
#include "shop/PiggyBankManager.h"

#include "core/ZqPlayerPrefs.h"
#include "engine/kernel/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PersistentCall.h"
#include "flow/LevelManager.h"
#include "publisher/RUZURE/DurodHTPanel.h"
#include "shop/PiggyBank.h"
#include "shop/ProductIAPPiggyBank.h"
#include "ui/UIController.h"
#include "ui/UIPanel.h"

namespace game {

ENGINE_REGISTER(PiggyBankManager, engine::Component, "PiggyBankManager")
ENGINE_OPERATIONS(PiggyBankManager, ENGINE_OP(OpenPanel), ENGINE_OP(ClosePanel))

void PiggyBankManager::Reflect(engine::FieldsBuilder<PiggyBankManager>& b) {
  b.Field("piggyBanks", &PiggyBankManager::piggyBanks);
  b.Field("piggyBankPanel", &PiggyBankManager::piggyBankPanel);
  b.Field("openPanelButton", &PiggyBankManager::openPanelButton);
}

namespace {

void SetSmallVideoFree(bool free) {
  if (RUZURE::DurodHTPanel* slots = RUZURE::DurodHTPanel::Instance.get()) slots->SetHTState(free);
}

float PanelFadeDuration() {
  const UIController* frame = UIController::Instance.get();
  return frame ? frame->AnimationDuration : 0.25f;
}

}  // namespace

// The flag keeps the stored count from being added twice. With 40 stored and 3 kills made before
// the first read, the count becomes 43.
void PiggyBankManager::JoinStoredCount() {
  if (killCountLoaded) return;
  killCount += ZqPlayerPrefs::GetInt(KillCountKey, 0);
  killCountLoaded = true;
}

void PiggyBankManager::IncrementKillCount(bool shallSave, int quantity) {
  killCount += quantity;
  if (shallSave) SaveKillCount();
}

void PiggyBankManager::SaveKillCount() {
  JoinStoredCount();
  ZqPlayerPrefs::SetInt(KillCountKey, killCount);
}

int PiggyBankManager::GetKillCount() {
  JoinStoredCount();
  return killCount;
}

void PiggyBankManager::ResetStatics() {
  killCount = 0;
  killCountLoaded = false;
}

void PiggyBankManager::OnCreate() {
  // A second manager destroys its own object and leaves Instance alone. OnStart and OnDestroy
  // compare themselves with Instance, so such a copy neither initializes nor clears the live one.
  if (PiggyBankManager* live = Instance.get(); live && live != this && !live->isDestroying()) {
    engine::Destroy(&object());
    return;
  }
  Instance = this;
}

void PiggyBankManager::OnStart() {
  if (Instance.get() == this) Initialize();
}

void PiggyBankManager::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void PiggyBankManager::OnApplicationPause(bool paused) {
  // A phone may end a paused game without telling it, so the kills are kept when it goes to the background.
  if (paused) SaveKillCount();
}

void PiggyBankManager::Initialize() {
  JoinStoredCount();
  UpdateDisplay();
}

void PiggyBankManager::UpdateDisplay() {
  if (LevelManager::GetPlayerPrefCumulativeLevel() == 0) return;
  // The listed banks are all switched off before the current one goes on, so at most one stays
  // active; with none left to offer, the open button is hidden too.
  for (const auto& ref : piggyBanks)
    if (PiggyBank* bank = ref.get()) bank->object().SetActive(false);
  PiggyBank* current = GetCurrentPiggyBank();
  if (current != nullptr) current->object().SetActive(true);
  if (engine::Object* button = openPanelButton.get()) button->SetActive(current != nullptr);
}

PiggyBank* PiggyBankManager::GetCurrentPiggyBank() const {
  for (const auto& ref : piggyBanks) {
    PiggyBank* bank = ref.get();
    if (bank == nullptr) continue;
    const ProductIAPPiggyBank* offer = bank->GetProductIAPPiggyBank();
    // A bank without an offer counts as not owned, so it can become the current one and end the
    // search.
    if (offer == nullptr || !offer->ownIT) return bank;
  }
  return nullptr;
}

void PiggyBankManager::OpenPanel() {
  // The panel plays the open sound as it shows.
  if (UIPanel* panel = piggyBankPanel.get()) panel->Show(PanelFadeDuration());
  UpdateDisplay();
  SetSmallVideoFree(false);
}

void PiggyBankManager::ClosePanel() {
  if (UIPanel* panel = piggyBankPanel.get()) panel->Hide(PanelFadeDuration(), true);
  UpdateDisplay();
  engine::Tweens::DelayedCall(kSmallVideoBackDelay, [] { SetSmallVideoFree(true); }, true);
}

void PiggyBankManager::ResetKillCount() {
  killCount = 0;
  // Set before saving, or the join in SaveKillCount would add the stored count back onto the zero.
  killCountLoaded = true;
  SaveKillCount();
}

void PiggyBankManager::SwitchPiggyBank() {
  UpdateDisplay();
  ResetKillCount();
  ClosePanel();
}

}  // namespace game
