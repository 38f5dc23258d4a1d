/*
 * Works out a graphic's drawn alpha, finds its rectangle and canvas, and tests screen points
 * against it. Raycast first needs the point inside the graphic's own rectangle, then walks up the
 * parents, where each active mask can refuse it.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER(Graphic, Component, "Graphic")

void Graphic::Reflect(FieldsBuilder<Graphic>& b) {
  b.Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget)
      .Field("material", &Graphic::material);
}

float Graphic::effectiveAlpha() const {
  return color.a * CanvasGroup::EffectiveAlpha(object());
}
RectTransform* Graphic::rectTransform() const {
  return GetComponent<RectTransform>();
}
Canvas* Graphic::canvas() const {
  return object().GetComponentInParent<Canvas>(true);
}

bool Graphic::Raycast(const glm::vec2& screenPoint) {
  RectTransform* rt = rectTransform();
  if (!rt || !rt->ContainsScreenPoint(screenPoint)) return false;
  bool nearest = true;
  for (Object* o = object().parent(); o; o = o->parent()) {
    auto* mask = o->GetComponent<Mask>();
    if (!mask || !mask->isActiveAndEnabled()) continue;
    auto* maskRect = o->GetComponent<RectTransform>();
    if (!maskRect) continue;
    // A mask without area contains no point, so it blocks touches on ordinary graphics under it.
    const bool inside = maskRect->rect().width > 0 && maskRect->rect().height > 0 &&
                        maskRect->ContainsScreenPoint(screenPoint);
    if (nearest && DrawsOutsideMask()) {
      if (inside) return false;
    } else if (!inside) {
      return false;
    }
    // Reached only for an active mask with a rectangle, so a skipped one does not count as the
    // nearest.
    nearest = false;
  }
  return true;
}

}  // namespace engine
