#pragma once
// Tweens of interface elements: colours and alphas of graphics (images, texts) and canvas groups, image
// fill, slider value, and a rectangle's size and anchored position. Each belongs to the component it
// changes, so Tweens::Kill(image) stops it and it dies quietly with the component.
#include <glm/glm.hpp>

#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;

// Alpha of an image's or a text's colour, leaving the hue alone.
Tween DOFade(Graphic& graphic, float endAlpha, float duration);
Tween DOFade(CanvasGroup& group, float endAlpha, float duration);
// The whole RGBA colour.
Tween DOColor(Graphic& graphic, glm::vec4 endColor, float duration);
Tween DOFillAmount(Image& image, float end, float duration);
// Through the slider's own setter, so its listeners hear every step.
Tween DOValue(Slider& slider, float end, float duration, bool snapping = false);
// The rectangle's size and anchored position, rounded to whole units when snapping.
Tween DOSizeDelta(RectTransform& rect, glm::vec2 end, float duration, bool snapping = false);
Tween DOAnchorPos(RectTransform& rect, glm::vec2 end, float duration, bool snapping = false);
Tween DOAnchorPosX(RectTransform& rect, float end, float duration, bool snapping = false);
Tween DOAnchorPosY(RectTransform& rect, float end, float duration, bool snapping = false);

}  // namespace engine
