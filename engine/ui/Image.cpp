/*
 * Binds the image's content fields and gives the fill amount and the native size setters that
 * check their input first.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER(Image, Graphic, "Image")

void Image::Reflect(FieldsBuilder<Image>& b) {
  b.Field("sprite", &Image::sprite)
      .Field("imageType", &Image::type)  // "type" names the component in content
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillAmount", &Image::fillAmount_)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("nativeSize", &Image::nativeSize);
}

void Image::SetFillAmount(float amount) {
  // NaN cannot be ordered against 0 and 1, so it becomes 0 before the clamp.
  fillAmount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

void Image::SetNativeSize() {
  auto* rt = rectTransform();
  if (!rt || nativeSize.x <= 0 || nativeSize.y <= 0) return;
  // With both anchors at one point the parent's size adds nothing, so sizeDelta alone is the whole
  // size.
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = nativeSize;
}

}  // namespace engine
