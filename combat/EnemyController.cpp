/*
 * Runs one enemy from spawn to corpse as a state machine: thinking picks the state from health,
 * run state and target, and acting moves, aims or fires within it. State changes go through
 * SetCurrentState, which raises an event whose handler sets animation, speed and effects for the
 * new state. Grenadiers think every frame, the other types on a repeating timer. Damage only
 * lowers the health; a later think turns zero health into death, and Die then drops the rewards
 * and takes the enemy off the roster.
 */
#include "combat/EnemyController.h"

#include <algorithm>
#include <cmath>

#include "combat/AreaOfEffectDisplayer.h"
#include "combat/BulletController.h"
#include "combat/EnemiesManager.h"
#include "combat/IKControl.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/AchievementsManager.h"
#include "economy/BattlePassManager.h"
#include "economy/PrestigeManager.h"
#include "engine/anim/Animator.h"
#include "engine/kernel/Camera.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/media/AudioSource.h"
#include "engine/media/LineRenderer.h"
#include "engine/media/Material.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SkinnedMeshRenderer.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "flow/CameraController.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/RunKeys.h"
#include "shop/PiggyBankManager.h"
#include "squad/HeroManager.h"
#include "squad/RallyPointController.h"
#include "squad/UnitsManager.h"

namespace game {

ENGINE_REGISTER(EnemyController, engine::Component, "EnemyController")

void EnemyController::Reflect(engine::FieldsBuilder<EnemyController>& b) {
  using E = EnemyController;
  b.Field("currentState", &E::currentState)
      .Field("enemyType", &E::type)  // "type" names the component in content
      .Field("isOptim", &E::isOptim)
      .Field("maxHealthPointsPerLevel", &E::maxHealthPointsPerLevel)
      .Field("linearScalingBonusHealthPointsPerLevel", &E::linearScalingBonusHealthPointsPerLevel)
      .Field("damagePerLevel", &E::damagePerLevel)
      .Field("linearScalingBonusDamagePerLevel", &E::linearScalingBonusDamagePerLevel)
      .Field("currencyReward", &E::currencyReward)
      .Field("skinMaterialIndex", &E::skinMaterialIndex)
      .Field("isEnabled", &E::isEnabled)
      .Field("healDropRate", &E::healDropRate)
      .Field("shallRoam", &E::shallRoam)
      .Field("getBackToInitialPosition", &E::getBackToInitialPosition)
      .Field("minRoamRange", &E::minRoamRange)
      .Field("maxRoamRange", &E::maxRoamRange)
      .Field("minWaitingDuration", &E::minWaitingDuration)
      .Field("maxWaitingDuration", &E::maxWaitingDuration)
      .Field("roamSpeed", &E::roamSpeed)
      .Field("destinationReachedThreshold", &E::destinationReachedThreshold)
      .Field("chaseRange", &E::chaseRange)
      .Field("chaseSpeed", &E::chaseSpeed)
      .Field("timeBeforeGiveUp", &E::timeBeforeGiveUp)
      .Field("isAlertedByEnemies", &E::isAlertedByEnemies)
      .Field("detectionFrequency", &E::detectionFrequency)
      .Field("enemies", &E::enemies)
      .Field("targets", &E::targets)
      .Field("visualObstacles", &E::visualObstacles)
      .Field("canShoot", &E::canShoot)
      .Field("aimTransitionDuration", &E::aimTransitionDuration)
      .Field("shootRate", &E::shootRate)
      .Field("shootRange", &E::shootRange)
      .Field("shootRangeMargin", &E::shootRangeMargin)
      .Field("lookAtSpeed", &E::lookAtSpeed)
      .Field("shootDelay", &E::shootDelay)
      .Field("bulletPrefab", &E::bulletPrefab)
      .Field("areaOfEffect", &E::areaOfEffect)
      .Field("ikControl", &E::ikControl)
      .Field("animator", &E::animator)
      .Field("skinnedMeshRenderer", &E::skinnedMeshRenderer)
      .Field("coinPrefab", &E::coinPrefab)
      .Field("gemPrefab", &E::gemPrefab)
      .Field("healPrefab", &E::healPrefab)
      .Field("healthBar", &E::healthBar)
      .Field("exclamationMark", &E::exclamationMark)
      .Field("fillPivot", &E::fillPivot)
      .Field("fakeShadow", &E::fakeShadow)
      .Field("rootBone", &E::rootBone)
      .Field("deadMaterial", &E::deadMaterial)
      .Field("stunnedEffect", &E::stunnedEffect)
      .Field("deathEffect", &E::deathEffect)
      .Field("shootEffect", &E::shootEffect)
      .Field("slowdownEffect", &E::slowdownEffect)
      .Field("shockEffect", &E::shockEffect)
      .Field("burnEffect", &E::burnEffect)
      .Field("poisonEffect", &E::poisonEffect)
      .Field("shootSound", &E::shootSound)
      .Field("laser", &E::laser)
      .Field("accessories", &E::accessories)
      .Field("weaponCanons", &E::weaponCanons)
      .Field("capsuleCollider", &E::capsuleCollider)
      .Field("agent", &E::agent)
      .Field("rb", &E::rb)
      .Field("audioSource", &E::audioSource);
}

namespace {

// The think timer is started and cancelled by this name, so both sides have to share it.
constexpr const char* kTick = "Be";
constexpr float kGrenadeMarkerHeight = 0.25f;

// Without a game manager the run counts as not begun, and an idle enemy then notices nobody.
GameState RunState(const GameManager* run) {
  return run ? run->CurrentGameState : GameState::INITIAL_STATE;
}

bool InGame(GameState state) {
  return state == GameState::IN_GAME || state == GameState::IN_GAME_REVIVED;
}

void Play(engine::ParticleSystem* effect) {
  if (effect) effect->Play();
}
void Stop(engine::ParticleSystem* effect) {
  if (effect) effect->Stop();
}

glm::vec3 Flat(glm::vec3 v) {
  v.y = 0.0f;
  return v;
}

}  // namespace

// Setting the state the enemy already has does nothing, so entry work such as dying runs once per
// change. The field is written before the event is raised, so handlers see the new state.
void EnemyController::SetCurrentState(State state) {
  if (state == currentState) return;
  currentState = state;
  OnStateChanged.Raise(state);
}

// ---------------------------------------------------------------- start-up and tick

void EnemyController::OnStart() {
  Initialize();
}

void EnemyController::Initialize() {
  const int level = LevelManager::GetPlayerPrefCumulativeLevel();
  path = engine::NavMeshPath{};
  SetIsOptim(false);
  // This has to come before the change to Roaming below, since the handler is what picks the first
  // destination and sets the walking speed.
  OnStateChanged.Add([this](State state) { StateChangedCallback(state); }, this);

  // Outside the normal mode the values are read at level 0 with no scaling and no prestige bonus,
  // so the player's level does not change the enemy's strength.
  if (GameManager::gameMode == GameMode::Normal) {
    maxHealthPoints = LevelManager::ValueAtLevel(maxHealthPointsPerLevel, linearScalingBonusHealthPointsPerLevel,
                                                 level) +
                      PrestigeManager::EnemyHealthIncrement();
    damage = LevelManager::ValueAtLevel(damagePerLevel, linearScalingBonusDamagePerLevel, level) +
             PrestigeManager::EnemyDamageIncrement();
  } else {
    maxHealthPoints = LevelManager::ValueAtLevel(maxHealthPointsPerLevel, 0.0f, 0);
    damage = LevelManager::ValueAtLevel(damagePerLevel, 0.0f, 0);
  }
  currentHealthPoints = maxHealthPoints;

  camDirection = BarFacing();
  if (engine::NavMeshAgent* legs = agent.get()) legs->SetEnabled(true);
  initialPosition = transform().position();
  initialPosition.y = 0.0f;
  waitingDuration = engine::Random::Range(minWaitingDuration, maxWaitingDuration);
  currentTarget.Reset();
  SetCurrentState(State::Roaming);
  ShowLaser(false);
  // Enemies of a room do not move in step.
  if (engine::Animator* body = animator.get())
    for (int layer = 0; layer < body->layerCount(); ++layer)
      body->Play(body->GetCurrentAnimatorStateInfo(layer).shortNameHash, layer, engine::Random::Range(0.0f, 1.0f));
  // What an enemy spots and chases is the squad's rally point, not a single unit. Without a squad
  // this stays empty and nothing is ever in sight.
  if (UnitsManager* squad = UnitsManager::Instance.get())
    if (RallyPointController* rally = squad->rallyPointController.get()) playerTransform = &rally->object();
  gameManager = GameManager::Instance;
  // Each enemy thinks in its own phase of the tick; a grenadier thinks every frame instead.
  if (type != EnemyType::Grenade)
    InvokeRepeating(kTick, engine::Random::Range(0.0f, kTickSeconds), kTickSeconds, [this] { Be(); });
}

void EnemyController::Be() {
  // The tick runs from the start, and an enemy that is not enabled lets it pass, so Enable takes
  // effect at the next tick.
  if (!isEnabled) return;
  Think();
  Act();
}

void EnemyController::OnUpdate() {
  if (!isEnabled) return;
  const float dt = engine::Time::deltaTime();
  if (engine::Object* shadow = fakeShadow.get())
    if (engine::Object* bone = rootBone.get()) {
      // The shadow follows the bone over the ground but keeps its own height, so an animation that
      // lifts the body does not lift the shadow.
      const glm::vec3 under = bone->transform().position();
      shadow->transform().SetPosition(glm::vec3(under.x, shadow->transform().position().y, under.z));
    }
  // A zero vector means that BarFacing found no camera, and it gives no direction to turn to.
  if (camDirection != glm::vec3(0.0f)) {
    const glm::quat facing = engine::Quat::LookRotation(camDirection);
    if (engine::Object* bar = healthBar.get()) bar->transform().SetRotation(facing);
    if (engine::Object* mark = exclamationMark.get()) mark->transform().SetRotation(facing);
  }
  // The fire clock counts in shots, not seconds. At a shootRate of 2 it reaches 1 after half a
  // second, and with a shootDelay of 0.5 the shot falls due at 1.5, after 0.75 seconds.
  timeSinceLastShoot += shootRate * dt;
  if (type == EnemyType::Grenade && currentState != State::Dead) {
    Think();
    Act();
  }
  // The stun is timed here, each frame, so it lasts its real seconds however seldom the enemy
  // thinks.
  if (currentState == State::Stunned) stunnedElapsedTime += dt;
}

void EnemyController::Enable() {
  isEnabled = true;
  if (engine::Rigidbody* body = rb.get()) {
    // The body takes part in contacts but stays kinematic, so the agent and the push tween move it
    // and physics forces do not.
    body->detectCollisions = true;
    body->isKinematic = true;
  }
}

// Either argument gives the same result: isOptim is false, the skin and the shadow are shown, and
// the tint is applied.
void EnemyController::SetIsOptim(bool /*value*/) {
  isOptim = false;
  if (engine::SkinnedMeshRenderer* skin = skinnedMeshRenderer.get(); skin && !skin->object().activeSelf())
    skin->object().SetActive(true);
  if (engine::Object* shadow = fakeShadow.get(); shadow && !shadow->activeSelf()) shadow->SetActive(true);
  Tint();
}

void EnemyController::Tint() {
  engine::SkinnedMeshRenderer* skin = skinnedMeshRenderer.get();
  if (!skin) return;
  const glm::vec4 c = PrestigeManager::EnemyColor();
  // A grenadier's tinted skin sits in the second material slot, the other types' in the first. A
  // mesh without that slot keeps its colours.
  const size_t slot = type == EnemyType::Grenade ? 1 : 0;
  if (slot >= skin->materialCount()) return;
  // Each enemy tints a copy of its own, so one enemy's tint never shows on another.
  engine::Material* look = skin->materials()[slot];
  if (!look) return;
  look->SetColor("_Color", c);
  look->SetColor("_ColorDim", PrestigeManager::EnemyDimColor());
}

void EnemyController::OnDisable() {
  // A deactivated enemy stops thinking for good.
  CancelInvoke(kTick);
}

void EnemyController::OnDestroy() {
  if (!isQuitting) OnStateChanged.Clear();
}

// ---------------------------------------------------------------- think

void EnemyController::Think() {
  const GameState run = RunState(gameManager.get());
  if (engine::Object* bar = healthBar.get()) {
    if (run == GameState::GAME_OVER || (run == GameState::LEVEL_SUCCESS && bar->activeSelf()))
      bar->SetActive(false);
  }
  // Tested ahead of the switch, so game over cuts short any state that still thinks. The dead are
  // out of reach: their tick is cancelled and the frame update skips them.
  if (run == GameState::GAME_OVER && currentState != State::Celebrating) SetCurrentState(State::Celebrating);
  // This is more than a lookup: seeing the rally point also hands it to the enemy's group mates as
  // their target.
  engine::Object* target = GetTargetInSight();
  const bool noHealth = currentHealthPoints <= 0.0f;

  // Both idle states use this. It stores the target, and from then on GetTargetInSight returns it
  // without a range test until the target is reset or gone.
  auto notice = [&]() {
    if (!InGame(run) || !target) return false;
    if (engine::Object* mark = exclamationMark.get()) mark->SetActive(true);
    currentTarget = target;
    SetCurrentState(State::Chasing);
    return true;
  };
  switch (currentState) {
    case State::Waiting: {
      // Health comes before the target, so an enemy shot down while idle dies instead of starting
      // a chase.
      if (noHealth) return SetCurrentState(State::Dead);
      if (notice()) return;
      if (shallRoam && waitingElapsedTime >= waitingDuration) return SetCurrentState(State::Roaming);
      engine::NavMeshAgent* legs = agent.get();
      // A path still longer than the threshold sends the enemy walking again without sitting out
      // its waiting time.
      if (legs && legs->isOnNavMesh() && legs->remainingDistance() > destinationReachedThreshold)
        SetCurrentState(State::Roaming);
      return;
    }
    case State::Roaming: {
      if (noHealth) return SetCurrentState(State::Dead);
      if (notice()) return;
      engine::NavMeshAgent* legs = agent.get();
      if (legs && legs->isOnNavMesh()) {
        const float left = legs->remainingDistance();
        // An infinite distance counts as arrival. If it is still infinite at the next think,
        // Waiting finds it over the threshold and goes back to Roaming, which picks a new
        // destination.
        if (std::isinf(left) || left <= destinationReachedThreshold) SetCurrentState(State::Waiting);
      }
      return;
    }
    case State::Chasing:
    case State::Aiming: {
      // The rules of the state the think began in, also after the revive offer sent the enemy roaming.
      const State list = currentState;
      if (run == GameState::ASK_REVIVE) SetCurrentState(State::Roaming);  // and the rules go on
      if (noHealth) return SetCurrentState(State::Dead);
      if (run == GameState::PAUSED) {
        // A pause drops the target, so the enemy has to notice the squad again once play goes on.
        currentTarget.Reset();
        return SetCurrentState(State::Roaming);
      }
      if (list == State::Chasing) {
        // A stored target keeps this branch away, so giving up can only begin once the target
        // object is gone and the rally point is out of range. Act advances the timer that is
        // tested here.
        if (!target) {
          if (giveUpElapsedTime >= timeBeforeGiveUp) {
            giveUpElapsedTime = 0.0f;
            currentTarget.Reset();
            SetCurrentState(State::Roaming);
          }
          return;
        }
        engine::Object* chased = currentTarget.get();
        // Two distances keep the enemy from flickering between the states. With a shootRange of 8
        // and a margin of 1, it starts aiming below 7 and goes on aiming up to 8.
        if (canShoot && chased &&
            glm::distance(transform().position(), chased->transform().position()) <
                shootRange - shootRangeMargin)
          SetCurrentState(State::Aiming);
        return;
      }
      if (target && glm::distance(transform().position(), target->transform().position()) <= shootRange)
        return;
      // A sniper keeps its aim on a target that has left its range; Shoot sends it back to chasing
      // after the shot.
      if (type != EnemyType::Sniper) SetCurrentState(State::Chasing);
      return;
    }
    case State::Stunned:
      if (stunnedElapsedTime >= currentStunDuration) {
        SetCurrentState(State::Roaming);
        stunnedElapsedTime = 0.0f;
        Stop(stunnedEffect.get());
      }
      // Tested whether or not the stun has run out, so a stunned enemy can die early, and one that
      // wakes with no health dies in the same think.
      if (noHealth) SetCurrentState(State::Dead);
      return;
    case State::Celebrating:
    case State::Dead:
    case State::None:
      return;
  }
}

// A stored target is returned as it is. Otherwise the rally point counts as seen by distance
// alone, within chaseRange; no ray is cast, so walls do not hide it.
engine::Object* EnemyController::GetTargetInSight() {
  if (engine::Object* chased = currentTarget.get()) return chased;
  engine::Object* rally = playerTransform.get();
  if (!rally) return nullptr;
  if (glm::distance(transform().position(), rally->transform().position()) > chaseRange) return nullptr;
  NotifyGroupToChase();
  return rally;
}

// Only the mates' targets are written. Each mate changes state in its own next think, where the
// stored target makes it notice. The group is found through groupIndex, so that has to match the
// roster's order.
void EnemyController::NotifyGroupToChase() {
  EnemiesManager* roster = enemiesManager.get();
  if (!roster || groupIndex < 0 || groupIndex >= static_cast<int>(roster->enemyGroups.size())) return;
  for (const auto& ref : roster->enemyGroups[static_cast<size_t>(groupIndex)].enemies) {
    EnemyController* mate = ref.get();
    if (!mate || mate == this || mate->currentState == State::Chasing) continue;
    mate->currentTarget = playerTransform;
  }
}

// ---------------------------------------------------------------- act

void EnemyController::Act() {
  // Each act advances the timers by this frame's time, on the tick too.
  const float step = engine::Time::deltaTime();
  switch (currentState) {
    case State::Waiting:
      waitingElapsedTime += step;
      break;
    case State::Roaming:
      Roam();
      break;
    case State::Chasing:
      if (GetTargetInSight())
        giveUpElapsedTime = 0.0f;
      else
        giveUpElapsedTime += step;
      // The stored target may be empty here; Chase then does nothing and the agent keeps its last
      // path.
      Chase(currentTarget.get());
      break;
    case State::Aiming: {
      timeAiming += step;
      // Each state change zeroes timeAiming, so a new aim sits out the transition again before the
      // laser shows or a shot is fired.
      if (timeAiming < aimTransitionDuration) break;
      ShowLaser(true);
      // The enemy turns with its target only until the fire clock reaches 1 and then holds its
      // direction. With a shootRate of 1 and a shootDelay of 0.5, it stands still for about the
      // last half second, and a sniper fires along that held direction.
      if (timeSinceLastShoot < 1.0f)
        if (engine::Object* aimed = currentTarget.get()) LookAt(aimed->transform().position());
      if (timeSinceLastShoot >= shootDelay + 1.0f) {
        engine::Animator* body = animator.get();
        // A shot that falls due in another animation is not lost: the clock stays past the mark
        // and a later act fires it.
        if (body && (body->IsName(0, "Aiming") || body->IsName(0, "Shoot"))) Shoot();
      }
      break;
    }
    default:
      break;
  }
}

void EnemyController::Wait() {
  waitingElapsedTime += engine::Time::deltaTime();
}

void EnemyController::SetMoving(bool roaming, bool chasing) {
  if (engine::Animator* body = animator.get()) {
    body->SetBool("isRoaming", roaming);
    body->SetBool("isChasing", chasing);
  }
}

void EnemyController::SetDestination() {
  const glm::vec3 here = transform().position();
  const glm::vec3 base = getBackToInitialPosition ? initialPosition : here;
  // Each axis draws its own distance and its own sign. With roam ranges of 2 and 5, x and z each
  // move by 2 to 5 units one way or the other, so the goal is never right beside the base point.
  auto offset = [this] {
    const float r = engine::Random::Range(minRoamRange, maxRoamRange);
    return engine::Random::Range(0, 2) == 0 ? -r : r;
  };
  const float dx = offset();
  const float dz = offset();
  roamDestination = glm::vec3(base.x + dx, here.y + base.y, base.z + dz);
  waitingDuration = engine::Random::Range(minWaitingDuration, maxWaitingDuration);
  if (engine::NavMeshAgent* legs = agent.get(); legs && legs->enabled())
    if (legs->CalculatePath(roamDestination, path)) legs->SetPath(path);
  waitingElapsedTime = 0.0f;
}

void EnemyController::Roam() {
  // The path to the same goal is worked out anew on each act, so an enemy pushed off its way finds
  // it again once its agent is back on. If no path is found, the old one stands.
  if (engine::NavMeshAgent* legs = agent.get(); legs && legs->enabled())
    if (legs->CalculatePath(roamDestination, path)) legs->SetPath(path);
  waitingElapsedTime = 0.0f;
  if (engine::Animator* body = animator.get()) {
    if (!body->GetBool("isRoaming")) body->SetBool("isRoaming", true);
    if (body->GetBool("isChasing")) body->SetBool("isChasing", false);
  }
}

void EnemyController::Chase(const engine::Object* target) {
  if (!target) return;
  // Repeating this on each act is what makes the path follow a moving target.
  if (engine::NavMeshAgent* legs = agent.get(); legs && legs->enabled())
    if (legs->CalculatePath(target->transform().position(), path)) legs->SetPath(path);
}

void EnemyController::LookAt(const glm::vec3& point) {
  // Dropping the height keeps the enemy upright when its target stands higher or lower.
  const glm::vec3 toward = Flat(point - transform().position());
  // The direction is kept between calls and eased, so the turn is gradual. A lookAtSpeed of 5 over
  // a 0.02 second frame covers a tenth of the way, and the clamp keeps a long frame from
  // overshooting.
  lookDirection = engine::Vec::Lerp(lookDirection, toward,
                                    engine::Mathf::Clamp01(lookAtSpeed * engine::Time::deltaTime()));
  if (lookDirection != glm::vec3(0.0f)) transform().SetRotation(engine::Quat::LookRotation(lookDirection));
}

// ---------------------------------------------------------------- states

void EnemyController::ShowLaser(bool shown) {
  engine::LineRenderer* line = laser.get();
  if (!line) return;
  if (shown) {
    // The sight fades along its length; its colours stay as the designers set them.
    engine::Gradient fade = line->colorGradient;
    fade.SetKeys(fade.colorKeys, {{1.0f, 0.0f}, {0.5f, 1.0f}});
    line->colorGradient = fade;
  }
  line->object().SetActive(shown);
}

void EnemyController::PoseArms(bool on) {
  if (IKControl* posing = ikControl.get()) posing->ikActive = on;
}

void EnemyController::StateChangedCallback(State newState) {
  // Aiming time starts afresh with each state, whichever one is entered.
  timeAiming = 0.0f;
  engine::Animator* body = animator.get();
  engine::NavMeshAgent* legs = agent.get();
  switch (newState) {
    case State::Waiting:
      SetMoving(false, false);
      break;
    case State::Roaming:
      // Entering Roaming picks a new goal, and with it a new waiting time for the stop at its end.
      SetDestination();
      SetMoving(true, false);
      if (legs) legs->speed = roamSpeed;
      break;
    case State::Chasing:
      // The chase may follow on from aiming, so the arm pose, the laser and the aiming flag are
      // taken back here.
      PoseArms(false);
      ShowLaser(false);
      waitingElapsedTime = 0.0f;
      SetMoving(false, true);
      if (canShoot && body) body->SetBool("isAiming", false);
      if (legs) legs->speed = chaseSpeed;
      break;
    case State::Celebrating:
      PoseArms(false);
      if (legs && legs->enabled()) legs->isStopped = true;
      // Without the tick no later think can move the enemy on, so this is an end state.
      CancelInvoke(kTick);
      if (body) body->SetTrigger("celebrate");
      break;
    case State::Dead:
      // Ends running burn and poison damage, which would otherwise go on working on the corpse.
      StopAllRoutines();
      Stop(stunnedEffect.get());
      PoseArms(false);
      ShowLaser(false);
      Stop(slowdownEffect.get());
      if (body) body->SetTrigger("die");
      if (legs) {
        // The agent gets its stop order while it is still enabled, and only then is it switched
        // off.
        if (legs->enabled()) legs->isStopped = true;
        legs->SetEnabled(false);
      }
      // Without its hull the corpse no longer catches bullets meant for the living.
      if (engine::CapsuleCollider* hull = capsuleCollider.get()) hull->SetEnabled(false);
      if (engine::Object* bar = healthBar.get()) bar->SetActive(false);
      Die();
      break;
    case State::Aiming:
      PoseArms(true);
      if (canShoot) {
        if (body) body->SetBool("isAiming", true);
        // A sniper always waits a full cycle before its first shot.
        if (type == EnemyType::Sniper) timeSinceLastShoot = 0.0f;
      }
      SetMoving(false, false);
      // Zero speed holds the enemy in place with its agent still on; entering Chasing or Roaming
      // sets the speed again.
      if (legs) legs->speed = 0.0f;
      break;
    case State::Stunned:
      Play(stunnedEffect.get());
      SetMoving(false, false);
      if (legs) legs->speed = 0.0f;
      break;
    case State::None:
      break;
  }
}

// ---------------------------------------------------------------- shooting

engine::Object* EnemyController::FirstMuzzle() const {
  return weaponCanons.empty() ? nullptr : weaponCanons.front().get();
}

// Animation, flash, sound and laser come before the switch and do not depend on a bullet being
// made. The fire clock restarts at the end in any case, so a shot that lacks a muzzle or a target
// is given up and not retried at the next act.
void EnemyController::Shoot() {
  if (engine::Animator* body = animator.get()) body->SetTrigger("shoot");
  engine::ParticleSystem* flash = shootEffect.get();
  if (flash)
    for (const auto& ref : weaponCanons)
      if (engine::Object* muzzle = ref.get())
        engine::Instantiate(flash->object(), muzzle->transform().position(), flash->transform().rotation());
  if (engine::AudioSource* voice = audioSource.get()) {
    voice->clip = shootSound;
    voice->pitch = engine::Random::Range(0.9f, 1.1f);
    voice->Play();
  }
  ShowLaser(false);

  // Shots that have already gone are dropped from the list, so it does not grow with each shot of
  // a long fight.
  std::erase_if(activeBullets, [](const engine::Ref<engine::Object>& shot) { return !shot; });
  engine::Object* muzzle = FirstMuzzle();
  engine::Object* aimed = currentTarget.get();
  const glm::vec3 here = transform().position();
  switch (type) {
    case EnemyType::Sniper:
      if (!muzzle) break;
      // The shot follows the held look direction and not the target's present place, so a target
      // that moved after the aim was locked can be missed.
      if (BulletController* shot =
              BulletController::Fire(bulletPrefab.get(), muzzle->transform().position(),
                                     engine::Quat::LookRotation(lookDirection), shootRange))
        activeBullets.emplace_back(&shot->object());
      // After the shot a sniper returns to the chase if its target is gone or out of range, a
      // change that Think leaves to this place.
      if (engine::Object* seen = GetTargetInSight();
          !seen || !aimed || glm::distance(here, aimed->transform().position()) > shootRange)
        SetCurrentState(State::Chasing);
      break;
    case EnemyType::Gun:
      if (!muzzle || !aimed) break;
      // Unlike the sniper, this type fires toward where its target stands at this moment.
      if (BulletController* shot =
              BulletController::Fire(bulletPrefab.get(), muzzle->transform().position(),
                                     engine::Quat::LookRotation(aimed->transform().position() - here), shootRange))
        activeBullets.emplace_back(&shot->object());
      break;
    case EnemyType::Grenade: {
      AreaOfEffectDisplayer* mark = areaOfEffect.get();
      if (!muzzle || !aimed || !mark) break;
      // The landing spot is fixed when the grenade is fired and does not follow the target. From
      // (0, 0, 0) at a target on (3, 1, 4), the marker lies at (3, 0.25, 4) and the distance
      // passed to Fire is 5.
      const glm::vec3 spot = aimed->transform().position();
      const glm::vec3 at(spot.x, kGrenadeMarkerHeight, spot.z);
      AreaOfEffectDisplayer* marker = engine::InstantiateComponent(*mark, at, mark->transform().rotation());
      if (flash)
        engine::Instantiate(flash->object(), muzzle->transform().position(), flash->transform().rotation());
      BulletController* shot =
          BulletController::Fire(bulletPrefab.get(), muzzle->transform().position(),
                                 engine::Quat::LookRotation(at - here), glm::length(Flat(at - here)));
      if (marker) {
        if (shot) marker->incomingProjectile = &shot->object();
        // The marker is listed beside the bullet, so a grenadier that dies takes both away.
        activeBullets.emplace_back(&marker->object());
      }
      if (shot) activeBullets.emplace_back(&shot->object());
      break;
    }
    default:
      break;
  }
  timeSinceLastShoot = 0.0f;
}

// ---------------------------------------------------------------- hits

void EnemyController::GetHit(float hitDamage) {
  // The clamp keeps the health between 0 and the maximum: 30 damage on 20 health leaves 0. No
  // state changes here; the enemy dies at its next think.
  currentHealthPoints = std::clamp(currentHealthPoints - hitDamage, 0.0f, maxHealthPoints);
  UpdateHealthBar();
}

void EnemyController::UpdateHealthBar() {
  ShowHealthBar(healthBar.get(), fillPivot.get(), currentHealthPoints, maxHealthPoints);
}

void EnemyController::ShowHealthBar(engine::Object* bar, engine::Object* fill, float health, float max) {
  if (bar) {
    // A full bar is not switched on, so it first appears with the first loss of health and goes
    // again at zero.
    if (health <= 0.0f)
      bar->SetActive(false);
    else if (health < max && !bar->activeSelf())
      bar->SetActive(true);
  }
  if (fill) {
    // The fill shrinks along x: 30 of 120 points give a scale of 0.25. A maximum of zero gives an
    // empty bar instead of a division by zero.
    const float share = max > 0.0f ? engine::Mathf::Clamp01(health / max) : 0.0f;
    fill->transform().SetLocalScale(glm::vec3(share, 1.0f, 1.0f));
  }
}

// Takes the camera's opposite direction without its sideways part, so the bars tilt toward the
// view but do not turn left or right: a forward of (0.2, -0.8, 0.6) gives (0, 0.8, -0.6).
// Initialize reads it once, so the bars do not follow a camera that turns later.
glm::vec3 EnemyController::BarFacing() {
  CameraController* rig = CameraController::Instance.get();
  engine::Camera* cam = rig && rig->cam ? rig->cam.get() : engine::Camera::main();
  if (!cam) return glm::vec3(0.0f);
  const glm::vec3 forward = cam->forward();
  return glm::vec3(0.0f, -forward.y, -forward.z);
}

void EnemyController::OnContactEnter(const engine::Contact& contact) {
  engine::Collider* other = contact.collider;
  if (!other) return;
  if (other->CompareTag("Bullet")) {
    BulletController* bullet = other->GetComponent<BulletController>();
    if (!bullet) return;
    // A bullet that is exploding does no contact damage here, but its slowdown still applies.
    if (!bullet->isExploding) GetHit(bullet->bulletDamage);
    if (bullet->shallSlowDown) SlowDown(bullet->slowdownStrength);
  } else if (other->CompareTag("TelepathShield")) {
    KnockBack(2.5f);
  }
}

void EnemyController::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("Fire")) Burn(2.0f);
}

