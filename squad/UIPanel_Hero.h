#pragma once
// The menu's hero panel, where perks are raised for gold. What stands here so far is the price of the next
// perk level, which the interface frame asks for the hero tab.
#include <vector>

#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "ui/UIPanel.h"

namespace game {

class Costume_Selector;
class SkinScript_Hero;

class UIPanel_Hero : public UIPanel {
  ENGINE_TYPE(UIPanel_Hero)
 public:
  static void Reflect(engine::FieldsBuilder<UIPanel_Hero>& b);

  // The gold price of a perk level, by the sum of every perk's level; the last entry once past its end.
  std::vector<int> priceLVLUp;

  // The price of the next perk level; with an empty price table (a content fault, logged) a price nobody
  // pays.
  int GetPricePerks() const;

  // The skin tiles shown, the tile of the worn skin, and where the worn skin's model is shown.
  std::vector<engine::Ref<Costume_Selector>> listCostumeUI;
  engine::Ref<Costume_Selector> currentCostume;
  engine::Ref<engine::Object> parentView3D;

  // A tile was chosen: the others lose their frame and the model shown is its skin's.
  void SetNewCurrent(Costume_Selector* UICostume);
  void SetModel3DView(const SkinScript_Hero* modelSkin);
};

}  // namespace game
