/*
 * Writes the unlocked and available item counts into the text on its own object, once at start and
 * again on each unlock the shop announces.
 */
#include "shop/ShopProgressTracker.h"

#include <cstdio>

#include "shop/ShopManager.h"

namespace game {

ENGINE_REGISTER(ShopProgressTracker, engine::Component, "ShopProgressTracker")

void ShopProgressTracker::OnCreate() {
  m_Text = GetComponent<engine::TextBase>();
}

void ShopProgressTracker::OnStart() {
  UpdateText();
  ShopManager::OnItemUnlocked.Add([this](ShopItem*) { UpdateText(); }, this);
}

void ShopProgressTracker::UpdateText() {
  engine::TextBase* text = m_Text.get();
  if (text == nullptr) return;
  const ShopManager* shop = ShopManager::Instance();
  char buffer[32];
  // Two digits are a minimum, not a limit: 4 of 112 gives "04/112".
  std::snprintf(buffer, sizeof buffer, "%02d/%02d", shop->UnlockedItems(),
                static_cast<int>(shop->AvailableItems().size()));
  text->text = buffer;
}

}  // namespace game