void EnemyController::KnockBack(float strength) {
  // The push leads straight away from the stored target, not from whatever was touched, so an
  // enemy without a target stays put.
  engine::Object* from = currentTarget.get();
  if (!from) return;
  Push(engine::Vec::Normalized(transform().position() - from->transform().position()), strength);
}

void EnemyController::KnockBack(float strength, const glm::vec3& impactPosition) {
  // The direction comes from the impact point and is flattened, so the enemy is not lifted, but a
  // target must still be set for the push to happen.
  if (!currentTarget) return;
  Push(engine::Vec::Normalized(Flat(transform().position() - impactPosition)), strength);
}

void EnemyController::Push(const glm::vec3& direction, float strength) {
  // An enabled agent would fight the tween over the position, so it stays off until Recover runs
  // at the tween's end.
  if (engine::NavMeshAgent* legs = agent.get()) legs->SetEnabled(false);
  engine::RaycastHit wall;
  // The ray starts a little above the ground and shortens the push to end 0.1 before what it hits.
  // With a strength of 2.5 and a wall at 1.5, the enemy moves 1.4. It needs a direction of unit
  // length.
  if (engine::Physics::Raycast(transform().position() + glm::vec3(0, 0.2f, 0), direction, wall, strength,
                               visualObstacles))
    strength = wall.distance - 0.1f;
  engine::DOMove(transform(), transform().position() + direction * strength, 0.5f)
      .SetEase(engine::Ease::OutCubic)
      .OnComplete([self = engine::Ref<EnemyController>(this)] {
        if (EnemyController* enemy = self.get()) enemy->Recover();
      });
}

