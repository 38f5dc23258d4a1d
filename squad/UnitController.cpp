/*
 * Runs one member of the squad: it picks visible targets, turns and fires at them, walks toward
 * its assigned spot, and passes damage and pickups on to UnitsManager, which holds the shared
 * health and upgrade levels. OnCreate copies the stats and finds the components; OnStart hooks up
 * the events, so a state set before it does not reach StateChangedCallback. On each frame OnUpdate
 * refreshes the targets, moves between Resting and Aiming and may call Shoot, then Animate steers
 * the agent. Die shuts the unit down, and a revive needs Resurrect first and Recover after it.
 */
#include "squad/UnitController.h"

#include <algorithm>
#include <array>

#include "combat/BulletController.h"
#include "combat/DroneGenerator.h"
#include "combat/EnemyController.h"
#include "core/HapticSource.h"
#include "core/VibrationManager.h"
#include "core/ZqPlayerPrefs.h"
#include "engine/anim/Animator.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Renderer.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/TextBase.h"
#include "economy/CurrencyManager.h"
#include "flow/CameraController.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "publisher/RUZURE/JMDebug.h"
#include "squad/Feedback_Effect.h"
#include "squad/HeroManager.h"
#include "squad/RallyPointController.h"
#include "squad/UnitStats.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(UnitController, engine::Component, "UnitController")

namespace {

using Model = engine::Ref<engine::Object> UnitController::*;
// Ties a kind of unit to its model field and to the name that field is reflected under, so Reflect
// and ModelOf work from the same table.
struct ModelField {
  UnitType kind;
  const char* name;
  Model member;
};
// The size must equal the number of rows: a larger one would leave rows with a null name and a
// null member pointer, and Reflect hands over every row. Some names do not follow the kind, such
// as mineUnitModel for Detonator or cyclopModel for LaserBeam, so look a model up by kind and not
// by name.
const std::array<ModelField, 39> kModels = {{
    {UnitType::Rifle, "rifleModel", &UnitController::rifleModel},
    {UnitType::Shotgun, "shotgunModel", &UnitController::shotgunModel},
    {UnitType::Sniper, "sniperModel", &UnitController::sniperModel},
    {UnitType::Grenade, "grenadeModel", &UnitController::grenadeModel},
    {UnitType::DroneOperator, "droneOperatorModel", &UnitController::droneOperatorModel},
    {UnitType::Bazooka, "bazookaModel", &UnitController::bazookaModel},
    {UnitType::Bow, "bowModel", &UnitController::bowModel},
    {UnitType::Akimbo, "akimboModel", &UnitController::akimboModel},
    {UnitType::Flamethrower, "flamethrowerModel", &UnitController::flamethrowerModel},
    {UnitType::Railgun, "railgunModel", &UnitController::railgunModel},
    {UnitType::Minigun, "minigunModel", &UnitController::minigunModel},
    {UnitType::Ninja, "ninjaModel", &UnitController::ninjaModel},
    {UnitType::Icethrower, "icethrowerModel", &UnitController::icethrowerModel},
    {UnitType::CarOperator, "operatorCarModel", &UnitController::operatorCarModel},
    {UnitType::Scientist, "scientistModel", &UnitController::scientistModel},
    {UnitType::Detonator, "mineUnitModel", &UnitController::mineUnitModel},
    {UnitType::Telepath, "telepathModel", &UnitController::telepathModel},
    {UnitType::LaserDroneOperator, "laserDroneOperatorModel", &UnitController::laserDroneOperatorModel},
    {UnitType::Crossbow, "crossbowModel", &UnitController::crossbowModel},
    {UnitType::LifeVacuum, "lifeVacuumModel", &UnitController::lifeVacuumModel},
    {UnitType::LaserBeam, "cyclopModel", &UnitController::cyclopModel},
    {UnitType::Paladin, "paladinModel", &UnitController::paladinModel},
    {UnitType::FutureSoldier, "futureSoldierModel", &UnitController::futureSoldierModel},
    {UnitType::SkyBeamOperator, "skyBeamOperatorModel", &UnitController::skyBeamOperatorModel},
    {UnitType::FragGrenade, "fragGrenadeModel", &UnitController::fragGrenadeModel},
    {UnitType::Shuriken, "shurikenModel", &UnitController::shurikenModel},
    {UnitType::Revolver, "revolverModel", &UnitController::revolverModel},
    {UnitType::AkimboShotgun, "akimboShotgunModel", &UnitController::akimboShotgunModel},
    {UnitType::AkimboMinigun, "akimboMinigunModel", &UnitController::akimboMinigunModel},
    {UnitType::Boomerang, "boomerangModel", &UnitController::boomerangModel},
    {UnitType::MetalArms, "metalArmsModel", &UnitController::metalArmsModel},
    {UnitType::Shock, "shockModel", &UnitController::shockModel},
    {UnitType::RocketLauncher, "rocketLauncherModel", &UnitController::rocketLauncherModel},
    {UnitType::HomingMissile, "homingMissileModel", &UnitController::homingMissileModel},
    {UnitType::Molotov, "molotovModel", &UnitController::molotovModel},
    {UnitType::Flashbang, "flashbangModel", &UnitController::flashbangModel},
    {UnitType::Spy, "spyModel", &UnitController::spyModel},
    {UnitType::CombatShotgun, "combatShotgunModel", &UnitController::combatShotgunModel},
    {UnitType::Commando, "commandoModel", &UnitController::commandoModel},
}};

// The height above a candidate's position node that a sight ray aims at.
constexpr float kSightLift = 0.3f;
// Real seconds between the start of the throw animation in Shoot and the bullet leaving in
// ShootShuriken.
constexpr float kShurikenDelay = 0.15f;
// Seconds a dead unit's body stays before it is destroyed, used only when the squad has depopUnits
// set.
constexpr float kDepopSeconds = 3.0f;
constexpr float kGoldRoomPickupRadius = 1.5f;
constexpr const char* kGoldRoomKeysKey = "KEY_GoldRoomKeys";

// A null manager counts as not playing. A unit's gameManager is filled in OnStart, so until then
// its shot clock and targets stand still.
bool RunIsPlaying(const GameManager* run) {
  return run && run->IsPlaying();
}

void PlayEffect(engine::ParticleSystem* effect) {
  if (effect) effect->Play();
}

VibrationManager* Haptics() {
  return VibrationManager::Instance.get();
}

}  // namespace

