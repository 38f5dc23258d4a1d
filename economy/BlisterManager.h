#pragma once
// The persistent keeper of the card packs: the three pack definitions, found by kind, their opening show,
// in which a held finger tears the pack open, and the menu's free card-pack slots with their two widgets,
// found again whenever a scene has loaded.
#include <map>
#include <vector>

#include "economy/Blister.h"
#include "economy/PackOpeningShow.h"
#include "engine/kernel/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class BlisterSlot;
class OpenBlisterButton;

class BlisterManager : public PackOpeningShow {
 public:
  ENGINE_TYPE(BlisterManager)

 public:
  static void Reflect(engine::FieldsBuilder<BlisterManager>& b);

  static inline engine::Ref<BlisterManager> Instance;

  engine::Ref<Blister> commonBlister;
  engine::Ref<Blister> epicBlister;
  engine::Ref<Blister> legendaryBlister;
  struct TypeBlisterUnboxing {
    Blister::Type type = Blister::Type::Common;
    engine::Ref<LootboxAnimationEvents> animationEvent;
    static void Reflect(engine::FieldsBuilder<TypeBlisterUnboxing>& b);
  };
  std::vector<TypeBlisterUnboxing> BlisterUI;
  std::map<Blister::Type, engine::Ref<LootboxAnimationEvents>> dicoBlisterUI;
  engine::Ref<engine::Object> holdToOpen;
  engine::Ref<Blister> blisterUnboxing;
  float timeTearing = 0.0f;
  bool isReadyToBeOpen = false;

  engine::Ref<OpenBlisterButton> commonSlotsWidget;
  engine::Ref<OpenBlisterButton> VIPSlotsWidget;
  engine::Ref<BlisterSlot> commonSlotA;
  engine::Ref<BlisterSlot> commonSlotB;
  engine::Ref<BlisterSlot> VIPSlot;

  static constexpr float kTornAt = 0.375f;

  // The first manager stays across scene loads; a later copy removes itself.
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  // Finds the scene's slot widgets and slots (those that exist: a hidden screen's slots ask again when they
  // start) and restores the slots not restored yet.
  void Initialize();
  // The common widget: slot A when ready, else slot B when ready.
  void OnCommonSlotsClicked();
  // The VIP widget: the VIP offer for a player who is not VIP, else the VIP slot when ready.
  void OnVIPSlotClicked();
  void SetSlotsVisibility(bool visible);
  void AddBlister(BlisterSlot& slot, Blister* pack, int stateToGive);
  // Shows (and fills) or hides the pack information panel, found also while hidden.
  void DisplayPopUP(bool display, Blister* pack);

  // Legendary and Epic have their own packs; any other kind is the common pack.
  Blister* FindBlister(Blister::Type type) const;
  LootboxAnimationEvents* GetlootBoxUI(Blister::Type type) const;
  // Opens a pack now with a fresh draw; the show starts once the pack is torn.
  void ShowOpenBlisterPopup(Blister* blister);
  // Every frame of a hold; tears the pack a little further.
  void Tear();
  void StopTearing();
  bool CanTear() const { return isReadyToBeOpen && !canSkip && !isUnboxing; }

 protected:
  CardList& Cards() override;
  int SoftCurrency() const override;
  int HardCurrency() const override;
  bool IsLootBox() const override { return false; }
  void ReportOpened() override;
  std::vector<LootboxAnimationEvents*> AllModels() const override;

 private:
  engine::Subscription sceneLoaded_;
};

}  // namespace game