void EnemyController::Recover() {
  if (engine::NavMeshAgent* legs = agent.get()) legs->SetEnabled(true);
}

// Starts from the chase speed, eases to the end speed, then jumps back to the chase speed and
// stops the effect. Without an agent there is neither a change of speed nor an effect.
void EnemyController::SpeedTween(float end, float duration, engine::ParticleSystem* effect) {
  engine::NavMeshAgent* legs = agent.get();
  if (!legs) return;
  legs->speed = chaseSpeed;
  Play(effect);
  const engine::Ref<engine::NavMeshAgent> speedOf(legs);
  const engine::Ref<EnemyController> self(this);
  const engine::Ref<engine::ParticleSystem> shown(effect);
  engine::Tweens::To([speedOf] { return speedOf ? speedOf->speed : 0.0f; },
                     [speedOf](float value) {
                       if (engine::NavMeshAgent* a = speedOf.get()) a->speed = value;
                     },
                     end, duration)
      .SetEase(engine::Ease::OutExpo)
      .SetTarget(this)
      .OnComplete([self, speedOf, shown] {
        EnemyController* enemy = self.get();
        if (!enemy) return;
        // Whatever the state, the walk returns to the chase speed.
        if (engine::NavMeshAgent* a = speedOf.get()) a->speed = enemy->chaseSpeed;
        Stop(shown.get());
      });
}

