/*
 * Builds the preview of a hat item at creation, through the Init step that the base OnCreate runs.
 * It places a copy of the model under the preview parent, or shows the no-item image when there is
 * no model.
 */
#include "shop/ShopItem_Spawnable.h"

#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/physics/LayerMask.h"

namespace game {

ENGINE_REGISTER(ShopItem_Spawnable, ShopItem, "ShopItem_Spawnable")

void ShopItem_Spawnable::Reflect(engine::FieldsBuilder<ShopItem_Spawnable>& b) {
  b.Field("_isMystery", &ShopItem_Spawnable::_isMystery);
  b.Field("_objectToSpawn", &ShopItem_Spawnable::_objectToSpawn);
  b.Field("_previewParent", &ShopItem_Spawnable::_previewParent);
  b.Field("_noItemImage", &ShopItem_Spawnable::_noItemImage);
}

void ShopItem_Spawnable::Init() {
  // The base step sets the lock image, so it has to run before the early returns below.
  ShopItem::Init();
  // A mystery item is hidden but goes on to build its preview like the others.
  if (_isMystery) object().SetActive(false);
  engine::Object* model = _objectToSpawn.get();
  engine::Object* parent = _previewParent.get();
  if (model == nullptr) {
    if (engine::Object* noItem = _noItemImage.get()) noItem->SetActive(true);
    engine::Log::Info("Object to spawn is not set, it's ok if it's the no skin item");
    return;
  }
  if (parent == nullptr) return;
  engine::Object* preview =
      engine::Instantiate(*model, parent->transform().position(), glm::quat(1, 0, 0, 0), parent);
  // The copy gets a local scale of 1 whatever scale the model itself has, so the parent alone
  // decides its size.
  preview->transform().SetLocalScale(glm::vec3(1.0f));
  preview->SetLayer(engine::LayerMask::NameToLayer("UI"));
}

}  // namespace game
