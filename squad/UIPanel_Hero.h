#pragma once
// The menu's hero panel, with two pages behind two tabs. The perks page shows one tile per perk, the hero's
// life and attack figures and one buy control: its price follows the sum of all perk levels, and it raises
// one perk, at once when only one can still grow, else the one a short roulette lands on (paid at its end,
// input blocked meanwhile). The outfits page lists the owned skins, the worn one selected, and shows the
// worn skin's model.
#include <vector>

#include "engine/kernel/Routine.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Tween.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/TextBase.h"
#include "squad/Button_HeroPanel_TAB.h"
#include "squad/Costume_Selector.h"
#include "squad/HeroManager.h"
#include "squad/Perks_UI_Script.h"
#include "ui/UIPanel.h"

namespace game {

class SkinScript_Hero;

class UIPanel_Hero : public UIPanel {
  ENGINE_TYPE(UIPanel_Hero)
 public:
  static void Reflect(engine::FieldsBuilder<UIPanel_Hero>& b);

  static constexpr float kRouletteDuration = 3.2f;
  static constexpr int kRouletteSteps = 10;

  bool isInit = false;
  engine::Ref<HeroManager> heroM;
  engine::Ref<engine::Object> perksPanel;
  engine::Ref<Button_HeroPanel_TAB> buttonPerks;
  engine::Ref<engine::Object> outfitPanel;
  engine::Ref<Button_HeroPanel_TAB> buttonOutfits;
  engine::Ref<engine::ParticleSystem> upgradeEffect;
  bool perksDisplayed = true;
  engine::Ref<engine::TextBase> textAttack;
  engine::Ref<engine::TextBase> textLife;
  std::vector<engine::Ref<Perks_UI_Script>> listPerks;
  std::vector<engine::Ref<Perks_UI_Script>> listPerksCanBy;
  // The gold price of a perk level, by the sum of every perk's level; the last entry once past its end.
  std::vector<int> priceLVLUp;
  engine::Ref<engine::Object> bouttonBuyPerks;
  engine::Ref<engine::TextBase> priceText;
  engine::Tween upgradeTween;
  int getPrice = 0;
  engine::Ref<engine::Object> parentSkins;
  engine::Ref<Costume_Selector> costume_Element;
  // The skin tiles shown, the tile of the worn skin, and where the worn skin's model is shown.
  std::vector<engine::Ref<Costume_Selector>> listCostumeUI;
  engine::Ref<Costume_Selector> currentCostume;
  engine::Ref<engine::Object> parentView3D;

  void ShowInstantly() override;
  void ReOpenAction() override;
  void DisplayPerks();
  void DisplayOutfit();
  // The price of the next perk level; with an empty price table (a content fault, logged) a price nobody
  // pays.
  int GetPricePerks() const;
  void TryLVLUpPerks();
  void SetPricePerks();
  void SetStats();
  void InitPerks();
  void InitSkins(const HeroManager::SkinsDictionary& dicoSkin);
  // A tile was chosen: the others lose their frame and the model shown is its skin's.
  void SetNewCurrent(Costume_Selector* UICostume);
  void SetModel3DView(const SkinScript_Hero* modelSkin);
  void SetOutfit();
  void LevelUPPerks(Perks_UI_Script& perksUI);

  // The tile the roulette highlights now; none between jumps.
  Perks_UI_Script* Highlighted() const { return highlighted_.get(); }

 private:
  void SetBuyInteractable(bool interactable);
  void ShowPages(bool perks);
  engine::Routine Roulette();
  int rouletteIndex_ = 0;
  engine::Ref<Perks_UI_Script> highlighted_;
};

}  // namespace game
