#pragma once
// Lets a control show or hide the tool panel on the same object.
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game::RUZURE {

class EditorSetPanel : public engine::Component {
 public:
  ENGINE_TYPE(EditorSetPanel)
 public:
  void Show();
  void Hide();
};

}  // namespace game::RUZURE
