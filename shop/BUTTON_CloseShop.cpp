/*
 * Binds the object's button at start; a click brings up the gameplay panel and then tells the shop
 * manager that the shop was left. Without a UI controller it logs an error and does neither.
 */
#include "shop/BUTTON_CloseShop.h"

#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "shop/BUTTON_ShowShop.h"
#include "shop/ShopManager.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(BUTTON_CloseShop, engine::Component, "BUTTON_CloseShop")

void BUTTON_CloseShop::OnStart() {
  if (engine::Button* button = GetComponent<engine::Button>()) button->onClick.Add([this] { Action(); }, this);
}

void BUTTON_CloseShop::Action() {
  UIController* frame = UIController::Instance.get();
  if (frame == nullptr) return engine::Log::Error(BUTTON_ShowShop::kNoFrame);
  frame->ShowPanelInstantly(UIPanelName::GAMEPLAY, true);
  ShopManager::Instance()->OnShopExitButton();
}

}  // namespace game