void UnitController::Reflect(engine::FieldsBuilder<UnitController>& b) {
  b.Field("isHero", &UnitController::isHero)
      .Field("isPremium", &UnitController::isPremium)
      .Field("doubleMeshBoy", &UnitController::doubleMeshBoy)
      .Field("doubleMeshHead", &UnitController::doubleMeshHead)
      .Field("doubleMat", &UnitController::doubleMat)
      .Field("unitStats", &UnitController::unitStats)
      .Field("type", &UnitController::type)
      .Field("preferredFormationZone", &UnitController::preferredFormationZone)
      .Field("visualObstacles", &UnitController::visualObstacles)
      .Field("targets", &UnitController::targets)
      .Field("preshotFactor", &UnitController::preshotFactor)
      .Field("noAiming", &UnitController::noAiming)
      .Field("bulletPooling", &UnitController::bulletPooling)
      .Field("accelerationDelay", &UnitController::accelerationDelay)
      .Field("lookAtSpeed", &UnitController::lookAtSpeed)
      .Field("accelerationCurve", &UnitController::accelerationCurve);
  // The model fields are reflected from the table, so a new kind needs a row there and no extra
  // line here.
  for (const ModelField& field : kModels) b.Field(field.name, field.member);
  b.Field("deathEffect", &UnitController::deathEffect)
      .Field("disappearEffect", &UnitController::disappearEffect)
      .Field("shootRateUpgradeEffect", &UnitController::shootRateUpgradeEffect)
      .Field("damageUpgradeEffect", &UnitController::damageUpgradeEffect)
      .Field("speedUpgradeEffect", &UnitController::speedUpgradeEffect)
      .Field("hapticSource", &UnitController::hapticSource)
      .Field("upgradeSound", &UnitController::upgradeSound)
      .Field("hurtSound", &UnitController::hurtSound)
      .Field("head", &UnitController::head)
      .Field("rootBone", &UnitController::rootBone)
      .Field("fakeShadow", &UnitController::fakeShadow)
      .Field("weaponCanons", &UnitController::weaponCanons)
      .Field("shadowAnimator", &UnitController::shadowAnimator)
      .Field("infoPopupTransform", &UnitController::infoPopupTransform)
      .Field("infoPopupPrefab", &UnitController::infoPopupPrefab)
      .Field("target", &UnitController::target);
}

// Returns the address of this unit's own field, or null for a kind without a row. The field found
// may still be empty, which is why Initialize tests both the pointer and what it points to.
engine::Ref<engine::Object>* UnitController::ModelOf(UnitType kind) {
  for (const ModelField& field : kModels)
    if (field.kind == kind) return &(this->*field.member);
  return nullptr;
}

// For these kinds OnUpdate also looks for a second target and turns the unit between the two.
bool UnitController::AimsAtTwoTargets(UnitType kind) {
  return kind == UnitType::Akimbo || kind == UnitType::AkimboShotgun || kind == UnitType::AkimboMinigun ||
         kind == UnitType::Shock;
}

// Gives the yaw in whole degrees of one bullet in a fan centred on the facing. With 3 bullets and
// a spread of 15 the half width is 30 / 2 = 15, so the yaws are -15, 0 and 15; a single bullet
// gets 0.
int UnitController::FanYaw(int index, int bullets, int spreadDegrees) {
  // C++ integer division truncates toward zero, as the fan's half width does: a 2-bullet fan of 15 gives
  // -7 and 8.
  return index * spreadDegrees - ((bullets - 1) * spreadDegrees) / 2;
}

// The field is written before the event is raised, so listeners that read currentState see the new
// value. The event is raised even when the state stays the same, and passing Dead runs Die through
// StateChangedCallback.
void UnitController::SetCurrentState(State state) {
  currentState = state;
  OnStateChanged.Raise(state);
}

// Collects the animators that exist, the body's first and the shadow's second, so that callers can
// send both the same parameters without testing for null.
UnitController::AnimatorList UnitController::Animators() const {
  AnimatorList out;
  if (engine::Animator* a = animator.get()) out.items[out.count++] = a;
  if (engine::Animator* a = shadowAnimator.get()) out.items[out.count++] = a;
  return out;
}

// ---------------------------------------------------------------- creation and start

void UnitController::OnCreate() {
  // Initialize comes first because it fills the fields the rest of the unit works with; the
  // material swap below touches only the two renderers.
  Initialize();
  if (GameManager::isDoubleMode && type == UnitType::Rifle) {
    if (engine::Renderer* body = doubleMeshBoy.get()) body->SetSharedMaterial(doubleMat.get());
    // The head's whole material list is replaced by a list of one, while the body gets a single
    // material.
    if (engine::Renderer* face = doubleMeshHead.get()) face->SetSharedMaterials({doubleMat.get()});
  }
}

void UnitController::Initialize() {
  // Without stats the weapon fields keep the values they already have.
  UnitStats* stats = unitStats.get();
  if (stats) {
    // The unit's own level is stored under its title, for example a title of Bow reads BowLevel,
    // and 0 stands for a unit with no stored level. OnUpdate adds it to the squad's shoot rate
    // level.
    unitLevel = ZqPlayerPrefs::GetInt(stats->title + "Level", 0);
    shootRange = stats->shootRange;
    initialShootRate = stats->initialShootRate;
    shootRateInflation = stats->shootRateInflation;
    bulletsPerShot = stats->bulletsPerShot;
    spread = stats->spread;
    bulletPrefab = stats->bulletPrefab;
    shootEffect = stats->shootEffect;
    shootSound = stats->shootSound;
  }
  if (RallyPointController* rally = RallyPointController::Instance.get()) {
    initialSpeed = rally->initialMaxMoveSpeed;
    speedInflation = rally->maxMoveSpeedInflation;
  }
  // An empty slot for this kind leaves model as it was. The choice has to come before the animator
  // lookup below, which searches inside the chosen model.
  if (engine::Ref<engine::Object>* kindModel = ModelOf(type); kindModel && *kindModel) model = *kindModel;
  sphereCollider = GetComponent<engine::SphereCollider>();
  capsuleCollider = GetComponent<engine::CapsuleCollider>();
  if (engine::Object* body = model.get()) animator = body->GetComponentInChildren<engine::Animator>(true);
  agent = GetComponent<engine::NavMeshAgent>();
  audioSource = GetComponent<engine::AudioSource>();
  // This runs before OnStart adds the callback, so it sets the starting state without touching the
  // animators.
  SetCurrentState(State::Resting);
  // The flame is looked up once under the first cannon; SpinFlame starts it and
  // StateChangedCallback stops it.
  if (type == UnitType::Flamethrower && !weaponCanons.empty())
    if (engine::Object* canon = weaponCanons.front().get())
      ps_flameThrower = canon->GetComponentInChildren<engine::ParticleSystem>(true);
}

