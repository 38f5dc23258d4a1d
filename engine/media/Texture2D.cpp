/*
 * Describes a texture's fields for loading, checks after loading that the texel count matches the
 * size, and reads single texels from the row-by-row list.
 */
#include "engine/media/Texture2D.h"

#include <string>

namespace engine {

ENGINE_REGISTER(Texture2D, Asset, "Texture2D")

void Texture2D::Reflect(FieldsBuilder<Texture2D>& b) {
  b.Field("width", &Texture2D::width).Field("height", &Texture2D::height).Field("pixels", &Texture2D::pixels);
}

void Texture2D::OnLoaded(LoadContext& ctx) {
  if (width < 0 || height < 0) ctx.Fail("a texture's width and height cannot be negative");
  // Both sides are widened before multiplying, so the product is not computed in int.
  if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    ctx.Fail("a texture of " + std::to_string(width) + " x " + std::to_string(height) + " needs as many texels, not " +
             std::to_string(pixels.size()));
}

glm::vec4 Texture2D::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return glm::vec4(0.0f);
  // With width 4, column 1 of row 2 is index 9.
  return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

}  // namespace engine
