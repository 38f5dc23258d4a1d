/*
 * Draws the key count as a row of steps and trophies, and redraws it on each key event. OnCreate
 * also ties the object's visibility to the room and shop events, while OnStart makes it active and
 * draws the first state.
 */
#include "economy/TR_RoadToChestRoomOverlay.h"

#include "economy/TR_KeyManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "shop/ShopManager.h"

namespace game {

ENGINE_REGISTER(TR_RoadToChestRoomOverlay, engine::Component, "TR_RoadToChestRoomOverlay")

void TR_RoadToChestRoomOverlay::Reflect(engine::FieldsBuilder<TR_RoadToChestRoomOverlay>& b) {
  b.Field("_roadStepDisabledColor", &TR_RoadToChestRoomOverlay::_roadStepDisabledColor);
  b.Field("_roadStepEnabledColor", &TR_RoadToChestRoomOverlay::_roadStepEnabledColor);
  b.Field("_roadStepsFill", &TR_RoadToChestRoomOverlay::_roadStepsFill);
  b.Field("_trophysEnabled", &TR_RoadToChestRoomOverlay::_trophysEnabled);
  b.Field("_finalStepFill", &TR_RoadToChestRoomOverlay::_finalStepFill);
}

void TR_RoadToChestRoomOverlay::OnCreate() {
  TR_KeyManager::OnKeyUsedEvent.Add([this] { Refresh(); }, this);
  // The room's closing needs no handler here, since CloseChestRoom reloads the scene and OnStart
  // activates the overlay again.
  TR_KeyManager::OnChestRoomOpenedEvent.Add([this] { object().SetActive(false); }, this);
  ShopManager::OnShopOpenedEvent.Add([this] { object().SetActive(false); }, this);
  ShopManager::OnShopExitEvent.Add([this] { object().SetActive(true); }, this);
}

void TR_RoadToChestRoomOverlay::OnStart() {
  object().SetActive(true);
  Refresh();
}

void TR_RoadToChestRoomOverlay::Refresh() {
  const int keys = TR_KeyManager::Instance()->CurrentKeyNumber();
  for (size_t i = 0; i < _roadStepsFill.size(); ++i)
    if (engine::Image* step = _roadStepsFill[i].get())
      step->color = static_cast<int>(i) < keys ? _roadStepEnabledColor : _roadStepDisabledColor;
  for (size_t i = 0; i < _trophysEnabled.size(); ++i)
    if (engine::Object* trophy = _trophysEnabled[i].get()) trophy->SetActive(static_cast<int>(i) < keys);
  // The count starts at 1 and the list at 0, so with 2 keys the trophy to animate is index 1. The
  // bounds skip a count of zero and one beyond the list.
  if (keys >= 1 && keys <= static_cast<int>(_trophysEnabled.size()))
    if (engine::Object* newest = _trophysEnabled[static_cast<size_t>(keys - 1)].get()) {
      // Starting at triple size lets the tween shrink the trophy back to normal.
      newest->transform().SetLocalScale(glm::vec3(3.0f));
      engine::DOScale(newest->transform(), 1.0f, 0.25f).SetEase(engine::Ease::OutBack);
    }
  // The final step tests for exactly 3 keys, independent of the manager's _maxKeyNumber.
  if (engine::Image* last = _finalStepFill.get())
    last->color = keys == 3 ? _roadStepEnabledColor : _roadStepDisabledColor;
}

}  // namespace game
