/*
 * Moves a texture a little each frame by adding speed times the frame's duration to the material's
 * offset. Without a renderer, material stays null and updates do nothing.
 */
#include "ui/TextureScroller.h"

#include <cmath>
#include "engine/kernel/Time.h"
#include "engine/media/Renderer.h"
namespace game {

ENGINE_REGISTER(TextureScroller, engine::Component, "TextureScroller")

void TextureScroller::Reflect(engine::FieldsBuilder<TextureScroller>& b) {
  b.Field("speed", &TextureScroller::speed);
}

void TextureScroller::OnStart() {
  if (auto* renderer = GetComponent<engine::Renderer>()) material = renderer->material();
}

void TextureScroller::OnUpdate() {
  if (material == nullptr) return;
  // Wrapped so that the offset never grows large enough to lose precision.
  const glm::vec2 offset = material->GetTextureOffset(kTexture) + speed * engine::Time::deltaTime();
  // fmod keeps the sign: 100.25 becomes 0.25 and -100.25 becomes -0.25.
  material->SetTextureOffset(kTexture, {std::fmod(offset.x, 100.0f), std::fmod(offset.y, 100.0f)});
}

}  // namespace game