void UnitController::OnStart() {
  // The second argument names this unit as owner of the listener. OnDestroy uses the same owner to
  // take the squad listeners away again, so each new one needs it too.
  OnStateChanged.Add([this](State state) { StateChangedCallback(state); }, this);
  if (UnitsManager* squad = UnitsManager::Instance.get()) {
    squad->OnDamageUpgraded.Add([this] { DamageUpgradeCallBack(); }, this);
    squad->OnShootRateUpgraded.Add([this] { ShootRateUpgradeCallBack(); }, this);
    squad->OnSpeedUpgraded.Add([this] { SpeedUpgradeCallBack(); }, this);
  }
  // Squad members do not move in step.
  const float phase = engine::Random::Range(0.0f, 1.0f);
  // Body and shadow get the same random phase, so they stay in step with each other while units
  // differ. Each layer restarts the state it is already in, only at another point of the clip.
  for (engine::Animator* controller : Animators())
    for (int layer = 0; layer < controller->layerCount(); ++layer)
      controller->Play(controller->GetCurrentAnimatorStateInfo(layer).shortNameHash, layer, phase);
  // The unit starts at zero scale and grows to full size in half a second, with the slight
  // overshoot of OutBack.
  transform().SetLocalScale(glm::vec3(0.0f));
  engine::DOScale(transform(), 1.0f, 0.5f)
      .SetEase(engine::Ease::OutBack)
      .OnComplete([self = engine::Ref<UnitController>(this)] {
        // The tween can outlive the unit, so it holds a Ref and tests it rather than capturing a
        // raw pointer.
        if (UnitController* unit = self.get()) unit->SpawnCallback();
      });
  // In a gold room the sphere gets a fixed radius in place of the one set on the unit.
  if (LevelController* level = LevelController::Instance.get(); level && level->isGoldRoom)
    if (engine::SphereCollider* pickup = sphereCollider.get()) pickup->radius = kGoldRoomPickupRadius;
  gameManager = GameManager::Instance;
}

bool UnitController::OperatesDrones() const {
  return type == UnitType::DroneOperator || type == UnitType::LaserDroneOperator;
}

void UnitController::SpawnCallback() {
  // The generator waits switched off in the template, so the drones appear with the unit, not before it.
  if (OperatesDrones())
    if (DroneGenerator* generator = GetComponent<DroneGenerator>()) generator->SetEnabled(true);
}

// ---------------------------------------------------------------- every frame

void UnitController::OnUpdate() {
  const float dt = engine::Time::deltaTime();
  // The fake shadow follows the root bone across the ground but keeps its own height, so an
  // animation that lifts the body does not lift the shadow.
  if (engine::Object* shadow = fakeShadow.get())
    if (engine::Object* bone = rootBone.get()) {
      glm::vec3 under = shadow->transform().position();
      under.x = bone->transform().position().x;
      under.z = bone->transform().position().z;
      shadow->transform().SetPosition(under);
    }
  UnitsManager* squad = UnitsManager::Instance.get();
  // Without a squad both levels count as 0 and the unit falls back to its base values plus its own
  // level.
  const int shootRateLevel = squad ? squad->shootRateLevel : 0;
  const int speedLevel = squad ? squad->speedLevel : 0;
  // Squad level and unit level count the same: a base of 2 with an inflation of 0.1, squad level 3
  // and unit level 2 gives 2 + 0.1 * 5 = 2.5 shots a second. A hero or premium unit keeps the
  // shootRate it already has, while speed is recomputed for everyone.
  if (!isHero && !isPremium)
    shootRate = initialShootRate + shootRateInflation * static_cast<float>(shootRateLevel + unitLevel);
  speed = initialSpeed + speedInflation * static_cast<float>(speedLevel);

  if (RunIsPlaying(gameManager.get())) {
    // This clock counts shots, not seconds. At 2 shots a second and a frame of 0.05 s it grows by
    // 0.1, so it reaches 1, one shot due, after half a second.
    timeSinceLastShoot += shootRate * dt;
    nearestVisibleTarget = GetNearestVisibleTarget(0);
    if (AimsAtTwoTargets(type)) secondNearestVisibleTarget = GetNearestVisibleTarget(1);
  }

  // Dead and None fall to the default, so such a unit neither turns nor fires.
  switch (currentState) {
    case State::Aiming: {
      engine::Object* first = nearestVisibleTarget.get();
      // Losing the target ends the frame here: the callback lowers the weapon, and turning and
      // walking go on in the next frame.
      if (!first) {
        SetCurrentState(State::Resting);
        return;
      }
      glm::vec3 lookPoint;
      // The two directions are normalized before they are averaged, so a near and a far target
      // pull equally. One target straight along x and one along z give an offset of (0.5, 0, 0.5),
      // halfway between them.
      if (engine::Object* second = secondNearestVisibleTarget.get()) {
        const glm::vec3 here = transform().position();
        lookPoint = here + (engine::Vec::Normalized(first->transform().position() - here) +
                            engine::Vec::Normalized(second->transform().position() - here)) *
                               0.5f;
      } else {
        // Aims ahead of the target along the way it faces, by preshotFactor units; 0 aims at the
        // target itself.
        lookPoint = first->transform().position() + first->transform().forward() * preshotFactor;
      }
      LookAt(lookPoint);
      // Two conditions must meet: a full shot on the clock and an upper body that has reached a
      // firing pose. Without the pose test, bullets would leave while the weapon is still being
      // raised; noAiming skips it.
      if (timeSinceLastShoot >= 1.0f && (IsAimingPose() || noAiming)) {
        Shoot();
        // A clock that ran past 1 while no shot was possible starts again from 0.
        timeSinceLastShoot = 0.0f;
      }
      break;
    }
    case State::Resting:
      // The change of state takes this frame, so the first turn toward the target and the earliest
      // shot come in the next one.
      if (nearestVisibleTarget) {
        SetCurrentState(State::Aiming);
        return;
      }
      LookForward();
      break;
    default:
      break;
  }
  // A dead unit gets no more movement values and no new destination.
  if (currentState != State::Dead) Animate();
}

