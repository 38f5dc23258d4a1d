#pragma once
// A touchable screen-space canvas on a 1080 x 1920 screen (one canvas unit = one pixel) with its event
// system, and a helper that places elements in it, for tests that press through the canvas.
#include <string>

#include <glm/glm.hpp>

#include "engine/kernel/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

inline engine::Object* MakeCanvas(const std::string& name = "Canvas") {
  engine::Screen::SetResolution(1080, 1920);
  engine::Object* canvas = engine::Object::Create(name);
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::GraphicRaycaster>();
  engine::Object::Create("EventSystem")->AddComponent<engine::EventSystem>();
  return canvas;
}

// An element centred on `center` (canvas units from the parent's centre).
inline engine::RectTransform* Element(const std::string& name, engine::Object* parent,
                                      glm::vec2 center = {0, 0}, glm::vec2 size = {100, 100}) {
  auto* rect = engine::Object::Create(name, parent)->AddComponent<engine::RectTransform>();
  rect->anchoredPosition = center;
  rect->sizeDelta = size;
  return rect;
}

}  // namespace uitest
