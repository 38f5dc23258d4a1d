/*
 * Turns touches into calls on the two opening managers, looked up afresh each time. A press sets
 * isHolding, updates tear the pack while it is set, and a release clears it; a click goes to Skip.
 */
#include "economy/LootBoxOpenPopUpManager.h"

#include "economy/BlisterManager.h"
#include "economy/LootBoxesManager.h"
#include "engine/ui/PersistentCall.h"
#include "ui/UIPanel.h"

namespace game {

ENGINE_REGISTER(LootBoxOpenPopUpManager, engine::Component, "LootBoxOpenPopUpManager")
ENGINE_OPERATIONS(LootBoxOpenPopUpManager, ENGINE_OP(OnClick), ENGINE_OP(StartHolding), ENGINE_OP(EndHolding))

void LootBoxOpenPopUpManager::Reflect(engine::FieldsBuilder<LootBoxOpenPopUpManager>& b) {
  b.Field("uiPanel", &LootBoxOpenPopUpManager::uiPanel);
}

// A second popup leaves the live one registered, but one being destroyed may be replaced.
void LootBoxOpenPopUpManager::OnCreate() {
  // The popup travels with the pack managers, whose object is kept across loads.
  if (LootBoxOpenPopUpManager* live = Instance.get(); live && live != this && !live->isDestroying()) return;
  Instance = this;
}

void LootBoxOpenPopUpManager::OnDestroy() {
  // A duplicate going away must not unregister the live popup.
  if (Instance.get() == this) Instance = nullptr;
}

void LootBoxOpenPopUpManager::OnUpdate() {
  if (isHolding) OnHold();
}

void LootBoxOpenPopUpManager::OnHold() {
  // CanTear is asked again on each update, so tearing can end while the finger is still down.
  if (BlisterManager* packs = BlisterManager::Instance.get(); packs && packs->CanTear()) packs->Tear();
}

void LootBoxOpenPopUpManager::EndHolding() {
  isHolding = false;
  if (BlisterManager* packs = BlisterManager::Instance.get(); packs && packs->CanTear()) packs->StopTearing();
}

void LootBoxOpenPopUpManager::OnClick() {
  if (LootBoxesManager* boxes = LootBoxesManager::instance.get(); boxes && (boxes->isUnboxing || boxes->canClose))
    boxes->Skip();
  if (BlisterManager* packs = BlisterManager::Instance.get(); packs && (packs->isUnboxing || packs->canClose))
    packs->Skip();
}

}  // namespace game
