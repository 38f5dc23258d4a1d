/*
 * Measures the object's own rectangle through LayoutRebuilder and writes the result back as its
 * size, leaving unconstrained axes alone.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER(ContentSizeFitter, Component, "ContentSizeFitter")

void ContentSizeFitter::Reflect(FieldsBuilder<ContentSizeFitter>& b) {
  b.Field("horizontalFit", &ContentSizeFitter::horizontalFit).Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::Fit() {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  // Width is set before height is measured, so a height that depends on the width, such as a
  // flexible grid's, sees the fitted one.
  for (int axis = 0; axis < 2; ++axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) continue;
    const float size = mode == FitMode::MinSize ? LayoutRebuilder::GetMinSize(*rt, axis)
                                                : LayoutRebuilder::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis, size);
  }
}

}  // namespace engine