// Layer 1 holds the aiming and shooting states, so a body with fewer than two layers never counts
// as aiming. Shoot counts as well as Aiming, so a fast unit can fire again before its last shot
// animation ends.
bool UnitController::IsAimingPose() const {
  engine::Animator* body = animator.get();
  if (!body || body->layerCount() < 2) return false;
  engine::AnimatorStateInfo upper = body->GetCurrentAnimatorStateInfo(1);
  return upper.IsName("Aiming") || upper.IsName("Shoot");
}

// Feeds the walk animation from the agent's velocity, then sets the agent's speed and destination
// for the way ahead. Without an agent it does neither.
void UnitController::Animate() {
  engine::NavMeshAgent* legs = agent.get();
  if (!legs) return;
  const float dt = engine::Time::deltaTime();
  // The velocity is flattened and turned into the unit's own space, because a unit may face its
  // enemy while walking elsewhere. Walking straight ahead gives dirX 0 and dirZ toward 1; walking
  // sideways puts the movement in dirX.
  glm::vec3 moving = legs->velocity();
  moving.y = 0.0f;
  glm::vec3 local =
      engine::Vec::Normalized(transform().InverseTransformDirection(engine::Vec::Normalized(moving)));
  // The agent's share of full speed, between 0 and 1, is eased in so the walk blends; the test on
  // speed avoids a division by zero. At a frame of 0.02 s this value closes 4% of its gap and
  // dirLerp below closes 20%.
  speedLerp = engine::Mathf::Lerp(
      speedLerp, speed > 0.0f ? engine::Mathf::Clamp01(legs->speed / speed) : 0.0f, 2.0f * dt);
  dirLerp = engine::Mathf::Lerp(dirLerp, local.z, 10.0f * dt);
  for (engine::Animator* controller : Animators()) {
    controller->SetFloat("dirX", local.x);
    controller->SetFloat("dirZ", dirLerp);
    controller->SetFloat("moveSpeed", speedLerp);
  }
  // target is the spot to walk to, not the enemy being shot at. A disabled agent, as between Die
  // and Recover, gets no destination.
  engine::Object* spot = target.get();
  if (!spot || !legs->enabled()) return;
  const float distance = glm::distance(transform().position(), spot->transform().position());
  // The curve turns the remaining distance into a share of full speed. accelerationDelay is
  // therefore a length and must not be 0: with 2, a spot 1 unit away reads the curve at 0.5. The
  // clamp keeps the agent from going faster than speed or backward.
  legs->speed = speed * engine::Mathf::Clamp01(accelerationCurve.Evaluate(distance / accelerationDelay));
  legs->SetDestination(spot->transform().position());
}

void UnitController::LookAt(const glm::vec3& point) {
  // Height is dropped, so the unit stays upright when its target stands higher or lower.
  const glm::vec3 toward(point.x - transform().position().x, 0.0f, point.z - transform().position().z);
  // The stored direction moves only part of the way on each frame, for example a fifth with
  // lookAtSpeed 10 and a frame of 0.02 s. Facing reads this same field, so bullets follow where
  // the unit has turned so far, not the exact line to the target.
  lookDirection = engine::Vec::Lerp(lookDirection, toward,
                                    engine::Mathf::Clamp01(lookAtSpeed * engine::Time::deltaTime()));
  if (lookDirection != glm::vec3(0.0f)) transform().SetRotation(engine::Quat::LookRotation(lookDirection));
}

void UnitController::LookForward() {
  if (engine::NavMeshAgent* legs = agent.get()) {
    const glm::vec3 moving = legs->velocity();
    // Unlike LookAt this takes the walking direction at once. A unit standing still keeps its last
    // direction.
    if (moving != glm::vec3(0.0f)) lookDirection = glm::vec3(moving.x, 0.0f, moving.z);
  }
  // A zero vector has no direction to build a rotation from, so the old rotation stays.
  if (lookDirection != glm::vec3(0.0f)) transform().SetRotation(engine::Quat::LookRotation(lookDirection));
}

// ---------------------------------------------------------------- states

void UnitController::StateChangedCallback(State newState) {
  switch (newState) {
    case State::Dead:
      // The state already says Dead here, and false tells Die that it need not set it.
      Die(false);
      break;
    case State::Aiming:
      for (engine::Animator* controller : Animators()) controller->SetBool("isAiming", true);
      break;
    case State::Resting:
      for (engine::Animator* controller : Animators()) controller->SetBool("isAiming", false);
      break;
    case State::None:
      break;
  }
  // A flamethrower's flame runs on between shots, as SpinFlame starts it only when it is not
  // playing. It has to be stopped here, together with its sound, once the unit rests or dies.
  if (type == UnitType::Flamethrower && (newState == State::Dead || newState == State::Resting)) {
    if (engine::ParticleSystem* flame = ps_flameThrower.get()) flame->Stop();
    if (engine::AudioSource* voice = audioSource.get()) voice->Stop();
  }
}

// ---------------------------------------------------------------- targets

engine::Object* UnitController::GetNearestVisibleTarget(int index) {
  // Walks squadTargets in its own order and returns the visible entry number index, counted from
  // 0. Nothing is sorted here, so nearest holds only as far as that list is ordered by distance.
  // With fewer visible entries than asked for, the result is null.
  UnitsManager* squad = UnitsManager::Instance.get();
  engine::Object* eyes = head.get();
  if (!squad || !eyes) return nullptr;
  const glm::vec3 from = eyes->transform().position();
  int found = 0;
  for (const auto& candidate : squad->squadTargets) {
    engine::Object* node = candidate.get();
    // An entry whose object is gone is skipped and does not use up an index.
    if (!node) continue;
    const glm::vec3 aim = node->transform().position() + glm::vec3(0.0f, kSightLift, 0.0f);
    engine::RaycastHit hit;
    // The ray runs from the head toward the candidate and must strike something within range, so
    // visualObstacles has to include the enemies' layers as well as the walls. A wall in between
    // is struck first and fails the tag test below.
    if (!engine::Physics::Raycast(from, aim - from, hit, shootRange + 0.5f, visualObstacles)) continue;
    if (!hit.collider->CompareTag("Enemy")) continue;
    if (found == index) return node;
    ++found;
  }
  return nullptr;
}

