#pragma once
// A shine swept across an interface picture through its material's "_ShineLocation" (0 to 1 along a
// smootherstep curve), once, a set number of times or for ever, with waits in between.
#include <string>

#include "engine/kernel/Routine.h"
#include "engine/media/Material.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class UIShineEffect : public engine::Component {
  ENGINE_TYPE(UIShineEffect)
 public:
  static void Reflect(engine::FieldsBuilder<UIShineEffect>& b);

  static constexpr const char* kShineLocation = "_ShineLocation";

  engine::Ref<engine::Material> spriteMaterial;
  float shineSpeed = 1.0f;  // sweeps per second
  bool loop = false;
  int shineRepeats = 1;
  float shineWaitTime = 1.0f;
  float shinePositon = 0.0f;  // the last value written
  engine::RoutineHandle shineRoutine;
  std::string shineLocationParameterID;  // the property, looked up when it starts

  void OnStart() override;
  void StartShine(float delay);
  void StopShine();

  // 6x^5 - 15x^4 + 10x^3.
  static float ShineCurve(float x);

 private:
  engine::Routine Shine(float delay);
};

}  // namespace game
