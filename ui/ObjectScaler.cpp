/*
 * Enabling starts a scale tween from zero; with autoDepop its completion starts a second, delayed
 * tween back to zero, whose completion switches the object off. With the default times that is 0.3
 * + 1.0 + 0.3, about 1.6 seconds after enabling.
 */
#include "ui/ObjectScaler.h"

#include "engine/tween/TransformTweens.h"
namespace game {

ENGINE_REGISTER(ObjectScaler, engine::Component, "ObjectScaler")

void ObjectScaler::Reflect(engine::FieldsBuilder<ObjectScaler>& b) {
  b.Field("inEase", &ObjectScaler::inEase)
      .Field("outEase", &ObjectScaler::outEase)
      .Field("targetScale", &ObjectScaler::targetScale)
      .Field("duration", &ObjectScaler::duration)
      .Field("delay", &ObjectScaler::delay)
      .Field("autoDepop", &ObjectScaler::autoDepop);
}

void ObjectScaler::OnEnable() {
  transform().SetLocalScale(glm::vec3(0));
  engine::Tween popIn = engine::DOScale(transform(), targetScale, duration).SetEase(inEase).SetUpdate(true);
  if (!autoDepop) return;
  // The callbacks run later, so they hold a Ref and check it each time instead of relying on this.
  engine::Ref<ObjectScaler> self(this);
  popIn.OnComplete([self] {
    ObjectScaler* scaler = self.get();
    if (scaler == nullptr) return;
    engine::DOScale(scaler->transform(), 0.0f, scaler->duration)
        .SetDelay(scaler->delay)
        .SetEase(scaler->outEase)
        .SetUpdate(true)
        .OnComplete([self] {
          if (ObjectScaler* done = self.get()) done->object().SetActive(false);
        });
  });
}

}  // namespace game
