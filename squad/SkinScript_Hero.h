#pragma once
// One hero skin (a component of its template): its kind, how it is obtained and whether the player owns it,
// ownership kept under "<type value>_OwnIt".
#include <string>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

enum class skinType {
  Normal = 0,
  Banana,
  DarkLord,
  AdventureGirl,
  AmerindianGirl,
  Astronaut,
  Commander,
  Disciple,
  Explorer,
  FishMan,
  InfluencerGirl,
  KillerGirl,
  LeatherGuy,
  Panther,
  PopStar,
  President,
  Skeleton,
  Spy,
  TheKing,
  Tornado,
  Unicorn,
  StarterPack,
  VIP,
  BattlePass_Knight_Grey,
  BattlePass_Knight_Black,
  Reaper,
  GhostRider,
  Pumpkin,
  Demon,
  Ninja,
  Samurai,
  Gingerbread,
  SantaClaus,
  MrsClaus
};

enum class typeBuy { IAP = 0, Gold = 1, Gem = 2, None = 3 };

// The enumerator name; "" outside the enumeration.
std::string_view SkinTypeName(skinType type);

class SkinScript_Hero : public engine::Component {
 public:
  ENGINE_TYPE(SkinScript_Hero)

 public:
  skinType type = skinType::Normal;
  std::string nameSkin;
  // The sprite of the skin's tile.
  std::string spriteSkin;
  bool ownIt = false;
  bool isEquiped = false;
  typeBuy AchatType = typeBuy::Gold;
  int priceBuy = 0;

  std::string OwnKey() const { return std::to_string(static_cast<int>(type)) + "_OwnIt"; }
  int ID_CloudSave() const { return static_cast<int>(type); }
  // Skins bought with real money keep their in-memory flag; the others read the key.
  void Init();
  // Sets ownership from a restored save and keeps it for the next launch, without wearing the skin or
  // asking for a cloud copy of the state being restored.
  void SetOwnedFromSave(bool owned);
  // Owns the skin for good and wears it (the other skins of the hero's list come off).
  void Get();
};

}  // namespace game
