#pragma once
// The treasure keys gathered during play: "count / max" and one lit key picture per key.
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class Image;
class TextBase;
}  // namespace engine

namespace game {

class TR_GameplayKeyDisplayer : public engine::Component {
  ENGINE_TYPE(TR_GameplayKeyDisplayer)

 public:
  static void Reflect(engine::FieldsBuilder<TR_GameplayKeyDisplayer>& b);

  engine::Ref<engine::TextBase> _currentKeyRecoltedText;
  std::vector<engine::Ref<engine::Image>> _keyIcons;
  std::string _enabledColor;
  std::string _disabledColor;

  void UpdateKeyDisplay(int count);
};

}  // namespace game