void EnemyController::SlowDown(float strength) {
  // Zero would divide by zero below. Smaller strengths slow more and for longer: at a chase speed
  // of 4, a strength of 0.5 eases to 2 over 1 second, and 0.25 eases to 1 over 2 seconds.
  if (strength <= 0.0f) return;
  SpeedTween(chaseSpeed * strength, 0.5f / strength, slowdownEffect.get());
}

void EnemyController::Shock(float strength) {
  // Here the strength is the length in seconds of the ease down to a standstill.
  SpeedTween(0.0f, strength, shockEffect.get());
}

void EnemyController::GetStunned(float stunDuration) {
  // A stun that comes during a stun replaces the duration but does not restart the elapsed time.
  currentStunDuration = stunDuration;
  SetCurrentState(State::Stunned);
}

void EnemyController::Burn(float strength) {
  Play(burnEffect.get());
  // The strength shapes all three numbers. At 2, each hit takes 0.2, twenty hits fall in a second
  // and the burn lasts 6 seconds, so it takes up to about 24 points.
  StartRoutine(ContinuousDamage(strength / 10.0f, strength * 10.0f, strength * 3.0f));
}

void EnemyController::Poison(float strength) {
  Play(poisonEffect.get());
  // Poison hits once a second at full strength: 2 gives at most six hits in 6 seconds, 12 points
  // in all.
  StartRoutine(ContinuousDamage(strength, 1.0f, strength * 3.0f));
}

