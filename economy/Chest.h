#pragma once
// A chest on a room's floor. The hero's own bullets open it after a few hits; it then bursts into gold,
// gem and seasonal pickups, its perks and, by chance, a gold-room key, which the squad collects like any
// other pickup. Other bullets do nothing to it.
#include <vector>

#include "economy/ChestReward.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class SphereCollider;
}  // namespace engine

namespace game {

class Chest : public engine::Component {
  ENGINE_TYPE(Chest)

 public:
  static void Reflect(engine::FieldsBuilder<Chest>& b);

  engine::AnimationCurve burstCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  int hitsNeeded = 4;
  engine::Ref<engine::Object> softCurrencyPrefab;
  engine::Ref<engine::Object> hardCurrencyPrefab;
  engine::Ref<engine::Object> seasonalCurrencyPrefab;
  engine::Ref<engine::Object> collectablePerkPrefab;
  engine::Ref<engine::Object> keyPrefab;
  engine::Ref<engine::AudioSource> source;
  engine::Ref<engine::Object> spawnPoint;
  engine::Ref<engine::ParticleSystem> ps_rays;
  engine::Ref<engine::ParticleSystem> ps_poof;
  engine::Ref<engine::ParticleSystem> ps_nova;
  engine::Ref<engine::ParticleSystem> aeraAround;
  engine::Ref<engine::Object> model;
  engine::Ref<engine::Object> bottom;
  engine::Ref<engine::Object> top;
  engine::Ref<engine::SphereCollider> sphereCollider;

  bool isOpen = false;
  int hitsTaken = 0;
  engine::Sequence openingSequence;
  int softCurrency = 0;
  int hardCurrency = 0;
  int seasonalCurrency = 0;
  float keyProbabilty = 0.0f;
  std::vector<CollectiblePerk> perks;

  void OnContactEnter(const engine::Contact& contact) override;

  void Fill(ChestReward::ChestPackage package);
  void TakeHit();
  void Open();
  void Burst();

 private:
  void Throw(engine::Object& prefab, int count);
  engine::Object* Drop(engine::Object& prefab);
};

}  // namespace game
