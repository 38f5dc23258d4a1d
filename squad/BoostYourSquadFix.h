#pragma once
// Shows a rewarded-video control as soon as a video can be watched, checking every few seconds until then.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"

namespace game {

class BoostYourSquadFix : public engine::Component {
  ENGINE_TYPE(BoostYourSquadFix)

 public:
  static void Reflect(engine::FieldsBuilder<BoostYourSquadFix>& b);

  float refreshDelay = 1.0f;
  engine::Ref<engine::Object> go;

  void OnStart() override;

 private:
  void Check();
};

}  // namespace game
