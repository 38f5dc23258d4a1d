#pragma once
// A cursor for screen recordings: a picture that follows the mouse smoothly and shows whether it is pressed.
#include <string>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Image.h"

namespace game {

class Mickey : public engine::Component {
  ENGINE_TYPE(Mickey)
 public:
  static void Reflect(engine::FieldsBuilder<Mickey>& b);

  engine::Ref<engine::Image> cursor;
  std::string mouseDown;  // sprites by name
  std::string mouseUp;
  float smoothTime = 0.3f;
  glm::vec3 velocity{0.0f};

  void OnUpdate() override;
};

}  // namespace game
