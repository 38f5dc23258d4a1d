#pragma once
// The daily shop of the menu. Only the rebuild of the outfit offers that restored saves ask for is kept
// here so far.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class ShopManager_Game : public engine::Component {
 public:
  ENGINE_TYPE(ShopManager_Game)

 public:
  static constexpr const char* kInitSkinKey = "AlreadyInitShopToday_Skin";
  static inline engine::Ref<ShopManager_Game> Instance;

  void OnCreate() override;
  void OnDestroy() override;

  // Rebuilds the outfit offers; the first build of the day is recorded under "AlreadyInitShopToday_Skin".
  static void InitSkin();

  // Rebuilds so far in this process (for the screens that redraw after a rebuild).
  static int outfitRebuilds() { return rebuilds_; }
  static void ResetStatics() { rebuilds_ = 0; }

 private:
  static inline int rebuilds_ = 0;
};

}  // namespace game
