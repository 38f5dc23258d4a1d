/*
 * Copies the shop's current selection onto a model whenever the shop changes or a category
 * finishes loading. Both events lead to UpdatePlayerSkin, which takes nothing from the event and
 * asks ShopManager afresh for the selected colour and animation, then tells the spawn points to
 * refresh themselves. An unset mesh, animator or spawn point is skipped.
 */
#include "shop/EquipedItemsDisplayer.h"

#include "economy/TR_KeyManager.h"
#include "engine/input/Input.h"
#include "engine/media/Material.h"
#include "shop/ItemCategory.h"
#include "shop/ShopItem_Animation.h"
#include "shop/ShopItem_Color.h"
#include "shop/ShopManager.h"
#include "shop/SpawnableDisplayer.h"

namespace game {

ENGINE_REGISTER(EquipedItemsDisplayer, engine::Component, "EquipedItemsDisplayer")

void EquipedItemsDisplayer::Reflect(engine::FieldsBuilder<EquipedItemsDisplayer>& b) {
  b.Field("_meshRenderer", &EquipedItemsDisplayer::_meshRenderer);
  b.Field("_spawnableDisplayers", &EquipedItemsDisplayer::_spawnableDisplayers);
  b.Field("_animator", &EquipedItemsDisplayer::_animator);
}

void EquipedItemsDisplayer::OnCreate() {
  ShopManager::OnShopUpdateEvent.Add([this] { UpdatePlayerSkin(); }, this);
  // A category raises this once its saved selection is restored, so the model gets the restored
  // item.
  ItemCategory::OnCategoryInitializedEvent.Add([this] { UpdatePlayerSkin(); }, this);
}

void EquipedItemsDisplayer::OnUpdate() {
  if (engine::Input::GetKeyDown(engine::KeyCode::UpArrow)) ShopManager::Instance()->OpenShop();
  if (engine::Input::GetKeyDown(engine::KeyCode::P)) TR_KeyManager::Instance()->OpenChestRoom();
}

void EquipedItemsDisplayer::UpdatePlayerSkin() {
  ShopManager* shop = ShopManager::Instance();
  // The cast yields null both for no selection and for an item of another type, and the current
  // colour then stays.
  if (auto* colour = dynamic_cast<ShopItem_Color*>(shop->GetCurrentlySelectedItem(ShopCategoryItem::COLOR))) {
    if (engine::MeshRenderer* mesh = _meshRenderer.get()) {
      if (engine::Material* material = mesh->material()) material->SetColor("_Color", colour->Color());
    }
  }
  if (auto* animation =
          dynamic_cast<ShopItem_Animation*>(shop->GetCurrentlySelectedItem(ShopCategoryItem::ANIMATION))) {
    // Stored even when no animator is set.
    _animationWinTrigger = animation->AnimationName();
    if (engine::Animator* animator = _animator.get()) animator->SetTrigger(_animationWinTrigger);
  }
  for (const auto& ref : _spawnableDisplayers)
    if (SpawnableDisplayer* spawnPoint = ref.get()) spawnPoint->UpdateDisplay();
}

}  // namespace game
