/*
 * Looks up the pack or box in its scene manager and asks that manager to show the opening popup; a
 * missing manager or an unknown type or size does nothing.
 */
#include "economy/PackOpening.h"

#include "economy/BlisterManager.h"
#include "economy/LootBoxesManager.h"

namespace game {

void PackOpening::OpenBlister(Blister::Type type) {
  if (BlisterManager* packs = BlisterManager::Instance.get())
    if (Blister* pack = packs->FindBlister(type)) packs->ShowOpenBlisterPopup(pack);
}

void PackOpening::OpenLootBox(LootBoxController::Size size, bool scripted) {
  if (LootBoxesManager* boxes = LootBoxesManager::instance.get())
    if (LootBoxController* box = boxes->FindLootbox(size)) boxes->ShowOpenLootBoxPopup(box, scripted);
}

}  // namespace game
