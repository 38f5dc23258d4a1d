#pragma once
// Base of the tool layer's own panels (exit, guide). A shown tool panel freezes the game with the time scale
// and takes every touch; hiding it lets the game run again.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class CanvasGroup;
}

namespace game::RUZURE {

class UIBase : public engine::Component {
 public:
  ENGINE_TYPE(UIBase)
 public:
  bool isEnable = false;

  // The panel's canvas group, looked up on its object at first use (added when missing).
  engine::CanvasGroup* canvasGroup();

  virtual void Show();
  virtual void Hide();

 private:
  engine::Ref<engine::CanvasGroup> canvasGroup_;
};

}  // namespace game::RUZURE
