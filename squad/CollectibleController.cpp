#include "squad/CollectibleController.h"

namespace game {

ENGINE_REGISTER(CollectibleController, engine::Component, "CollectibleController")

void CollectibleController::Reflect(engine::FieldsBuilder<CollectibleController>& b) {
  b.Field("collectibleType", &CollectibleController::type);  // "type" names the component in content
  b.Field("perk", &CollectibleController::perk);
  b.Field("value", &CollectibleController::value);
  b.Field("isFromChest", &CollectibleController::isFromChest);
  b.Field("isFromPerks", &CollectibleController::isFromPerks);
}

}  // namespace game
