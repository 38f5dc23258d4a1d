#pragma once
// The focused look of a tile: its background takes the selected colour and its outline the selected
// colour at twice the stroke; unfocused, the original colour and a white outline at the plain stroke.
#include <glm/glm.hpp>

#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"

namespace game {

inline void SetFocusLook(engine::Image* background, engine::Outline* outline, bool focused,
                         const glm::vec4& originalColor, const glm::vec4& selectedColor,
                         const glm::vec4& selectedOutline, const glm::vec2& outlineStroke) {
  if (background) background->color = focused ? selectedColor : originalColor;
  if (outline) {
    outline->effectColor = focused ? selectedOutline : glm::vec4(1.0f);
    outline->effectDistance = focused ? outlineStroke * 2.0f : outlineStroke;
  }
}

}  // namespace game
