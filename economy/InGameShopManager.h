#pragma once
// The reels of one kind of in-level stand. What a stand drew and which reels were bought are kept per
// world, room index and stand type, so a stand shows the same offer when its room is played again.
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class Animator;
}

namespace game {

class RouletteController;

class InGameShopManager : public engine::Component {
 public:
  ENGINE_TYPE(InGameShopManager)

 public:
  enum class ShopType { InGameShop = 0, BlackMarket = 1, FBI = 2 };

  static void Reflect(engine::FieldsBuilder<InGameShopManager>& b);

  ShopType shopType = ShopType::InGameShop;
  std::vector<engine::Ref<RouletteController>> roulettes;
  std::string ID;

  // The stand's identity now: world "00", room index "00" and the type's name ("02_04_BlackMarket").
  std::string CurrentIdentity() const;
  static std::string LastOpenedKey(ShopType type);

  void Roll();
  void SaveContent(int rouletteIndex);
  void SaveState(int rouletteIndex);
};

// The keeper behind a stand.
class ShopKeeperController : public engine::Component {
 public:
  ENGINE_TYPE(ShopKeeperController)

 public:
  void OnCreate() override;
  void Sell();

  engine::Ref<engine::Animator> animator;
};

}  // namespace game

ENGINE_ENUM_NAMES(game::InGameShopManager::ShopType, {"InGameShop", game::InGameShopManager::ShopType::InGameShop},
                  {"BlackMarket", game::InGameShopManager::ShopType::BlackMarket},
                  {"FBI", game::InGameShopManager::ShopType::FBI})
