#include "squad/UIPanel_Hero.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "squad/HeroManager.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(UIPanel_Hero, UIPanel, "UIPanel_Hero")

void UIPanel_Hero::Reflect(engine::FieldsBuilder<UIPanel_Hero>& b) {
  b.Field("priceLVLUp", &UIPanel_Hero::priceLVLUp);
}

int UIPanel_Hero::GetPricePerks() const {
  if (priceLVLUp.empty()) {
    engine::Log::Error("UIPanel_Hero: the perk price table is empty");
    return UIController::kNoPerkPrice;
  }
  int levels = 0;
  if (HeroManager* hero = HeroManager::instance.get())
    for (const auto& perk : hero->listPerks)
      if (perk) levels += perk->lvlPerks;
  const int last = static_cast<int>(priceLVLUp.size()) - 1;
  return priceLVLUp[static_cast<std::size_t>(std::clamp(levels, 0, last))];
}

}  // namespace game
