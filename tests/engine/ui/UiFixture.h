#pragma once
// A screen-space canvas on a 1080 x 1920 screen (one canvas unit = one pixel), an event system, and helpers
// to build elements in it.
#include <string>

#include "engine/kernel/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace ui_test {

class UiTest : public testing_support::WorldTest {
 public:
  UiTest() {
    engine::Screen::SetResolution(1080, 1920);
    canvasObject = engine::Object::Create("Canvas");
    canvas = canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::RectTransform>();
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    eventSystem = engine::Object::Create("EventSystem")->AddComponent<engine::EventSystem>();
  }

  // An element centred on `center` (pixels from the parent's centre) of `size`.
  engine::RectTransform* Element(const std::string& name, engine::Object* parent, glm::vec2 center = {0, 0},
                                 glm::vec2 size = {100, 100}) {
    engine::Object* o = engine::Object::Create(name, parent ? parent : canvasObject);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->anchoredPosition = center;
    rt->sizeDelta = size;
    return rt;
  }
  // Stretched over the whole parent.
  engine::RectTransform* FullElement(const std::string& name, engine::Object* parent = nullptr) {
    auto* rt = Element(name, parent, {0, 0}, {0, 0});
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    return rt;
  }

  engine::Object* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::EventSystem* eventSystem = nullptr;
};

}  // namespace ui_test
