#pragma once
// The popup shown before the platform asks for tracking consent. Dormant in this build (the platform never
// asks); a scene control shows it, and its dismissal does nothing.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class PreATTPopupController : public engine::Component {
 public:
  ENGINE_TYPE(PreATTPopupController)

 public:
  static void Reflect(engine::FieldsBuilder<PreATTPopupController>& b);

  static inline engine::Ref<PreATTPopupController> Instance;

  // The popup's object, opened with its popup animation.
  engine::Ref<engine::Object> panel;

  void OnCreate() override;
  void OnDestroy() override;

  void Show();
  void OnDismiss() {}
};

}  // namespace game
