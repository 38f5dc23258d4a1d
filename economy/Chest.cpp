/*
 * Takes hits from hero bullets until it bursts open and scatters its contents. Fill decides the
 * contents beforehand and stores them in the fields; OnContactEnter filters the contacts and
 * TakeHit counts them. At hitsNeeded hits Open plays a tween sequence whose lid step ends in
 * Burst, which creates the pickups. The contents are therefore read only at the burst, about 0.7
 * seconds after opening, and isOpen blocks further hits from the first moment.
 */
#include "economy/Chest.h"

#include <algorithm>
#include <cmath>

#include "combat/BulletController.h"
#include "core/Extender.h"
#include "core/VibrationManager.h"
#include "economy/AchievementsManager.h"
#include "economy/ChestManager.h"
#include "economy/GoldRoomKeys.h"
#include "economy/SeasonalEventManager.h"
#include "engine/kernel/World.h"
#include "engine/math/Random.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/Contact.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "squad/CollectibleController.h"

namespace game {

ENGINE_REGISTER(Chest, engine::Component, "Chest")

namespace {

// A whole number drawn from [min, max); equal bounds give that value.
int Between(int min, int max) {
  // Bounds in the wrong order also give min: (5, 2) yields 5.
  return max > min ? engine::Random::Range(min, max) : min;
}

void Play(const engine::Ref<engine::ParticleSystem>& effect) {
  if (engine::ParticleSystem* ps = effect.get()) ps->Play();
}

}  // namespace

void Chest::Reflect(engine::FieldsBuilder<Chest>& b) {
  b.Field("burstCurve", &Chest::burstCurve);
  b.Field("hitsNeeded", &Chest::hitsNeeded);
  b.Field("softCurrencyPrefab", &Chest::softCurrencyPrefab);
  b.Field("hardCurrencyPrefab", &Chest::hardCurrencyPrefab);
  b.Field("seasonalCurrencyPrefab", &Chest::seasonalCurrencyPrefab);
  b.Field("collectablePerkPrefab", &Chest::collectablePerkPrefab);
  b.Field("keyPrefab", &Chest::keyPrefab);
  b.Field("source", &Chest::source);
  b.Field("spawnPoint", &Chest::spawnPoint);
  b.Field("ps_rays", &Chest::ps_rays);
  b.Field("ps_poof", &Chest::ps_poof);
  b.Field("ps_nova", &Chest::ps_nova);
  b.Field("aeraAround", &Chest::aeraAround);
  b.Field("model", &Chest::model);
  b.Field("bottom", &Chest::bottom);
  b.Field("top", &Chest::top);
  b.Field("sphereCollider", &Chest::sphereCollider);
  b.Field("softCurrency", &Chest::softCurrency);
  b.Field("hardCurrency", &Chest::hardCurrency);
  b.Field("seasonalCurrency", &Chest::seasonalCurrency);
  b.Field("keyProbabilty", &Chest::keyProbabilty);
  b.Field("perks", &Chest::perks);
}

void Chest::Fill(ChestReward::ChestPackage package) {
  softCurrency = Between(package.minSoft, package.maxSoft);
  hardCurrency = Between(package.minHard, package.maxHard);
  const SeasonalEventManager* seasons = SeasonalEventManager::Instance.get();
  const bool seasonRuns = seasons && seasons->currentSeasonalEventType != SeasonalEventType::None &&
                          seasons->currentSeasonalEventMode == SeasonalEventMode::Normal;
  // Zero outside a normally running event, so Burst then throws no seasonal pickups whatever the
  // package says.
  seasonalCurrency = seasonRuns ? Between(package.minSeasonal, package.maxSeasonal) : 0;
  keyProbabilty = package.keyProbabilty;
  // The package came in by value, so shuffling it leaves the caller's list in its order. Taking
  // the front of a shuffled list picks random entries without using one twice.
  Extender::Shuffle(package.perks);
  const size_t taken =
      static_cast<size_t>(std::clamp(package.perkNumber, 0, static_cast<int>(package.perks.size())));
  perks.assign(package.perks.begin(), package.perks.begin() + static_cast<std::ptrdiff_t>(taken));
}

void Chest::OnContactEnter(const engine::Contact& contact) {
  engine::Collider* other = contact.collider;
  // The tag is a first filter; the bullet's own type then decides, so bullets of other types do
  // not count.
  if (other == nullptr || !other->CompareTag("Bullet")) return;
  const BulletController* bullet = other->GetComponent<BulletController>();
  if (bullet && bullet->bulletType == BulletController::BulletType::Hero) TakeHit();
}

void Chest::TakeHit() {
  if (isOpen) return;
  ++hitsTaken;
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateHeavy();
  // With hitsNeeded at 3 the first two hits only swell the model and the third opens it; a value
  // of 1 or less opens on the first hit.
  if (hitsTaken >= hitsNeeded) {
    Open();
    return;
  }
  if (engine::Object* shown = model.get()) {
    const float hits = static_cast<float>(hitsTaken);
    // Ends the previous punch first, or it would go on writing the scale set on the next line. The
    // size grows with the count: the second hit sets 1.1 and punches by 0.2.
    engine::Tweens::Kill(shown);
    shown->transform().SetLocalScale(glm::vec3(1.0f + 0.05f * hits));
    engine::DOPunchScale(shown->transform(), glm::vec3(0.1f * hits), 0.3f, 10, 1.0f);
  }
}

void Chest::Open() {
  if (isOpen) return;
  // Set before the room is told, so a call that comes back here during the opening returns at
  // once.
  isOpen = true;
  if (ChestManager* room = object().GetComponentInParent<ChestManager>()) room->Open();
  if (engine::ParticleSystem* glow = aeraAround.get()) glow->Stop();
  AchievementsManager::Report("CHESTS_OPENED", 1);
  AchievementsManager::Report("CHESTS_OPENED_ALLTIME", 1);

  engine::Object* shown = model.get();
  engine::Object* lid = top.get();
  // Each callback looks the chest up through this handle and does nothing if it was destroyed
  // while the sequence ran.
  engine::Ref<Chest> self(this);
  // Steps are placed by absolute time in seconds: sound, leap and stretch at 0, fall from 0.3 to
  // 0.6 with the poof on landing, lid from 0.1 to 0.7, nova at 0.5, and the scale settling from
  // 0.5 to 0.8.
  openingSequence = engine::Tweens::NewSequence();
  openingSequence.InsertCallback(0.0f, [self] {
    if (Chest* chest = self.get())
      if (engine::AudioSource* sound = chest->source.get()) sound->Play();
  });
  if (shown) {
    engine::Transform& t = shown->transform();
    // A hit punch may still be running and would fight the stretch over the same scale.
    engine::Tweens::Kill(shown);
    openingSequence.Insert(0.0f, engine::DOLocalMoveY(t, 0.7f, 0.3f).SetEase(engine::Ease::OutExpo))
        .Insert(0.0f, engine::DOScale(t, glm::vec3(1.0f, 1.4f, 0.6f), 0.3f).SetEase(engine::Ease::OutBack))
        .Insert(0.3f, engine::DOLocalMoveY(t, 0.0f, 0.3f).SetEase(engine::Ease::InExpo).OnComplete([self] {
          if (Chest* chest = self.get()) Play(chest->ps_poof);
        }))
        .Insert(0.5f, engine::DOScale(t, 1.0f, 0.3f).SetEase(engine::Ease::OutBack));
  }
  auto burst = [self] {
    if (Chest* chest = self.get()) {
      Play(chest->ps_rays);
      chest->Burst();
    }
  };
  if (lid) {
    // Only the z angle turns, to 110 degrees; x and y keep the values the lid has now.
    const glm::vec3 angles = lid->transform().localEulerAngles();
    openingSequence.Insert(
        0.1f, engine::DOLocalRotate(lid->transform(), glm::vec3(angles.x, angles.y, 110.0f), 0.6f)
                  .SetEase(engine::Ease::OutBack)
                  .OnComplete(burst));
  } else {
    // Without a lid the burst still comes at 0.7, the moment the lid turn would end (0.1 + 0.6).
    openingSequence.InsertCallback(0.7f, burst);
  }
  openingSequence.InsertCallback(0.5f, [self] {
    if (Chest* chest = self.get()) Play(chest->ps_nova);
  });
}

engine::Object* Chest::Drop(engine::Object& prefab) {
  // The chest's own position stands in when the scene sets no spawn point.
  const engine::Object* at = spawnPoint.get();
  const glm::vec3 where = at ? at->transform().position() : transform().position();
  return engine::Instantiate(prefab, where, prefab.transform().rotation());
}

// Scatters count copies of the prefab in a ring around the chest; a count of 0 or less throws
// nothing.
void Chest::Throw(engine::Object& prefab, int count) {
  const float radius = sphereCollider ? sphereCollider->radius : 1.0f;
  const glm::quat upright = prefab.transform().rotation();
  for (int i = 0; i < count; ++i) {
    engine::Object* pickup = Drop(prefab);
    // Thrown pickups ride the jump instead of bouncing, and land once it is over.
    if (auto* collectible = pickup->GetComponent<CollectibleController>()) collectible->isFromChest = true;
    // Between 0.7 and 0.9 seconds, shared by the turn and the jump so that a pickup is upright
    // just as it lands.
    const float duration = engine::Random::Range(0.0f, 0.2f) + 0.7f;
    // Whole radians, as the designers tuned the spread.
    const float angle = static_cast<float>(engine::Random::Range(-90, 90));
    // The inner half is left free: a radius of 2 lands pickups 1 to 2 units from the chest's
    // centre.
    const float r = engine::Random::Range(radius / 2.0f, radius);
    const glm::vec3 spin(static_cast<float>(engine::Random::Range(0, 360)),
                         static_cast<float>(engine::Random::Range(0, 360)),
                         static_cast<float>(engine::Random::Range(0, 360)));
    engine::Transform& t = pickup->transform();
    // The random spin is only the starting pose; the tween below turns it back to the prefab's
    // rotation.
    t.SetLocalEulerAngles(spin);
    engine::DORotateQuaternion(t, upright, duration).SetEase(burstCurve);
    // Cosine and sine of one angle give a direction of length 1, so the flat distance is exactly
    // r. The landing height is the chest's own, not the spawn point's.
    const glm::vec3 target =
        transform().position() + glm::vec3(std::cos(angle) * r, 0.0f, std::sin(angle) * r);
    engine::DOJump(t, target, 1.0f, 1, duration).SetEase(burstCurve);
  }
}

void Chest::Burst() {
  // Whole-number division: a softCurrency of 250 throws 25 coins, and anything under 10 throws
  // none. Gems and seasonal pickups are thrown one per unit.
  if (engine::Object* coin = softCurrencyPrefab.get()) Throw(*coin, softCurrency / 10);
  if (engine::Object* gem = hardCurrencyPrefab.get()) Throw(*gem, hardCurrency);
  if (engine::Object* seasonal = seasonalCurrencyPrefab.get()) Throw(*seasonal, seasonalCurrency);
  if (engine::Object* perkPrefab = collectablePerkPrefab.get()) {
    for (CollectiblePerk perk : perks) {
      // Perks are dropped at the spawn point without the jump, so isFromChest stays untouched for
      // them.
      if (auto* pickup = Drop(*perkPrefab)->GetComponent<CollectibleController>()) pickup->SetPerk(perk);
      AchievementsManager::Report("PERKS_FOUND_INCHEST_ALLTIME", 1);
    }
  }
  // A key needs both a lucky draw and fewer than three keys held.
  if (engine::Random::value() <= keyProbabilty && GoldRoomKeys::Held() <= 2) {
    if (engine::Object* key = keyPrefab.get()) Drop(*key);
    AchievementsManager::Report("KEY_FOUND_IN_CHEST", 1);
  }
}

}  // namespace game