engine::Routine EnemyController::ContinuousDamage(float damagePerHit, float hitFrequency, float duration) {
  const float startTime = engine::Time::time();
  while (engine::Time::time() - startTime < duration) {
    // The first hit lands at once and the wait comes after it. The frequency divides, so it must
    // not be zero.
    GetHit(damagePerHit);
    co_await engine::WaitSeconds{1.0f / hitFrequency};
  }
  Stop(burnEffect.get());
  Stop(slowdownEffect.get());
  Stop(poisonEffect.get());
  Stop(shockEffect.get());
}

// ---------------------------------------------------------------- death

void EnemyController::Drop(const engine::Ref<engine::Object>& pickup) const {
  if (engine::Object* made = pickup.get())
    engine::Instantiate(*made, transform().position(), made->transform().rotation());
}

void EnemyController::ReportKill() const {
  AchievementsManager* achievements = AchievementsManager::Instance.get();
  if (!achievements) return;
  achievements->AddAchievementProgress("ENEMIES_KILLED_ALLTIME", 1);
  achievements->AddAchievementProgress("ENEMIES_KILLED_DAILY", 1);
  if (GameManager::gameMode == GameMode::Endless) achievements->AddAchievementProgress("ENEMIES_KILLED_ENDLESS", 1);
  if (type == EnemyType::Grenade) achievements->AddAchievementProgress("GRENADE_ENEMIES_KILLED", 1);
  if (GameManager::gameMode == GameMode::SoloRun)
    achievements->AddAchievementProgress("ENEMIES_KILLED_SOLORUN_ALLTIME", 1);
}

