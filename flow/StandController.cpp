/*
 * Watches the distance between the squad's rally point and the stand, and opens the matching panel
 * when the squad comes near. An opening swaps panels, lets PickShop activate the right shop, and
 * pauses the run last. isNear remembers that the stand has already opened, so the work is done
 * once per approach rather than each frame.
 */
#include "flow/StandController.h"

#include <glm/glm.hpp>

#include "economy/InGameShopManager.h"
#include "engine/kernel/Find.h"
#include "flow/GameManager.h"
#include "flow/RoomController.h"
#include "squad/RallyPointController.h"
#include "ui/UIController.h"
#include "ui/UIPanelName.h"

namespace game {

ENGINE_REGISTER(StandController, engine::Component, "StandController")

void StandController::Reflect(engine::FieldsBuilder<StandController>& b) {
  b.Field("standType", &StandController::standType)
      .Field("triggerDistance", &StandController::triggerDistance)
      .Field("margin", &StandController::margin)
      .Field("standKeeper", &StandController::standKeeper)
      .Field("room", &StandController::room)
      .Field("triggerZone", &StandController::triggerZone);
}

void StandController::OnUpdate() {
  const RallyPointController* rally = RallyPointController::Instance.get();
  if (!rally) return;
  const glm::vec3 zone = triggerZone ? triggerZone->transform().position() : transform().position();
  const float d = glm::distance(rally->transform().position(), zone);
  // Two thresholds stop flicker at the edge. With the defaults the stand opens below 2 and is
  // ready again beyond 3; at 2.5 nothing changes either way.
  if (d < triggerDistance && !isNear) {
    isNear = true;
    if (UIController* ui = UIController::Instance.get()) {
      ui->HidePanel(UIPanelName::GAMEPLAY);
      ui->ShowPanel(standType == StandType::Wheel ? UIPanelName::FORTUNE_WHEEL : UIPanelName::IN_GAME_SHOP);
    }
    if (standType != StandType::Wheel) PickShop();
    if (GameManager* run = GameManager::Instance.get()) run->Pause();
  } else if (d > triggerDistance + margin && isNear) {
    isNear = false;
  }
}

void StandController::PickShop() {
  InGameShopManager::ShopType wanted = InGameShopManager::ShopType::InGameShop;
  if (standType == StandType::BlackMarket) wanted = InGameShopManager::ShopType::BlackMarket;
  if (standType == StandType::FBI) wanted = InGameShopManager::ShopType::FBI;
  for (InGameShopManager* shop : engine::FindObjectsOfType<InGameShopManager>(true)) {
    const bool match = shop->shopType == wanted;
    shop->object().SetActive(match);
    if (match) inGameShopManager = engine::Ref<InGameShopManager>(shop);
  }
  // Offers are drawn on the first opening and kept for later visits. When no shop was found the
  // flag stays false, so the next approach tries again.
  if (hasRoll) return;
  if (InGameShopManager* shop = inGameShopManager.get()) {
    hasRoll = true;
    shop->Roll();
  }
}

}  // namespace game
