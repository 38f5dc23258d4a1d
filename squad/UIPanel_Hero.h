#pragma once
// The menu's hero panel, where perks are raised for gold. What stands here so far is the price of the next
// perk level, which the interface frame asks for the hero tab.
#include <vector>

#include "engine/object/Reflection.h"
#include "ui/UIPanel.h"

namespace game {

class UIPanel_Hero : public UIPanel {
  ENGINE_TYPE(UIPanel_Hero)
 public:
  static void Reflect(engine::FieldsBuilder<UIPanel_Hero>& b);

  // The gold price of a perk level, by the sum of every perk's level; the last entry once past its end.
  std::vector<int> priceLVLUp;

  // The price of the next perk level; with an empty price table (a content fault, logged) a price nobody
  // pays.
  int GetPricePerks() const;
};

}  // namespace game
