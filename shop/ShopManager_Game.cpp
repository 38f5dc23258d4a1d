#include "shop/ShopManager_Game.h"

#include "core/ZqPlayerPrefs.h"

namespace game {

ENGINE_REGISTER(ShopManager_Game, engine::Component, "ShopManager_Game")

void ShopManager_Game::OnCreate() {
  if (ShopManager_Game* live = Instance.get(); live && live != this && !live->isDestroying()) return;
  Instance = this;
}

void ShopManager_Game::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void ShopManager_Game::InitSkin() {
  ++rebuilds_;
  if (ZqPlayerPrefs::GetInt(kInitSkinKey, 0) != 1) ZqPlayerPrefs::SetInt(kInitSkinKey, 1);
}

}  // namespace game
