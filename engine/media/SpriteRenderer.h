#pragma once
// A flat sprite in the world, by sprite name, tinted by `color`.
#include <string>

#include <glm/glm.hpp>

#include "engine/media/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
  ENGINE_TYPE(SpriteRenderer)
 public:
  std::string sprite;
  glm::vec4 color{1, 1, 1, 1};
  bool flipX = false;
  bool flipY = false;
  glm::vec2 size{1, 1};
  static void Reflect(FieldsBuilder<SpriteRenderer>& b) {
    b.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("size", &SpriteRenderer::size);
  }
};

}  // namespace engine
