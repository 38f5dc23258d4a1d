#pragma once
// A beam called down from the sky onto a spot: it grows for 0.7 s, holds for `time`, shrinks for 0.3 s and
// is gone. Throughout, everything within its current radius (0.9 times its width) loses `damage` per
// second; the camera trembles while it stands.
#include "engine/kernel/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Tween.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

class BulletController;
class HapticSource;

class BeamController : public engine::Component {
 public:
  ENGINE_TYPE(BeamController)

 public:
  static void Reflect(engine::FieldsBuilder<BeamController>& b);

  static constexpr float kGrowSeconds = 0.7f;
  static constexpr float kShrinkSeconds = 0.3f;

  engine::Ref<engine::Object> beam;  // the child that grows
  float time = 1.5f;                 // seconds held at full size
  int affectedEntities = 0;
  engine::Ref<BulletController> bulletController;  // the template whose damage it deals
  engine::Ref<engine::ParticleSystem> ps_decal;
  engine::Ref<HapticSource> hapticSource;
  engine::Ref<engine::AudioSource> audioSource;
  float damage = 1.0f;  // per second
  float radius = 0.0f;

  // Runs one beam, from growth to destruction.
  void Activate();

 private:
  void Burn();
  engine::Sequence beamSequence_;
};

}  // namespace game
