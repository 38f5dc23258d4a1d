#pragma once
// On the pack opening popup: leaving an opening that stayed on screen for more than a second of real time
// asks for an interstitial.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"

namespace game {

class OpenLootBox : public engine::Component {
  ENGINE_TYPE(OpenLootBox)
 public:
  static void Reflect(engine::FieldsBuilder<OpenLootBox>& b);

  static constexpr float kMinimumOpenSeconds = 1.0f;

  engine::Ref<engine::Object> ButSetting;
  bool adState = false;
  float timeOpen = 0.0f;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
