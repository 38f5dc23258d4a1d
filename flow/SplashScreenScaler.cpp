/*
 * Sizes the object's rect from the screen again on each update, so a change of resolution is
 * followed.
 */
#include "flow/SplashScreenScaler.h"

#include <algorithm>

#include "engine/kernel/Screen.h"

namespace game {

ENGINE_REGISTER(SplashScreenScaler, engine::Component, "SplashScreenScaler")

void SplashScreenScaler::OnCreate() {
  rectTransform = GetComponent<engine::RectTransform>();
}

void SplashScreenScaler::OnUpdate() {
  // The axes are raised separately: a 1440 x 1600 screen gives 1440 x 1920.
  if (engine::RectTransform* rect = rectTransform.get())
    rect->sizeDelta = {std::max(static_cast<float>(engine::Screen::width()), kMinWidth),
                       std::max(static_cast<float>(engine::Screen::height()), kMinHeight)};
}

}  // namespace game