std::vector<engine::Object*> UnitController::GetNearestVisibleTargets() {
  std::vector<engine::Object*> visible;
  UnitsManager* squad = UnitsManager::Instance.get();
  engine::Object* eyes = head.get();
  if (!squad || !eyes) return visible;
  const glm::vec3 here = transform().position();
  // These are plain pointers gathered for one call, so the result should not be kept for later
  // frames.
  std::vector<engine::Object*> byDistance;
  for (const auto& candidate : squad->squadTargets)
    if (engine::Object* node = candidate.get()) byDistance.push_back(node);
  // Squared distances sort in the same order as real ones and save the square root. Equal
  // distances keep their order from squadTargets.
  std::stable_sort(byDistance.begin(), byDistance.end(), [&](engine::Object* a, engine::Object* b) {
    const glm::vec3 da = a->transform().position() - here, db = b->transform().position() - here;
    return glm::dot(da, da) < glm::dot(db, db);
  });
  const glm::vec3 from = eyes->transform().position();
  for (engine::Object* node : byDistance)
    if (engine::Physics::Raycast(from, node->transform().position() - from, shootRange + 0.5f,
                                 visualObstacles))
      visible.push_back(node);
  return visible;
}

// ---------------------------------------------------------------- firing

float UnitController::TargetDistance() const {
  engine::Object* first = nearestVisibleTarget.get();
  // Used as a bullet's range, this ends the flight about where the target stands. It is measured
  // from the unit and not from the muzzle, and falls back to the full shootRange without a target.
  return first ? glm::distance(transform().position(), first->transform().position()) : shootRange;
}

glm::quat UnitController::Facing() const {
  return engine::Quat::LookRotation(lookDirection);
}

void UnitController::VibrateShot() {
  if (VibrationManager* haptics = Haptics()) haptics->VibrateSource(hapticSource.get());
}

BulletController* UnitController::NewBullet(const engine::Object& spawnPoint, const glm::quat& rotation,
                                            float range) {
  return BulletController::Fire(bulletPrefab.get(), spawnPoint.transform().position(), rotation, range);
}

// Returns a bullet that is in place but not yet turned or given a range; the caller must set its
// rotation and distanceToTravel. It can return null when no copy could be made.
BulletController* UnitController::SpawnBullet(const engine::Object& spawnPoint) {
  const glm::vec3 at = spawnPoint.transform().position();
  if (!bulletPooling) return BulletController::CopyOf(bulletPrefab.get(), at);
  // Something else may have destroyed a pooled bullet in flight: such an entry leaves the pool.
  std::erase_if(bulletPool, [](const engine::Ref<BulletController>& entry) {
    return !entry || entry->object().isDestroying();
  });
  for (auto& entry : bulletPool) {
    // The sweep above has removed the empty entries, so this pointer needs no test.
    BulletController* waiting = entry.get();
    // An active bullet is still in flight, and an inactive one is free. It is moved before it is
    // switched on, so it does not appear for a moment where its last flight ended.
    if (waiting->object().activeSelf()) continue;
    waiting->transform().SetPosition(at);
    waiting->object().SetActive(true);
    return waiting;
  }
  BulletController* fresh = BulletController::CopyOf(bulletPrefab.get(), at);
  if (!fresh) return nullptr;
  // The pool starts empty and grows by one bullet whenever none is free. The mark sets these
  // bullets apart from the copies made with bulletPooling off.
  fresh->isFromPool = true;
  bulletPool.emplace_back(fresh);
  return fresh;
}

// Fires bulletsPerShot bullets from one muzzle, spread evenly around the unit's facing by FanYaw.
// The yaw is applied on the left of the facing, so the fan opens around the world's vertical axis.
void UnitController::FireFan(const engine::Object& spawnPoint, bool pooled, float range) {
  const glm::quat facing = Facing();
  for (int i = 0; i < bulletsPerShot; ++i) {
    const glm::quat turned =
        engine::Quat::AngleAxis(static_cast<float>(FanYaw(i, bulletsPerShot, spread)), glm::vec3(0, 1, 0)) *
        facing;
    if (pooled) {
      if (BulletController* shot = SpawnBullet(spawnPoint)) {
        shot->transform().SetRotation(turned);
        shot->distanceToTravel = range;
      }
    } else {
      NewBullet(spawnPoint, turned, range);
    }
  }
}

void UnitController::Shoot() {
  for (engine::Animator* controller : Animators()) controller->SetTrigger("shoot");
  // The first shot makes a copy of the effect at each cannon, as its child so that it moves along;
  // later shots find shootEffectInstance set and make no more.
  if (engine::ParticleSystem* flash = shootEffect.get(); flash && !shootEffectInstance) {
    for (auto& canonRef : weaponCanons)
      if (engine::Object* canon = canonRef.get()) {
        engine::Object* copy = engine::Instantiate(flash->object(), canon->transform().position(),
                                                   flash->transform().rotation(), canon);
        shootEffectInstance = copy->GetComponent<engine::ParticleSystem>();
      }
  }
  PlayEffect(shootEffectInstance.get());
  if (engine::AudioSource* voice = audioSource.get()) {
    voice->clip = shootSound;
    // A little random pitch keeps repeated shots from sounding the same. The upgrade sounds share
    // this source, so PlayUpgrade sets the pitch back to 1.
    voice->pitch = engine::Random::Range(0.9f, 1.1f);
    voice->Play();
  }
  FireBaseShot();
}

