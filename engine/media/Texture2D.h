#pragma once
// A texture loaded by name from content/data: its size and its texels row by row (RGBA, floats), e.g.
//   {"type": "Texture2D", "width": 2, "height": 1, "pixels": [[0, 0, 0, 1], [1, 0.5, 0, 1]]}
// Materials name textures; a texture asset is what such a name loads.
#include <vector>

#include <glm/glm.hpp>

#include "engine/kernel/Asset.h"

namespace engine {

class Texture2D : public Asset {
  ENGINE_TYPE(Texture2D)
 public:
  int width = 0;
  int height = 0;
  std::vector<glm::vec4> pixels;

  static void Reflect(FieldsBuilder<Texture2D>& b);
  void OnLoaded(LoadContext& ctx) override;

  // The texel at column x, row y; zero outside the texture.
  glm::vec4 GetPixel(int x, int y) const;
};

}  // namespace engine