// Runs on entry to Dead, and since setting the same state again does nothing, the rewards and the
// kill count are given once.
void EnemyController::Die() {
  const std::string killedKey = GameManager::ModeKey(RunKeys::kEnemiesKilled);
  ZqPlayerPrefs::SetInt(killedKey, ZqPlayerPrefs::GetInt(killedKey, 0) + 1);

  // Props move to the topmost ancestor, so they stay behind when the corpse is destroyed.
  engine::Object* root = &object();
  while (root->parent()) root = root->parent();
  for (const auto& ref : accessories) {
    engine::Object* prop = ref.get();
    if (!prop) continue;
    // The prop trades its box for its mesh collider and is released to physics, so it falls as a
    // loose body.
    if (auto* box = prop->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    if (auto* body = prop->GetComponent<engine::Rigidbody>()) body->isKinematic = false;
    if (auto* mesh = prop->GetComponent<engine::MeshCollider>()) mesh->SetEnabled(true);
    prop->SetParent(root);
  }
  // Bullets in flight and grenade markers go with the enemy that made them.
  for (auto& shot : activeBullets)
    if (engine::Object* live = shot.get()) engine::Destroy(live);
  activeBullets.clear();

  for (int i = 0; coinPrefab && i < currencyReward; ++i) Drop(coinPrefab);
  HeroManager* heroes = HeroManager::instance.get();
  PerksStats* gems = heroes ? heroes->GetPerks(static_cast<int>(perksType::PourcentGems)) : nullptr;
  // Without the perk the chance is -1, which no roll from 0 upward can fall below, so no gem
  // drops.
  const float chance = gems ? gems->GetValue() : -1.0f;
  if (engine::Random::Range(0.0f, 100.0f) < chance) Drop(gemPrefab);
  // The rate is a percentage: at 25, rolls of 0 to 24 drop a heal, and at 0 none does.
  if (healDropRate > static_cast<float>(engine::Random::Range(0, 100))) Drop(healPrefab);

  if (engine::SkinnedMeshRenderer* skin = skinnedMeshRenderer.get()) {
    std::vector<engine::Material*> slots = skin->sharedMaterials();
    // A normal enemy changes in all its slots, the other types only in their skin slot, so the
    // rest of their look stays.
    for (size_t i = 0; i < slots.size(); ++i)
      if (type == EnemyType::Normal || static_cast<int>(i) == skinMaterialIndex) slots[i] = deadMaterial.get();
    skin->SetSharedMaterials(slots);
  }

  CancelInvoke(kTick);
  // No unit aims at a corpse, not even for the rest of this frame.
  if (UnitsManager* squad = UnitsManager::Instance.get())
    std::erase_if(squad->squadTargets, [this](const engine::Ref<engine::Object>& candidate) {
      // A listed target can be the enemy's own object or one beneath it, so both are tested.
      engine::Object* node = candidate.get();
      return node && (node == &object() || node->IsChildOf(&object()));
    });
  // The roster lets go of the enemy now, while the body lies on for kCorpseSeconds, so the room's
  // count does not wait for corpses to vanish.
  if (EnemiesManager* roster = enemiesManager.get()) roster->RemoveEnemy(this);
  engine::Destroy(&object(), kCorpseSeconds);
  if (BattlePassManager* pass = BattlePassManager::Instance.get()) pass->UpdateProgress(1);
  ReportKill();
  PiggyBankManager::IncrementKillCount(false, 1);
}

}  // namespace game
