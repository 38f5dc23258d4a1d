/*
 * Rebuilds the hat under its object on each UpdateDisplay call, placing the selected hat's model
 * at this object's own position and rotation.
 */
#include "shop/SpawnableDisplayer.h"

#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "shop/ShopItem_Spawnable.h"
#include "shop/ShopManager.h"

namespace game {

ENGINE_REGISTER(SpawnableDisplayer, engine::Component, "SpawnableDisplayer")

void SpawnableDisplayer::Reflect(engine::FieldsBuilder<SpawnableDisplayer>& b) {
  b.Field("_displayCategory", &SpawnableDisplayer::_displayCategory);
}

void SpawnableDisplayer::UpdateDisplay() {
  // Clearing comes before the checks, so an invalid category or a selection without a model leaves
  // the spot empty.
  for (engine::Object* child : object().children()) engine::Destroy(child);
  if (_displayCategory != ShopCategoryItem::HAT) {
    engine::Log::Info("Display Category is invalid on the Spawnable Displayer " + object().name());
    return;
  }
  // The cast gives null both for no selection and for an item of another type, so both count as no
  // model.
  auto* hat = dynamic_cast<ShopItem_Spawnable*>(ShopManager::Instance()->GetCurrentlySelectedItem(ShopCategoryItem::HAT));
  engine::Object* model = hat ? hat->ObjectToSpawn() : nullptr;
  if (model == nullptr) {
    engine::Log::Info("OBJECT TO SPAWN IS NOT SET, IT IS ONLY OK IF YOU WANT TO SET THE SKIN TO NO SKIN");
    return;
  }
  engine::Instantiate(*model, transform().position(), transform().rotation(), &object());
}

}  // namespace game
