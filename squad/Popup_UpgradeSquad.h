#pragma once
// The squad-upgrade popup: a few slots selling squad upgrades for gems, in the menu and, in Normal runs,
// during a run, once the player has completed a level. The first popup of a scene is the one others reach.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "squad/UpgradeSquadButton.h"
#include "ui/Juicy/JuicyPopup.h"

namespace game {

class Popup_UpgradeSquad : public engine::Component {
  ENGINE_TYPE(Popup_UpgradeSquad)

 public:
  static void Reflect(engine::FieldsBuilder<Popup_UpgradeSquad>& b);

  static inline engine::Ref<Popup_UpgradeSquad> Instance;

  engine::Ref<engine::Object> openPanelButton;
  engine::Ref<Juicy::JuicyPopup> popup;
  engine::Ref<UpgradeSquadButton> buyPerksButton;
  std::vector<engine::Ref<UpgradeSquadButton>> buyUnitButtons;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void Initialize();
  void Open();
  void Close();
  // A new run: every slot draws afresh, in order, and loses its bought mark.
  void Reset();
  // The rewarded reroll: every slot is emptied before any draws again.
  void Refresh();
  // The unit slots in order, then the perk slot.
  std::vector<UpgradeSquadButton*> Slots() const;
};

}  // namespace game
