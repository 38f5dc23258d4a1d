#pragma once
// One hero skin (a component of its template): its kind, how it is obtained and whether the player owns it,
// ownership kept under "<type value>_OwnIt".
#include <string>
#include <string_view>

#include <optional>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class Animator;
}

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
// Exact match of an enumerator name.
std::optional<skinType> ParseSkinType(std::string_view name);

class SkinScript_Hero : public engine::Component {
 public:
  ENGINE_TYPE(SkinScript_Hero)

 public:
  static void Reflect(engine::FieldsBuilder<SkinScript_Hero>& b);

  skinType type = skinType::Normal;
  std::string nameSkin;
  // The sprite of the skin's tile.
  std::string spriteSkin;
  // The model's skeleton root and head, its animator and where the hero's weapon is held.
  engine::Ref<engine::Object> RootBones, HeadBones;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Object> posWeapon;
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
  // Bought in the shop or an offer: owned (kept by its key unless bought for real money) and worn.
  void Buy();
  // Granted by a reward, the season pass or the VIP state: owned, kept by its key and worn.
  void Get();
  // Taken back: the hero wears the Normal skin again.
  void Lose();
};

}  // namespace game

#define VELMORAND_SKIN_NAME(kind) \
  { #kind, game::skinType::kind }
ENGINE_ENUM_NAMES(game::skinType, VELMORAND_SKIN_NAME(Normal), VELMORAND_SKIN_NAME(Banana),
                  VELMORAND_SKIN_NAME(DarkLord), VELMORAND_SKIN_NAME(AdventureGirl),
                  VELMORAND_SKIN_NAME(AmerindianGirl), VELMORAND_SKIN_NAME(Astronaut),
                  VELMORAND_SKIN_NAME(Commander), VELMORAND_SKIN_NAME(Disciple), VELMORAND_SKIN_NAME(Explorer),
                  VELMORAND_SKIN_NAME(FishMan), VELMORAND_SKIN_NAME(InfluencerGirl),
                  VELMORAND_SKIN_NAME(KillerGirl), VELMORAND_SKIN_NAME(LeatherGuy), VELMORAND_SKIN_NAME(Panther),
                  VELMORAND_SKIN_NAME(PopStar), VELMORAND_SKIN_NAME(President), VELMORAND_SKIN_NAME(Skeleton),
                  VELMORAND_SKIN_NAME(Spy), VELMORAND_SKIN_NAME(TheKing), VELMORAND_SKIN_NAME(Tornado),
                  VELMORAND_SKIN_NAME(Unicorn), VELMORAND_SKIN_NAME(StarterPack), VELMORAND_SKIN_NAME(VIP),
                  VELMORAND_SKIN_NAME(BattlePass_Knight_Grey), VELMORAND_SKIN_NAME(BattlePass_Knight_Black),
                  VELMORAND_SKIN_NAME(Reaper), VELMORAND_SKIN_NAME(GhostRider), VELMORAND_SKIN_NAME(Pumpkin),
                  VELMORAND_SKIN_NAME(Demon), VELMORAND_SKIN_NAME(Ninja), VELMORAND_SKIN_NAME(Samurai),
                  VELMORAND_SKIN_NAME(Gingerbread), VELMORAND_SKIN_NAME(SantaClaus),
                  VELMORAND_SKIN_NAME(MrsClaus))
#undef VELMORAND_SKIN_NAME
ENGINE_ENUM_NAMES(game::typeBuy, {"IAP", game::typeBuy::IAP}, {"Gold", game::typeBuy::Gold},
                  {"Gem", game::typeBuy::Gem}, {"None", game::typeBuy::None})
