/*
 * Runs the squad upgrade window with its unit buttons and perk button, which the code treats as
 * one list through Slots. Initialize decides at start whether upgrades are offered; Open and Close
 * then pause and resume the run around the window, and Reset and Refresh redraw the buttons. One
 * popup at a time holds Instance, and a second one destroys its own object.
 */
#include "squad/Popup_UpgradeSquad.h"

#include "core/AudioManager.h"
#include "core/VibrationManager.h"
#include "engine/kernel/SceneManager.h"
#include "engine/kernel/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PersistentCall.h"
#include "flow/BuildScenes.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "publisher/RUZURE/DurodHTPanel.h"

namespace game {

ENGINE_REGISTER(Popup_UpgradeSquad, engine::Component, "Popup_UpgradeSquad")
ENGINE_OPERATIONS(Popup_UpgradeSquad, ENGINE_OP(Open), ENGINE_OP(Close), ENGINE_OP(Refresh))

void Popup_UpgradeSquad::Reflect(engine::FieldsBuilder<Popup_UpgradeSquad>& b) {
  b.Field("openPanelButton", &Popup_UpgradeSquad::openPanelButton)
      .Field("popup", &Popup_UpgradeSquad::popup)
      .Field("buyPerksButton", &Popup_UpgradeSquad::buyPerksButton)
      .Field("buyUnitButtons", &Popup_UpgradeSquad::buyUnitButtons);
}

namespace {

void SetSmallVideoFree(bool free) {
  if (RUZURE::DurodHTPanel* slots = RUZURE::DurodHTPanel::Instance.get()) slots->SetHTState(free);
}

}  // namespace

void Popup_UpgradeSquad::OnCreate() {
  if (Popup_UpgradeSquad* live = Instance.get(); live && live != this && !live->isDestroying()) {
    engine::Destroy(&object());
    return;
  }
  Instance = this;
}

void Popup_UpgradeSquad::OnStart() {
  Initialize();
}

void Popup_UpgradeSquad::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

// Leaves out empty handles, so callers need no null checks. The pointers are raw and gathered anew
// for each call; use them at once and do not store them.
std::vector<UpgradeSquadButton*> Popup_UpgradeSquad::Slots() const {
  std::vector<UpgradeSquadButton*> slots;
  for (const auto& ref : buyUnitButtons)
    if (UpgradeSquadButton* slot = ref.get()) slots.push_back(slot);
  if (UpgradeSquadButton* perks = buyPerksButton.get()) slots.push_back(perks);
  return slots;
}

void Popup_UpgradeSquad::Initialize() {
  const bool inRun = engine::SceneManager::GetActiveScene().buildIndex() == BuildScenes::ROOM_SCENE_INDEX;
  // Upgrades need a cumulative level above 0 and, inside the room scene, the Normal mode.
  // Otherwise the slots are not initialised and the open button is hidden.
  if (LevelManager::GetPlayerPrefCumulativeLevel() > 0 && (!inRun || GameManager::gameMode == GameMode::Normal)) {
    for (UpgradeSquadButton* slot : Slots()) slot->Initialize();
  } else if (engine::Object* button = openPanelButton.get()) {
    button->SetActive(false);
  }
}

void Popup_UpgradeSquad::Open() {
  if (GameManager* run = GameManager::Instance.get()) run->Pause();
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayPanelOpenSound();
  if (Juicy::JuicyPopup* window = popup.get()) window->Open();
  SetSmallVideoFree(false);
}

void Popup_UpgradeSquad::Close() {
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSelection();
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayPanelClosedSound();
  if (Juicy::JuicyPopup* window = popup.get()) window->Close();
  if (GameManager* run = GameManager::Instance.get()) run->Resume();
  // Runs 0.4 s after Close and captures nothing, so it does not depend on this popup still being
  // alive.
  engine::Tweens::DelayedCall(0.4f, [] { SetSmallVideoFree(true); });
}

void Popup_UpgradeSquad::Reset() {
  for (UpgradeSquadButton* slot : Slots()) {
    slot->Clear();
    slot->DrawContent();
  }
}

void Popup_UpgradeSquad::Refresh() {
  const std::vector<UpgradeSquadButton*> slots = Slots();
  // Clears every slot before drawing the first, where Reset finishes one slot before touching the
  // next.
  for (UpgradeSquadButton* slot : slots) slot->Clear();
  for (UpgradeSquadButton* slot : slots) slot->DrawContent();
}

}  // namespace game
