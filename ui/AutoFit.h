#pragma once
// On screens taller than 16:9 (notched phones) moves its rectangle's top edge down, clear of the notch.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/RectTransform.h"

namespace game {

class AutoFit : public engine::Component {
  ENGINE_TYPE(AutoFit)
 public:
  static void Reflect(engine::FieldsBuilder<AutoFit>& b);

  static constexpr float kReferenceRatio = 1.7777778f;  // 16:9
  static constexpr float kTopInset = 52.0f;

  engine::Ref<engine::RectTransform> rect;

  float state() const { return kReferenceRatio; }
  void OnStart() override;
};

}  // namespace game
