#pragma once
// Scrolls its renderer's main texture at a set speed (water, conveyor belts).
#include <glm/glm.hpp>
#include "engine/media/Material.h"
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class TextureScroller : public engine::Component {
  ENGINE_TYPE(TextureScroller)
 public:
  static void Reflect(engine::FieldsBuilder<TextureScroller>& b);
  static constexpr const char* kTexture = "_MainTex";
  engine::Material* material = nullptr;  // its renderer's own copy, taken when it starts
  glm::vec2 speed{0.0f};                 // offset units per second
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace game