// Picks the shot by kind. Bullets given shootRange fly the full range, while those given
// TargetDistance go only as far as the target. Without a first cannon nothing is fired, though
// Shoot has already played its animation and sound.
void UnitController::FireBaseShot() {
  engine::Object* canon = weaponCanons.empty() ? nullptr : weaponCanons.front().get();
  if (!canon) return;
  switch (type) {
    case UnitType::Rifle:
    case UnitType::Sniper:
    case UnitType::Crossbow:
    case UnitType::Revolver:
      NewBullet(*canon, Facing(), shootRange);
      VibrateShot();
      break;
    case UnitType::Shotgun:
    case UnitType::CombatShotgun:
      FireFan(*canon, true, shootRange);
      VibrateShot();
      break;
    case UnitType::Grenade:
    case UnitType::Bazooka:
    case UnitType::Bow:
    case UnitType::FragGrenade:
    case UnitType::Shock:
    case UnitType::RocketLauncher:
    case UnitType::Molotov:
    case UnitType::Spy:
      NewBullet(*canon, Facing(), TargetDistance());
      VibrateShot();
      break;
    case UnitType::Akimbo:
      // Each muzzle fires along its own rotation instead of the unit's facing, as the unit looks
      // between its two targets.
      for (auto& each : weaponCanons)
        if (engine::Object* muzzle = each.get())
          NewBullet(*muzzle, muzzle->transform().rotation(), TargetDistance());
      VibrateShot();
      break;
    case UnitType::Flamethrower:
      // The visible jets are spread first, then the bullets that do the work go out as a fan of
      // their own, without the pool.
      SpinFlame(ps_flameThrower.get());
      FireFan(*canon, false, shootRange);
      VibrateShot();
      break;
    case UnitType::Minigun:
      if (BulletController* shot = SpawnBullet(*canon)) {
        shot->transform().SetRotation(Facing());
        shot->distanceToTravel = shootRange;
      }
      break;
    case UnitType::Shuriken:
      // The animation has already begun; the bullet follows after kShurikenDelay and takes its
      // facing and range at that later moment.
      StartRoutine(DelayedShuriken());
      break;
    case UnitType::AkimboShotgun:
      // Every muzzle fires a whole fan, so two cannons with 5 bullets per shot give 10 bullets.
      for (auto& each : weaponCanons)
        if (engine::Object* muzzle = each.get()) FireFan(*muzzle, true, shootRange);
      VibrateShot();
      break;
    case UnitType::AkimboMinigun:
      for (auto& each : weaponCanons)
        if (engine::Object* muzzle = each.get())
          if (BulletController* shot = SpawnBullet(*muzzle)) {
            shot->transform().SetRotation(muzzle->transform().rotation());
            shot->distanceToTravel = TargetDistance();
          }
      VibrateShot();
      break;
    case UnitType::Flashbang:
      NewBullet(*canon, Facing(), TargetDistance());
      break;
    default:
      break;  // a kind with a weapon of its own fires through its own Shoot
  }
}

// Starts the flame if needed and spreads its child jets around the cannon's direction. With 3
// jets, 4 bullets and a spread of 10 the step is 4 / 2 * 10 = 20, which gives yaws of -20, 0 and
// 20. The fixed offset of 1 puts the second jet in the middle, and the divisor calls for at least
// two jets.
void UnitController::SpinFlame(engine::ParticleSystem* flame) {
  engine::Object* canon = weaponCanons.empty() ? nullptr : weaponCanons.front().get();
  if (!flame || !canon) return;
  if (!flame->isPlaying()) flame->Play();
  const std::vector<engine::Object*> jets = flame->object().children();
  const float step = static_cast<float>(bulletsPerShot) /
                     static_cast<float>(static_cast<int>(jets.size()) - 1) * static_cast<float>(spread);
  for (size_t k = 0; k < jets.size(); ++k) {
    // The angles start from the cannon's on each call, so the added yaw does not build up from
    // shot to shot.
    glm::vec3 angles = canon->transform().localEulerAngles();
    angles.y += (static_cast<float>(k) - 1.0f) * step;
    jets[k]->transform().SetLocalEulerAngles(angles);
  }
}

engine::Routine UnitController::DelayedShuriken() {
  // The delay runs on real time: the throw keeps its rhythm whatever the time scale.
  co_await engine::WaitSecondsRealtime{kShurikenDelay};
  ShootShuriken();
}

void UnitController::ShootShuriken() {
  // Time has passed since Shoot, so the cannon is looked up again rather than carried through the
  // wait.
  engine::Object* canon = weaponCanons.empty() ? nullptr : weaponCanons.front().get();
  if (!canon) return;
  NewBullet(*canon, Facing(), TargetDistance());
  VibrateShot();
}

// ---------------------------------------------------------------- death and revive

void UnitController::Die(bool shallSave) {
  // A direct call with true writes the state without raising OnStateChanged, as the raised event
  // would call Die a second time through StateChangedCallback. A change to Dead through
  // SetCurrentState arrives here with false.
  if (shallSave) currentState = State::Dead;
  if (engine::NavMeshAgent* legs = agent.get()) {
    // The agent is stopped while it is still enabled; Recover goes the other way, enabling it
    // before it clears isStopped.
    legs->isStopped = true;
    legs->SetEnabled(false);
  }
  if (engine::CapsuleCollider* body = capsuleCollider.get()) body->SetEnabled(false);
  for (engine::Animator* controller : Animators()) {
    // Layer 1 holds the aiming pose and would cover part of the death animation, so its weight
    // drops to 0 until Recover restores it.
    if (controller->layerCount() > 1) controller->SetLayerWeight(1, 0.0f);
    controller->SetTrigger("die");
    controller->SetBool("isDead", true);
  }
  UnitsManager* squad = UnitsManager::Instance.get();
  if (squad) squad->RemoveUnit(this, shallSave);
  if (engine::ParticleSystem* effect = deathEffect.get())
    engine::Instantiate(effect->object(), transform().position(), effect->transform().rotation());
  if (VibrationManager* haptics = Haptics()) haptics->VibrateWarning();
  // The body is destroyed only when the squad wants dead units cleared away; otherwise it stays,
  // and can still be revived.
  if (squad && squad->depopUnits) engine::Destroy(&object(), kDepopSeconds);
}

// The first half of a revive: it only starts the get-up animation, at double speed on the body.
// The unit stays Dead, with agent and capsule off, until Recover runs.
void UnitController::Resurrect() {
  if (engine::Animator* body = animator.get()) body->speed = 2.0f;
  for (engine::Animator* controller : Animators()) {
    controller->SetBool("isDead", false);
    controller->SetTrigger("resurrect");
  }
}

