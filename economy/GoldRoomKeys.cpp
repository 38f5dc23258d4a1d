/*
 * Keeps the gold room's key count in the player preferences, limited at each change, and refreshes
 * the interface after a grant.
 */
#include "economy/GoldRoomKeys.h"

#include <algorithm>

#include "core/ZqPlayerPrefs.h"
#include "engine/kernel/Find.h"
#include "ui/BonusLevelButton.h"
#include "ui/TabsManager.h"
#include "ui/UIController.h"

namespace game {

int GoldRoomKeys::Held() {
  return ZqPlayerPrefs::GetInt(kKey, 0);
}

int GoldRoomKeys::Store(int amount) {
  // The limit applies to the sum: 2 held plus 2 gives 3, and 1 held with -2 gives 0.
  const int keys = std::clamp(Held() + amount, 0, kMax);
  ZqPlayerPrefs::SetInt(kKey, keys);
  ZqPlayerPrefs::SetInt(kPreviousKey, keys);
  return keys;
}

void GoldRoomKeys::Add(int amount) {
  Store(amount);
  if (UIController* ui = UIController::Instance.get())
    if (engine::Object* animation = ui->gotKeyAnimation.get()) animation->SetActive(true);
  if (BonusLevelButton* bonus = engine::FindObjectOfType<BonusLevelButton>(true)) bonus->UpdateDisplay();
  if (TabsManager* tabs = engine::FindObjectOfType<TabsManager>()) tabs->UpdateAll();
}

}  // namespace game
