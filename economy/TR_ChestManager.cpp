/*
 * Deals out the contents of the chests once, at start. It draws one chest index and asks
 * ShopManager for a random item not yet unlocked, gives that chest the item and the others a
 * random amount from the list, then places a turning copy of the item's model at the spawn point.
 * Which chests were collected is kept by the chests themselves; AllChestsAreUnlocked only asks
 * them.
 */
#include "economy/TR_ChestManager.h"

#include "core/SceneSingleton.h"
#include "economy/TR_ChestTween.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/tween/TransformTweens.h"
#include "shop/ShopItem_Spawnable.h"
#include "shop/ShopManager.h"

namespace game {

ENGINE_REGISTER(TR_ChestManager, engine::Component, "TR_ChestManager")

void TR_ChestManager::Reflect(engine::FieldsBuilder<TR_ChestManager>& b) {
  b.Field("_bestRewardCategory", &TR_ChestManager::_bestRewardCategory);
  b.Field("_allChests", &TR_ChestManager::_allChests);
  b.Field("_possibleMoneyAmoutInChests", &TR_ChestManager::_possibleMoneyAmoutInChests);
  b.Field("_bestRewardSpawn", &TR_ChestManager::_bestRewardSpawn);
}

TR_ChestManager* TR_ChestManager::Instance() {
  return FindSceneSingleton(instance_);
}

void TR_ChestManager::OnCreate() {
  // The first live instance keeps the place; a later one takes over only when that one is being
  // destroyed.
  if (!instance_ || instance_->isDestroying()) instance_ = this;
}

void TR_ChestManager::Turn(engine::Object& model) {
  // One turn takes 360 / 50 = 7.2 seconds. With linear easing and a full 360 degrees per loop,
  // each restart begins at the orientation where the last one ended, so no jump shows.
  engine::DOLocalRotate(model.transform(), glm::vec3(0.0f, 360.0f, 0.0f), 360.0f / 50.0f,
                        engine::RotateMode::LocalAxisAdd)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Restart);
}

void TR_ChestManager::OnStart() {
  if (_allChests.empty()) return;
  const int skinChest = engine::Random::Range(0, static_cast<int>(_allChests.size()));
  // An item of another type fails the cast and is treated like having no item left.
  auto* best = dynamic_cast<ShopItem_Spawnable*>(
      ShopManager::Instance()->GetRandomItemNotUnlocked(_bestRewardCategory));
  engine::Object* model = best ? best->ObjectToSpawn() : nullptr;
  if (best == nullptr) {
    // Every hat is won already: the room still opens, with gold in every chest.
    engine::Log::Warning("TR_ChestManager: no locked item left to win; every chest holds gold");
  }
  for (int i = 0; i < static_cast<int>(_allChests.size()); ++i) {
    TR_ChestTween* chest = _allChests[static_cast<size_t>(i)].get();
    if (chest == nullptr) continue;
    // Without an item the drawn chest falls through to the gold branch like the rest. If the list
    // of amounts is empty, a chest keeps its own defaults.
    if (i == skinChest && best != nullptr) {
      chest->SetSkinChest(best);
    } else if (!_possibleMoneyAmoutInChests.empty()) {
      chest->SetMoneyChest(_possibleMoneyAmoutInChests[static_cast<size_t>(
          engine::Random::Range(0, static_cast<int>(_possibleMoneyAmoutInChests.size())))]);
    }
  }
  engine::Object* spawn = _bestRewardSpawn.get();
  // The preview is optional: the chests are already filled by now.
  if (model == nullptr || spawn == nullptr) return;
  engine::Object* shown = engine::Instantiate(*model, spawn);
  shown->transform().SetPosition(spawn->transform().position());
  shown->SetActive(true);
  shown->transform().SetLocalEulerAngles({-18.0f, 0.0f, 0.0f});
  shown->transform().SetLocalScale(glm::vec3(1.5f));
  Turn(*shown);
  bestRewardGO = shown;
}

bool TR_ChestManager::AllChestsAreUnlocked() const {
  // Empty entries are skipped so they cannot hold the result back; a room without chests counts as
  // fully unlocked.
  for (const auto& ref : _allChests)
    if (const TR_ChestTween* chest = ref.get(); chest && !chest->HasBeenRecolted()) return false;
  return true;
}

}  // namespace game
