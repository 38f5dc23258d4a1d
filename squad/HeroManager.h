#pragma once
// The hero's skins and perks: one persistent manager holding the skin templates and perk assets in the
// designers' order, with look-ups by kind and by the integer ids the save record uses. It knows which skin
// is worn (by its name under "KEY_CurrentSkin"), picks the outfits the daily shop offers and follows the VIP
// state with the VIP skin.
#include <utility>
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
  static void Reflect(engine::FieldsBuilder<HeroManager>& b);

  static inline engine::Ref<HeroManager> instance;
  static constexpr const char* skin_KEY = "KEY_CurrentSkin";
  static constexpr const char* kOutfitSlotKey = "shop_Outfit_Display_";

  // Kind to entry, in the order the entries were added (the first entry of a kind wins).
  using SkinsDictionary = std::vector<std::pair<skinType, engine::Ref<SkinScript_Hero>>>;
  using PerksDictionary = std::vector<std::pair<perksType, engine::Ref<PerksStats>>>;

  std::vector<engine::Ref<SkinScript_Hero>> listSkins;
  SkinsDictionary dicoSkins;
  engine::Ref<SkinScript_Hero> currentSkin;
  // The skin values the daily shop's outfit slots offered last time.
  std::vector<int> listAlreadyShow;
  std::vector<engine::Ref<PerksStats>> listPerks;
  PerksDictionary dicoPerks;

  // The first manager becomes `instance` and is kept across loads; a later one destroys its own object.
  // The skins load their ownership and the perks their levels.
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  // None (logged) when the perk is missing.
  PerksStats* GetPerks(perksType type) const;
  // Linear searches by the type's integer value; none when missing.
  PerksStats* GetPerks(int cloudId) const;
  // The Normal skin (logged) when the kind is missing.
  SkinScript_Hero* GetSkin(skinType typeSkin) const;
  SkinScript_Hero* GetSkin(int cloudID) const;
  const SkinsDictionary& GetSkins() const { return dicoSkins; }
  // The stored worn skin; the Normal skin when the stored name names no skin.
  SkinScript_Hero* GetCurrentSkin() const;
  void SetCurrentSkin(skinType typeSkin);
  void SetVIPSkin(bool isVIP);
  // The skins for the daily shop's countMax outfit slots: outfits not owned and not offered last time
  // first, then those offered last time, then owned ones.
  std::vector<SkinScript_Hero*> GetCostumeNotOwn(int countMax);
  bool IsAlreadyShow(int IDtest) const;
  // Whether some perk can still gain a level.
  bool PerksAvailable() const;
  int TotalLVLPerks() const;

 private:
  SkinScript_Hero* Find(skinType typeSkin) const;
};

}  // namespace game
