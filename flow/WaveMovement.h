#pragma once
// Sways the object side to side: its local x follows amplitude x sin(game time x frequency + phase).
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class WaveMovement : public engine::Component {
  ENGINE_TYPE(WaveMovement)
 public:
  static void Reflect(engine::FieldsBuilder<WaveMovement>& b) {
    b.Field("amplitude", &WaveMovement::amplitude)
        .Field("frequency", &WaveMovement::frequency)
        .Field("phase", &WaveMovement::phase);
  }

  float amplitude = 0.2f;
  float frequency = 6.0f;
  float phase = 0.0f;

  void OnUpdate() override;
};

}  // namespace game