// The second half of a revive, which undoes Die: normal playback speed, capsule, upper body layer
// and agent. It also ends invulnerability, so touches can hurt again.
void UnitController::Recover() {
  if (engine::Animator* body = animator.get()) body->speed = 1.0f;
  isInvunerable = false;
  if (engine::CapsuleCollider* body = capsuleCollider.get()) body->SetEnabled(true);
  for (engine::Animator* controller : Animators())
    if (controller->layerCount() > 1) controller->SetLayerWeight(1, 1.0f);
  if (engine::NavMeshAgent* legs = agent.get()) {
    legs->SetEnabled(true);
    legs->isStopped = false;
  }
  // Drone operators have their generator make drones again as part of the revive.
  if (OperatesDrones())
    if (DroneGenerator* generator = GetComponent<DroneGenerator>()) generator->GenerateDrones();
  // This comes last, so listeners find the unit fully working. The next OnUpdate moves it on to
  // Aiming if an enemy is in sight.
  SetCurrentState(State::Resting);
}

// ---------------------------------------------------------------- hurt and upgrades

void UnitController::GetHurt(float damage) {
  // Health belongs to the squad, so a hit on one unit lowers the shared points. A shield takes the
  // whole hit, however large, and health stays as it was.
  if (RUZURE::JMDebugManager::ISADDEBUG()->IsInvincible()) return;
  UnitsManager* squad = UnitsManager::Instance.get();
  if (!squad) return;
  if (squad->hasShield) {
    squad->LoseShield();
    return;
  }
  squad->SetHealthPoints(squad->HealthPoints() - damage);
}

void UnitController::HurtEffect() {
  // The routine is started on the squad and not on this unit, so it does not depend on the unit
  // that was hit staying alive.
  if (UnitsManager* squad = UnitsManager::Instance.get()) squad->StartRoutine(squad->Invulnerability());
  if (CameraController* camera = CameraController::Instance.get()) camera->ShakeCamera(0.5f);
  if (VibrationManager* haptics = Haptics()) haptics->VibrateFailure();
  if (engine::AudioSource* voice = audioSource.get()) {
    voice->clip = hurtSound;
    voice->Play();
  }
}


// ---------------------------------------------------------------- touches

void UnitController::OnContactEnter(const engine::Contact& contact) {
  engine::Collider* other = contact.collider;
  if (!other) return;
  // The dodge is rolled only for a touch that could hurt.
  auto hurts = [this] { return !isInvunerable && !Dodge(); };
  // The tag test stands first on purpose: hurts() may roll a dodge and show its effect, which must
  // not happen for harmless touches.
  if (other->CompareTag("Enemy") && hurts()) {
    if (EnemyController* enemy = other->GetComponent<EnemyController>()) GetHurt(enemy->damage);
    HurtEffect();
  }
  if (other->CompareTag("Bullet")) {
    BulletController* bullet = other->GetComponent<BulletController>();
    // A bullet that is already exploding does not hurt on touch.
    if (bullet && !bullet->isExploding && hurts()) {
      GetHurt(bullet->bulletDamage);
      HurtEffect();
    }
  }
  if (other->CompareTag("Shield")) {
    // The touched collider is the shield, so its carrier is looked up among the parents, and the
    // carrier's damage counts. The shield of a dead carrier does no harm.
    EnemyController* carrier = other->object().GetComponentInParent<EnemyController>(true);
    if (carrier && carrier->CurrentState() != EnemyController::State::Dead && hurts()) {
      GetHurt(carrier->damage);
      HurtEffect();
    }
  }
  // Only the hero collects, and hasBeenPickedUp keeps a pickup from paying out twice.
  if (other->CompareTag("Collectible") && isHero)
    if (CollectibleController* pickup = other->GetComponent<CollectibleController>();
        pickup && !pickup->hasBeenPickedUp)
      TakePickup(*pickup);
}

bool UnitController::Dodge() {
  HeroManager* heroes = HeroManager::instance.get();
  PerksStats* perk = heroes ? heroes->GetPerks(static_cast<int>(perksType::Dodge)) : nullptr;
  // The perk's value is a chance in percent: at 15 a roll of 10 dodges and a roll of 40 does not.
  // Without the perk the chance is -1, below even a roll of 0, so the hit is never dodged.
  const float chance = perk ? perk->GetValue() : -1.0f;
  if (chance < engine::Random::Range(0.0f, 100.0f)) return false;
  // The effect is only for show; the dodge counts even when there is nothing to display.
  if (UnitsManager* squad = UnitsManager::Instance.get())
    if (engine::Object* feedback = squad->effectDodge.get()) {
      engine::Object* shown = engine::Instantiate(*feedback, transform().position(), engine::Quat::Identity());
      if (Feedback_Effect* text = shown->GetComponent<Feedback_Effect>()) text->PlayEffect();
    }
  return true;
}

