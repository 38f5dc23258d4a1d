#pragma once
// The one-reward popups of the menu (prestige, bubbles) open and close alike: a dimmed background fades
// while the frame, then the collect control, scale in; on closing everything scales away and each part is
// switched off at the end of its own tween, the popup with its background.
#include "engine/object/Object.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game::RewardPopupAnimation {

constexpr float kSeconds = 0.3f;

void Open(engine::Object& popup, engine::Image* background, float fade, engine::Object* frame,
          engine::Button* collect);
void Close(engine::Object& popup, engine::Image* background, engine::Object* frame, engine::Button* collect);

}  // namespace game::RewardPopupAnimation
