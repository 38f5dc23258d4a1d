#pragma once
// The designers' stats of one unit kind, shared by every unit of that kind and by its card. The title is
// the stem of the card keys ("RIFLE" gives "RIFLELevel" and "RIFLEExperience").
#include <string>

#include "engine/kernel/Asset.h"
#include "engine/media/AudioClip.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class BulletController;

class UnitStats : public engine::Asset {
  ENGINE_TYPE(UnitStats)

 public:
  UnitStats() = default;
  explicit UnitStats(std::string cardTitle) : title(std::move(cardTitle)) {}

  static void Reflect(engine::FieldsBuilder<UnitStats>& b);

  std::string title;
  float shootRange = 5.0f;
  float initialShootRate = 1.0f;
  float shootRateInflation = 0.0f;
  int bulletsPerShot = 1;
  int spread = 0;  // whole degrees between the bullets of a fan
  std::string description;
  int worldUnlocked = 0;
  engine::Ref<BulletController> bulletPrefab;
  engine::Ref<engine::ParticleSystem> shootEffect;
  engine::AudioClip shootSound;
  std::string visual;  // sprite name
};

}  // namespace game