void UnitController::TakePickup(CollectibleController& pickup) {
  UnitsManager* squad = UnitsManager::Instance.get();
  CurrencyManager* wallet = CurrencyManager::Instance.get();
  // False in a solo run and true in the other modes; each perk method of the squad below is told
  // which.
  const bool saved = GameManager::gameMode != GameMode::SoloRun;
  switch (pickup.type) {
    case CollectibleType::Coin:
      pickup.hasBeenPickedUp = true;
      if (!wallet) break;
      // Coins that come from perks are paid straight into the soft currency, while the others go
      // to the temporary amount.
      if (pickup.isFromPerks)
        wallet->AddCurrency(pickup.value, 0.0f, CurrencyType::Soft, false, nullptr, true);
      else
        wallet->AddTMPCurrency(pickup.value);
      break;
    case CollectibleType::Heal:
      // At full health the heal stays on the ground for later.
      if (!squad || squad->healthPoints >= squad->maxHealthPoints) break;
      pickup.hasBeenPickedUp = true;
      squad->SetHealthPoints(squad->HealthPoints() + static_cast<float>(pickup.value));
      break;
    case CollectibleType::gem:
      pickup.hasBeenPickedUp = true;
      // A gem always pays 1, whatever its value field holds.
      if (wallet) wallet->AddCurrency(1, 0.0f, CurrencyType::Hard, false, nullptr, true);
      PlayGemEffect();
      break;
    case CollectibleType::Perk:
      pickup.hasBeenPickedUp = true;
      if (!squad) break;
      switch (pickup.perk) {
        case CollectiblePerk::Drone:
          squad->GetDrone(saved);
          break;
        case CollectiblePerk::FireRate:
          squad->UpgradeShootRate(saved);
          break;
        case CollectiblePerk::Shield:
          squad->GetShield(saved);
          break;
        case CollectiblePerk::Damage:
          squad->UpgradeDamage(saved);
          break;
        case CollectiblePerk::Speed:
          squad->UpgradeSpeed(saved);
          break;
      }
      PlayUpgradeEffect(pickup.perk);
      break;
    // The stored count is kept between 0 and 3: from 2 it goes to 3, and a further key leaves it
    // at 3, though the text and animation still play.
    case CollectibleType::Key:
      // The key takes itself away on this same touch.
      ZqPlayerPrefs::SetInt(kGoldRoomKeysKey, std::clamp(ZqPlayerPrefs::GetInt(kGoldRoomKeysKey, 0) + 1, 0, 3));
      PlayKeyEffect();
      if (UIController* ui = UIController::Instance.get())
        if (engine::Object* shown = ui->gotKeyAnimation.get()) shown->SetActive(true);
      break;
    case CollectibleType::SeasonalCurrency:
      pickup.hasBeenPickedUp = true;
      if (wallet) {
        // In the seasonal variant of Endless the pickup goes to the temporary amount, and in other
        // cases directly to the seasonal currency.
        if (GameManager::gameMode == GameMode::Endless && GameManager::isSeasonalVariant)
          wallet->AddTMPCurrency(1);
        else
          wallet->AddCurrency(1, 0.0f, CurrencyType::Seasonal, false, nullptr, true);
      }
      // The text appears only for pickups out of a chest.
      if (pickup.isFromChest) PlaySeasonalEffect();
      break;
    case CollectibleType::None:
    case CollectibleType::Lootbox:
    case CollectibleType::Blister:
      break;
  }
}

// ---------------------------------------------------------------- info texts

void UnitController::PlayUpgradeEffect(CollectiblePerk perk) {
  switch (perk) {
    case CollectiblePerk::Drone:
      return ShowInfo("+Drone!");
    case CollectiblePerk::FireRate:
      return ShowInfo("+FireRate!");
    case CollectiblePerk::Shield:
      return ShowInfo("+Shield!");
    case CollectiblePerk::Damage:
      return ShowInfo("+Damage!");
    case CollectiblePerk::Speed:
      return ShowInfo("+Speed!");
  }
  // Reached only for a value outside the cases above, which would show an empty popup.
  ShowInfo("");
}

void UnitController::PlayGemEffect() {
  ShowInfo("+1 Gem");
}

void UnitController::PlayKeyEffect() {
  ShowInfo("+1 Key");
}

void UnitController::PlaySeasonalEffect() {
  CurrencyManager* wallet = CurrencyManager::Instance.get();
  // Without a wallet there is no name to show, and the text is just the +1 part.
  ShowInfo("+1 " + (wallet ? wallet->seasonalCurrencyName : std::string()));
}

void UnitController::ShowInfo(const std::string& text) {
  engine::Object* anchor = infoPopupTransform.get();
  engine::Object* made = infoPopupPrefab.get();
  // Popups belong to the hero; on other units the call does nothing.
  if (!isHero || !anchor || !made) return;
  engine::Object* popup = engine::Instantiate(*made, anchor->transform().position(),
                                              made->transform().rotation(), anchor);
  // Texts shown at the same time stack upward.
  glm::vec3 local = popup->transform().localPosition();
  // The new popup is already a child of the anchor and counts itself. With no other children the
  // first text is raised by 0.4, and a second one shown meanwhile by 0.8.
  local.y += 0.4f * static_cast<float>(anchor->childCount());
  popup->transform().SetLocalPosition(local);
  engine::TextBase* label = popup->GetComponentInChildren<engine::TextBase>(true);
  if (label) label->text = text;
  engine::Sequence rise = engine::Tweens::NewSequence();
  rise.Append(engine::DOLocalMoveY(popup->transform(), local.y + 0.5f, 1.6f));
  // The fade begins at 1.4 s and takes 0.3 s, slightly past the 1.6 s rise, so the whole sequence
  // lasts 1.7 s before the popup is destroyed.
  if (label) rise.Insert(1.4f, engine::DOFade(*label, 0.0f, 0.3f).SetEase(engine::Ease::OutExpo));
  rise.SetTarget(popup).OnComplete([ref = engine::Ref<engine::Object>(popup)] {
    // The popup hangs under the unit and may be gone before the sequence ends, so it is reached
    // through a Ref.
    if (engine::Object* shown = ref.get()) engine::Destroy(shown);
  });
}

namespace {
// Shared by the three upgrade callbacks; a missing audio source still lets the effect play.
void PlayUpgrade(engine::AudioSource* voice, const engine::AudioClip& sound, engine::ParticleSystem* effect) {
  if (voice) {
    voice->clip = sound;
    voice->pitch = 1.0f;
    voice->Play();
  }
  PlayEffect(effect);
}
}  // namespace

void UnitController::ShootRateUpgradeCallBack() {
  PlayUpgrade(audioSource.get(), upgradeSound, shootRateUpgradeEffect.get());
}

void UnitController::DamageUpgradeCallBack() {
  PlayUpgrade(audioSource.get(), upgradeSound, damageUpgradeEffect.get());
}

void UnitController::SpeedUpgradeCallBack() {
  PlayUpgrade(audioSource.get(), upgradeSound, speedUpgradeEffect.get());
}

void UnitController::OnDestroy() {
  // No effect is created while the game is quitting, when new objects should not be spawned.
  if (!isQuitting)
    if (engine::ParticleSystem* effect = disappearEffect.get())
      engine::Instantiate(effect->object(), transform().position(), effect->transform().rotation());
  OnStateChanged.Clear();
  // The squad's events hold lambdas with a plain pointer to this unit. If they stayed, the next
  // upgrade would call into a destroyed object.
  if (UnitsManager* squad = UnitsManager::Instance.get()) {
    squad->OnDamageUpgraded.RemoveOwner(this);
    squad->OnShootRateUpgraded.RemoveOwner(this);
    squad->OnSpeedUpgraded.RemoveOwner(this);
  }
}

}  // namespace game
