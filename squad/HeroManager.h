#pragma once
// The hero's skins and perks: one persistent manager holding the skin templates and perk records in the
// designers' order, with look-ups by kind and by the integer ids the save record uses.
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "squad/PerksStats.h"
#include "squad/SkinScript_Hero.h"

namespace game {

class HeroManager : public engine::Component {
 public:
  ENGINE_TYPE(HeroManager)

 public:
  static inline engine::Ref<HeroManager> instance;

  std::vector<engine::Ref<SkinScript_Hero>> listSkins;
  std::vector<std::shared_ptr<PerksStats>> listPerks;

  // The first manager becomes `instance` and is kept across loads; a later one destroys its own object.
  // The skins load their ownership and the perks their levels.
  void OnCreate() override;
  void OnDestroy() override;

  // Linear searches by the type's integer value; none when missing.
  PerksStats* GetPerks(int cloudId) const;
  // The sum of every perk's level, and whether some perk can still be raised.
  int TotalLVLPerks() const;
  bool PerksAvailable() const;
  SkinScript_Hero* GetSkin(int cloudID) const;
};

}  // namespace game
