/*
 * Carries a dropped item from its spawn to its pick-up. The contact collider is off until Land,
 * which comes after a bounce or, for chest drops, after a timer. A hero entering the trigger
 * becomes targetUnit, and once the item has landed OnUpdate pulls it towards that hero; the touch
 * ends in OnContactEnter, which plays the effect and sound and destroys the object shortly after.
 * hasLanded and isCollect gate this path, so an item is not taken before it lands, nor taken
 * twice. IsAttractable is asked at entry, pull and contact because a heal depends on the squad's
 * current health.
 */
#include "squad/CollectibleController.h"

#include "core/RUZURE/DevicePerformanceDetecter.h"
#include "economy/SeasonalEventManager.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/TrailRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "squad/HeroController.h"
#include "squad/UnitsManager.h"

namespace game {

ENGINE_REGISTER(CollectibleController, engine::Component, "CollectibleController")
ENGINE_REGISTER(CollectiblePickUpTrigger, engine::Component, "CollectiblePickUpTrigger")

namespace {
constexpr float kChestLanding = 1.1f;
constexpr float kPerkOrKeyLanding = 0.75f;
constexpr float kTakenLifetime = 0.125f;

bool LowQuality() {
  return RUZURE::DevicePerformanceDetecter::IsLowQuality;
}
}  // namespace

void CollectibleController::Reflect(engine::FieldsBuilder<CollectibleController>& b) {
  b.Field("collectibleType", &CollectibleController::type);  // "type" names the component in content
  b.Field("perk", &CollectibleController::perk)
      .Field("value", &CollectibleController::value)
      .Field("attractionSpeed", &CollectibleController::attractionSpeed)
      .Field("isFromChest", &CollectibleController::isFromChest)
      .Field("isFromPerks", &CollectibleController::isFromPerks)
      .Field("bounceCurve", &CollectibleController::bounceCurve)
      .Field("bounceDuration", &CollectibleController::bounceDuration)
      .Field("bounceRadius", &CollectibleController::bounceRadius)
      .Field("rotationSpeed", &CollectibleController::rotationSpeed)
      .Field("levitationSpeed", &CollectibleController::levitationSpeed)
      .Field("levitationAmplitude", &CollectibleController::levitationAmplitude)
      .Field("levitationOffset", &CollectibleController::levitationOffset)
      .Field("pivot", &CollectibleController::pivot)
      .Field("visualVariants", &CollectibleController::visualVariants)
      .Field("pickUpEffect", &CollectibleController::pickUpEffect)
      .Field("perk_drone", &CollectibleController::perk_drone)
      .Field("perk_firerate", &CollectibleController::perk_firerate)
      .Field("perk_shield", &CollectibleController::perk_shield)
      .Field("perk_damage", &CollectibleController::perk_damage)
      .Field("perk_speed", &CollectibleController::perk_speed)
      .Field("sphereCollider", &CollectibleController::sphereCollider)
      .Field("audioSource", &CollectibleController::audioSource);
}

// ---------------------------------------------------------------- life

void CollectibleController::OnCreate() {
  if (!sphereCollider) sphereCollider = GetComponent<engine::Collider>();
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
  // Taken only once it has landed.
  if (engine::Collider* contact = sphereCollider.get()) contact->SetEnabled(false);
  // Trails on child objects are switched off with their whole object. One on the collectible's own
  // object is left alone, as switching that off would disable the collectible itself.
  if (LowQuality())
    for (engine::TrailRenderer* trail : object().GetComponentsInChildren<engine::TrailRenderer>(true))
      if (&trail->object() != &object()) trail->object().SetActive(false);
}

void CollectibleController::OnStart() {
  if (type == CollectibleType::SeasonalCurrency) {
    const SeasonalEventManager* events = SeasonalEventManager::Instance.get();
    // 0 stands for no event. Variant 0 belongs to event 1, so with event 2 running only index 1 is
    // shown, and with 0 all are hidden.
    const int running = events ? static_cast<int>(events->currentSeasonalEventType) : 0;
    for (size_t i = 0; i < visualVariants.size(); ++i) {
      engine::Object* variant = visualVariants[i].get();
      if (!variant) continue;
      const bool shown = static_cast<int>(i) + 1 == running;
      variant->SetActive(shown);
      if (!shown) continue;
      const std::vector<engine::Object*> looks = variant->children();
      if (looks.empty()) continue;
      const int pick = engine::Random::Range(0, static_cast<int>(looks.size()));
      // One of the shown variant's children stays active, chosen at random for each item.
      for (size_t k = 0; k < looks.size(); ++k) looks[k]->SetActive(static_cast<int>(k) == pick);
    }
  }
  const bool perkOrKey = type == CollectibleType::Perk || type == CollectibleType::Key;
  // A chest drop does not bounce. Its landing is timed here at 1.1 s unless it is a perk or key,
  // for which nothing is scheduled here.
  if (!isFromChest) {
    bouncing_ = true;
    bounce_ = StartRoutine(Bounce());
  } else if (!perkOrKey) {
    Invoke("Land", kChestLanding, [this] { Land(); });
  }
}

engine::Routine CollectibleController::Bounce() {
  const glm::vec3 from = transform().position();
  const glm::vec3 to = from + glm::vec3(engine::Random::Range(-bounceRadius, bounceRadius), 0.0f,
                                        engine::Random::Range(-bounceRadius, bounceRadius));
  // A bounceDuration of 0 skips the loop, so nothing is divided by zero, and the item goes
  // straight to its end point.
  for (float elapsed = 0.0f; elapsed < bounceDuration; elapsed += engine::Time::deltaTime()) {
    const float t = elapsed / bounceDuration;
    glm::vec3 at = engine::Vec::Lerp(from, to, t);
    // The curve's value replaces the height outright; it is not added to the starting height. The
    // final SetPosition puts the item back at the height it began from.
    at.y = bounceCurve.Evaluate(t);
    transform().SetPosition(at);
    co_await engine::EndOfFrame{};
  }
  transform().SetPosition(to);
  bouncing_ = false;
  // Perks and keys wait 0.75 s after the bounce, drops from perks 0.6 to 0.8 s, and the rest can
  // be taken at once.
  if (type == CollectibleType::Perk || type == CollectibleType::Key)
    Invoke("Land", kPerkOrKeyLanding, [this] { Land(); });
  else if (isFromPerks)
    Invoke("Land", engine::Random::Range(0.6f, 0.8f), [this] { Land(); });
  else
    Land();
}

void CollectibleController::Land() {
  hasLanded = true;
  if (engine::Collider* contact = sphereCollider.get()) contact->SetEnabled(true);
}

void CollectibleController::OnUpdate() {
  if (!isFromChest)
    if (engine::Object* visual = pivot.get()) {
      const float t = engine::Time::time();
      // The pivot alone bobs and spins, so this does not disturb the position that the pull
      // changes. With an offset of 0.5 and an amplitude of 0.2 the height swings between 0.3 and
      // 0.7.
      visual->transform().SetLocalPosition(
          glm::vec3(0.0f, levitationOffset + levitationAmplitude * std::sin(levitationSpeed * t), 0.0f));
      visual->transform().SetLocalRotation(engine::Quat::AngleAxis(rotationSpeed * t, glm::vec3(0, 1, 0)));
    }
  UnitController* target = targetUnit.get();
  // The conditions are tested each frame, so a heal stops in mid-pull when the squad reaches full
  // health and moves on again if health drops.
  if (!hasLanded || isCollect || !target || target->CurrentState() == UnitController::State::Dead ||
      !IsAttractable())
    return;
  if (bouncing_) {
    StopRoutine(bounce_);
    bouncing_ = false;
  }
  // At a speed of 10 and a 0.02 s frame the step is 0.2 units, and MoveTowards does not overshoot
  // the target.
  transform().SetPosition(engine::Vec::MoveTowards(transform().position(), target->transform().position(),
                                                   attractionSpeed * engine::Time::deltaTime()));
}

// ---------------------------------------------------------------- the hero

bool CollectibleController::IsHero(const engine::Collider& collider) {
  return collider.CompareTag("Player") && collider.object().GetComponent<HeroController>() != nullptr;
}

bool CollectibleController::IsAttractable() const {
  switch (type) {
    case CollectibleType::Coin:
    case CollectibleType::gem:
    case CollectibleType::Perk:
    case CollectibleType::Key:
    case CollectibleType::SeasonalCurrency:
      return true;
    case CollectibleType::Heal: {
      const UnitsManager* squad = UnitsManager::Instance.get();
      return squad && squad->healthPoints < squad->maxHealthPoints;
    }
    case CollectibleType::None:
    case CollectibleType::Lootbox:
    case CollectibleType::Blister:
      break;
  }
  return false;
}

void CollectibleController::OnTriggerEnter(engine::Collider& other) {
  if (targetUnit || !IsHero(other) || !IsAttractable()) return;
  targetUnit = other.object().GetComponent<HeroController>();
}

void CollectibleController::OnTriggerExit(engine::Collider& other) {
  // Only heals let go when the hero leaves; the other kinds keep chasing once they have a target.
  if (type != CollectibleType::Heal || !IsHero(other)) return;
  if (targetUnit.get() == other.object().GetComponent<HeroController>()) targetUnit = nullptr;
}

void CollectibleController::OnContactEnter(const engine::Contact& contact) {
  engine::Collider* other = contact.collider;
  if (!other || !hasLanded || isCollect || !IsHero(*other)) return;
  // The hero's grant may already have healed the squad to full on this same touch.
  if (!IsAttractable() && !hasBeenPickedUp) return;
  // The flag and the collider are changed before anything else, so a second contact cannot replay
  // the effect or schedule another destruction.
  isCollect = true;
  if (engine::Collider* body = sphereCollider.get()) body->SetEnabled(false);
  if (!LowQuality())
    if (engine::ParticleSystem* effect = pickUpEffect.get()) {
      engine::Object* at = pivot ? pivot.get() : &object();
      engine::Object* shown =
          engine::Instantiate(effect->object(), at->transform().position(), effect->transform().rotation());
      if (auto* played = shown->GetComponent<engine::ParticleSystem>()) played->Play();
    }
  if (engine::AudioSource* voice = audioSource.get()) voice->Play();
  engine::Destroy(&object(), kTakenLifetime);
}

// ---------------------------------------------------------------- set from outside

void CollectibleController::SetPerk(CollectiblePerk perkType) {
  if (type != CollectibleType::Perk) return;
  perk = perkType;
  // A kind outside this table switches all five visuals off.
  const std::pair<CollectiblePerk, engine::Ref<engine::Object>*> visuals[] = {
      {CollectiblePerk::Drone, &perk_drone},   {CollectiblePerk::FireRate, &perk_firerate},
      {CollectiblePerk::Shield, &perk_shield}, {CollectiblePerk::Damage, &perk_damage},
      {CollectiblePerk::Speed, &perk_speed}};
  for (const auto& [kind, visual] : visuals)
    if (engine::Object* shown = visual->get()) shown->SetActive(kind == perkType);
}

void CollectibleController::SetForDestruction(float time) {
  // The target is looked at when the time is up, not when this is called: an item that has a
  // target then is spared, and no second timer is set.
  Invoke("SetForDestruction", time, [this] {
    if (!targetUnit) engine::Destroy(&object());
  });
}

void CollectiblePickUpTrigger::OnStart() {
  // The controller is looked for on the parent object; without a parent the reference is left as
  // it was.
  if (engine::Object* parent = object().parent())
    collectibleController = parent->GetComponent<CollectibleController>();
}

}  // namespace game
