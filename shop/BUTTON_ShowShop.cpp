/*
 * Opens the shop panel on a click and, when animation is on, changes the icon on a timer. OnUpdate
 * adds up frame time and, once the delay is reached, picks the next sprite and starts a short
 * move.
 */
#include "shop/BUTTON_ShowShop.h"

#include "engine/kernel/Time.h"
#include "engine/log/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(BUTTON_ShowShop, engine::Component, "BUTTON_ShowShop")

void BUTTON_ShowShop::Reflect(engine::FieldsBuilder<BUTTON_ShowShop>& b) {
  b.Field("_animateIcon", &BUTTON_ShowShop::_animateIcon);
  b.Field("_shopIcons", &BUTTON_ShowShop::_shopIcons);
  b.Field("_buttonImage", &BUTTON_ShowShop::_buttonImage);
  b.Field("_moveMult", &BUTTON_ShowShop::_moveMult);
  b.Field("_moveTime", &BUTTON_ShowShop::_moveTime);
  b.Field("_delayBeforeSpriteChange", &BUTTON_ShowShop::_delayBeforeSpriteChange);
}

void BUTTON_ShowShop::OnStart() {
  if (engine::Button* button = GetComponent<engine::Button>()) button->onClick.Add([this] { Action(); }, this);
}

void BUTTON_ShowShop::OnUpdate() {
  if (!_animateIcon) return;
  timer += engine::Time::deltaTime();
  if (timer < _delayBeforeSpriteChange) return;
  timer = 0.0f;
  engine::Image* image = _buttonImage.get();
  if (image == nullptr || _shopIcons.empty()) return;
  // Wraps after the last picture: with three icons the index runs 0, 1, 2, 0.
  currentSpriteIndex = (currentSpriteIndex + 1) % static_cast<int>(_shopIcons.size());
  image->sprite = _shopIcons[static_cast<size_t>(currentSpriteIndex)];
  engine::Transform& place = image->transform();
  // Two yoyo loops go out and back, 0.4 s in all by default. Keep that below the delay, or the
  // next move starts from a displaced position.
  engine::DOMove(place, place.position() - place.right() * _moveMult, _moveTime)
      .SetLoops(2, engine::LoopType::Yoyo);
}

void BUTTON_ShowShop::Action() {
  UIController* frame = UIController::Instance.get();
  if (frame == nullptr) return engine::Log::Error(kNoFrame);
  frame->ShowPanelInstantly(UIPanelName::SHOP);
}

}  // namespace game
