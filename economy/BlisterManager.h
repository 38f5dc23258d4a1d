#pragma once
// The persistent keeper of the card packs: the three pack definitions, found by kind, and their opening
// show, in which a held finger tears the pack open.
#include <map>
#include <vector>

#include "economy/Blister.h"
#include "economy/PackOpeningShow.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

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

  static constexpr float kTornAt = 0.375f;

  // The first manager stays across scene loads; a later copy removes itself.
  void OnCreate() override;
  void OnDestroy() override;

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
};

}  // namespace game
