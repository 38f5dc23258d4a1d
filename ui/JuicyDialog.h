#pragma once
// A dialog that animates itself each time it is enabled: the backdrop fades in and the content pops up from
// nothing; Close plays it back and deactivates the dialog.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Image.h"

namespace game {

class JuicyDialog : public engine::Component {
  ENGINE_TYPE(JuicyDialog)
 public:
  static void Reflect(engine::FieldsBuilder<JuicyDialog>& b);

  static constexpr float kBackdropAlpha = 0.3f;

  engine::Ref<engine::Image> background;
  engine::Ref<engine::Object> content;
  bool ignoreFade = false;  // the backdrop stays opaque
  float transitionTime = 0.3f;

  void OnEnable() override;
  void Close();
};

}  // namespace game
