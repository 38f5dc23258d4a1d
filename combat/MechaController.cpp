/*
 * Drives a boss whose behaviour is a small state machine. In each frame Think picks the state from
 * health, the state of the run and the distance to the squad, then Act does that state's
 * continuous work. SetCurrentState raises OnStateChanged, and StateChangedCallback, subscribed in
 * OnStart, does the one-time work of entering a state: animation, navigation and death. Thinking,
 * chasing and shooting all measure to the same centre, which CenterOf computes from
 * unitsTransforms. Shots are paced by timeSinceLastShoot together with hasRecover, which Shoot
 * clears and a routine sets again.
 */
#include "combat/MechaController.h"

#include <algorithm>
#include <limits>

#include "combat/AreaOfEffectDisplayer.h"
#include "combat/BulletController.h"
#include "combat/IKControl.h"
#include "core/VibrationManager.h"
#include "economy/AchievementsManager.h"
#include "engine/anim/Animator.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/TextBase.h"
#include "flow/CameraController.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "flow/RoomController.h"
#include "squad/UnitController.h"
#include "squad/UnitsManager.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(BossController, engine::Component, "BossController")
ENGINE_REGISTER(MechaController, BossController, "MechaController")

void BossController::Reflect(engine::FieldsBuilder<BossController>& b) {
  b.Field("bossName", &BossController::bossName)
      .Field("maxHealthPoints", &BossController::maxHealthPoints)
      .Field("currencyReward", &BossController::currencyReward)
      .Field("moveSpeed", &BossController::moveSpeed);
}

// Gives the middle of the box around the targets, not their average: units at x = 0, 1 and 8 give
// 4, where the average would be 3. Null references are skipped. With no target left it returns
// false and leaves centre untouched, so callers must test the result before using it.
bool BossController::CenterOf(const std::vector<engine::Ref<engine::Object>>& targets, glm::vec3& centre) {
  glm::vec3 low(std::numeric_limits<float>::infinity()), high(-std::numeric_limits<float>::infinity());
  int count = 0;
  for (const auto& ref : targets) {
    engine::Object* target = ref.get();
    if (!target) continue;
    const glm::vec3 p = target->transform().position();
    low = glm::min(low, p);
    high = glm::max(high, p);
    if (++count == 1) centre = p;
  }
  // A single target has already set centre to its own position. With none, low and high are still
  // opposite infinities and their sum would not be a number, hence the test.
  if (count > 1) centre = (low + high) * 0.5f;
  return count > 0;
}

void MechaController::Reflect(engine::FieldsBuilder<MechaController>& b) {
  b.Field("currentState", &MechaController::currentState)
      .Field("shootrange", &MechaController::shootrange)
      .Field("margin", &MechaController::margin)
      .Field("preshotFactor", &MechaController::preshotFactor)
      .Field("shootRate", &MechaController::shootRate)
      .Field("recoverDuration", &MechaController::recoverDuration)
      .Field("areaOfEffect", &MechaController::areaOfEffect)
      .Field("animator", &MechaController::animator)
      .Field("coinPrefab", &MechaController::coinPrefab)
      .Field("weaponCanon", &MechaController::weaponCanon)
      .Field("missilePrefab", &MechaController::missilePrefab)
      .Field("shootEffect", &MechaController::shootEffect)
      .Field("smokeEffect", &MechaController::smokeEffect)
      .Field("sparksEffect", &MechaController::sparksEffect)
      .Field("stepSound", &MechaController::stepSound)
      .Field("shootSound", &MechaController::shootSound);
}

namespace {
// Without a GameManager the run counts as not yet begun, so a waiting boss stays waiting.
GameState RunState() {
  GameManager* run = GameManager::Instance.get();
  return run ? run->CurrentGameState : GameState::INITIAL_STATE;
}
}  // namespace

// Think asks for the same state again on many frames, and the early return makes the entry work
// run once per change. Without it a dead boss would drop its coins anew in each frame. The field
// is written before the event is raised, so subscribers already read the new state.
void MechaController::SetCurrentState(State state) {
  if (state == currentState) return;
  currentState = state;
  OnStateChanged.Raise(state);
}

// ---------------------------------------------------------------- waking and start

void MechaController::OnCreate() {
  mechaCollider = GetComponent<engine::Collider>();
  agent = GetComponent<engine::NavMeshAgent>();
  rb = GetComponent<engine::Rigidbody>();
  audioSource = GetComponent<engine::AudioSource>();
  ikControl = GetComponent<IKControl>();
  unitsTransforms.clear();
}

void MechaController::OnStart() {
  AcquireTargets();
  // Tied to the boss: a later run start must not reach a boss that is gone.
  GameManager::OnGameStarted.Add([this] { AcquireTargets(); }, this);
  // Must come before the SetCurrentState call below, or the entry work for Waiting would be
  // missed.
  OnStateChanged.Add([this](State state) { StateChangedCallback(state); }, this);
  // Health has to be filled before the first Think, which takes zero or less as death.
  currentHealthPoints = static_cast<float>(maxHealthPoints);
  if (UIController* ui = UIController::Instance.get())
    if (engine::TextBase* label = ui->bossName.get()) label->text = kHeadsUpName;
  if (engine::Animator* body = animator.get()) body->RegisterEvent("Step", [this](auto&) { Step(); }, this);
  SetCurrentState(State::Waiting);
}

void MechaController::OnDestroy() {
  GameManager::OnGameStarted.RemoveOwner(this);
  OnStateChanged.Clear();
}

// Runs at the boss's start and again at each run start, so both lists are searched before adding;
// a unit seen twice is kept once. The posing list is checked against its own content, since it may
// hold other entries than unitsTransforms. References that have become null stay in the list and
// CenterOf passes over them.
void MechaController::AcquireTargets() {
  if (UnitsManager* squad = UnitsManager::Instance.get())
    for (const auto& ref : squad->units) {
      UnitController* unit = ref.get();
      if (!unit) continue;
      engine::Ref<engine::Object> body(&unit->object());
      if (std::find(unitsTransforms.begin(), unitsTransforms.end(), body) == unitsTransforms.end())
        unitsTransforms.push_back(body);
    }
  if (IKControl* posing = ikControl.get())
    for (const auto& body : unitsTransforms)
      if (std::find(posing->targets.begin(), posing->targets.end(), body) == posing->targets.end())
        posing->targets.push_back(body);
}

// ---------------------------------------------------------------- hits

void MechaController::OnContactEnter(const engine::Contact& contact) {
  engine::Collider* other = contact.collider;
  if (!other || !other->CompareTag("Bullet")) return;
  // A bullet already marked as exploding does no damage by touch.
  if (BulletController* bullet = other->GetComponent<BulletController>(); bullet && !bullet->isExploding)
    GetHit(bullet->bulletDamage);
}

// Only lowers the number and redraws the bar; the next Think notices zero and starts the death.
// The clamp absorbs overkill: 30 points hit for 50 leave 0, not -20.
void MechaController::GetHit(float damage) {
  currentHealthPoints =
      std::clamp(currentHealthPoints - damage, 0.0f, static_cast<float>(maxHealthPoints));
  if (UIController* ui = UIController::Instance.get())
    ui->UpdateBossLifeBar(currentHealthPoints, static_cast<float>(maxHealthPoints));
}

void MechaController::Step() {
  if (CameraController* camera = CameraController::Instance.get()) camera->ShakeCamera(0.375f);
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateMedium();
  if (engine::AudioSource* voice = audioSource.get()) {
    // Steps and shots share one audio source, so each sets its own clip before playing.
    voice->clip = stepSound;
    voice->Play();
  }
}

// ---------------------------------------------------------------- every frame

void MechaController::OnUpdate() {
  // Thinking first means that Act works on the state chosen in this same frame.
  Think();
  Act();
}

// The order of the tests is the priority. Death comes first, so it takes effect even while the run
// is paused, and Dead is final: no later branch leads out of it.
void MechaController::Think() {
  if (currentHealthPoints <= 0.0f) {
    SetCurrentState(State::Dead);
    return;
  }
  if (currentState == State::Dead) return;
  const GameState run = RunState();
  glm::vec3 centre;
  // With no unit left to measure from, the boss stands.
  if (run == GameState::PAUSED || !GetCenterPoint(centre)) {
    SetCurrentState(State::Waiting);
    return;
  }
  const float d = glm::distance(transform().position(), centre);
  // The margin keeps the boss from flickering between walking and firing. With shootrange 12 and
  // margin 2, a chase ends at 10 or nearer, while firing gives way to a chase only beyond 12; at
  // 11 either state simply continues.
  switch (currentState) {
    case State::Shooting:
      if (run == GameState::GAME_OVER || run == GameState::ASK_REVIVE) SetCurrentState(State::Waiting);
      if (d > shootrange) SetCurrentState(State::Chasing);
      break;
    case State::Chasing:
      if (d <= shootrange - margin) SetCurrentState(State::Shooting);
      break;
    // Play resumes from here after a pause. The margin is not used, so a squad at 11 with a range
    // of 12 is fired at straight away.
    case State::Waiting:
      if (run == GameState::IN_GAME || run == GameState::IN_GAME_REVIVED)
        SetCurrentState(d > shootrange ? State::Chasing : State::Shooting);
      break;
    case State::Dead:
    case State::None:
      break;
  }
}

void MechaController::Act() {
  switch (currentState) {
    case State::Shooting:
      // The timer fills only while the boss is recovered. At a shootRate of 0.5 it needs 2 s to
      // reach 1, and a recoverDuration of 1 s comes on top, so shots are about 3 s apart. A partly
      // filled timer is kept when the boss leaves this state.
      if (hasRecover) timeSinceLastShoot += shootRate * engine::Time::deltaTime();
      if (timeSinceLastShoot >= 1.0f && hasRecover) {
        Shoot();
        timeSinceLastShoot = 0.0f;
      }
      break;
    case State::Chasing: {
      glm::vec3 centre;
      // The destination is renewed in each frame because the squad's centre moves.
      if (GetCenterPoint(centre)) Chase(centre);
      break;
    }
    default:
      break;
  }
}

void MechaController::Chase(const glm::vec3& point) {
  if (engine::NavMeshAgent* legs = agent.get(); legs && legs->enabled()) legs->SetDestination(point);
}

// Clearing hasRecover stops the timer in Act. RecoverFromShoot is started at the end whether or
// not a missile could be fired; if it depended on the missile, one failed shot would silence the
// boss for good.
void MechaController::Shoot() {
  hasRecover = false;
  glm::vec3 centre;
  engine::Object* muzzle = weaponCanon.get();
  const bool aimed = GetCenterPoint(centre);
  AreaOfEffectDisplayer* marker = nullptr;
  if (AreaOfEffectDisplayer* mark = areaOfEffect.get(); mark && aimed)
    marker = engine::InstantiateComponent(*mark, centre, mark->transform().rotation());
  if (engine::ParticleSystem* flash = shootEffect.get(); flash && muzzle)
    engine::Instantiate(flash->object(), muzzle->transform().position(), flash->transform().rotation());
  if (engine::AudioSource* voice = audioSource.get()) {
    voice->clip = shootSound;
    voice->pitch = engine::Random::Range(0.9f, 1.1f);
    voice->Play();
  }
  if (muzzle && aimed) {
    const glm::quat facing = engine::Quat::LookRotation(muzzle->transform().forward());
    const float range = glm::distance(centre, transform().position());
    if (BulletController* missile = BulletController::Fire(missilePrefab.get(), muzzle->transform().position(),
                                                           facing, range)) {
      if (marker) {
        // The missile's target is the marker placed at the squad's centre at the moment of firing,
        // not a unit. The marker gets the missile in return, so each can refer to the other.
        missile->target = &marker->object();
        marker->incomingProjectile = &missile->object();
      }
    }
  }
  StartRoutine(RecoverFromShoot());
}

// Changing state does not stop this wait, so a boss that starts chasing during the pause still
// recovers.
engine::Routine MechaController::RecoverFromShoot() {
  co_await engine::WaitSeconds{recoverDuration};
  hasRecover = true;
}

// ---------------------------------------------------------------- states

void MechaController::StateChangedCallback(State newState) {
  engine::Animator* body = animator.get();
  engine::NavMeshAgent* legs = agent.get();
  switch (newState) {
    case State::Waiting:
      if (body) body->SetBool("shallWalk", false);
      if (legs) legs->SetEnabled(true);
      break;
    case State::Chasing:
      if (body) body->SetBool("shallWalk", true);
      // Undoes what Shooting did to the agent. Throughout this switch isStopped is written only
      // while the agent is enabled: here it is enabled first, in Shooting it is stopped before
      // being disabled.
      if (legs) {
        legs->SetEnabled(true);
        legs->isStopped = false;
        legs->speed = moveSpeed;
      }
      break;
    case State::Shooting:
      if (body) body->SetBool("shallWalk", false);
      if (legs) {
        legs->isStopped = true;
        legs->SetEnabled(false);
      }
      break;
    case State::Dead:
      if (IKControl* posing = ikControl.get()) posing->shallLookAt = false;
      if (body) body->SetTrigger("die");
      if (legs) {
        // Death can come while shooting, when the agent is already disabled, so the flag is
        // written only if it is still on.
        if (legs->enabled()) legs->isStopped = true;
        legs->SetEnabled(false);
      }
      if (engine::Collider* hull = mechaCollider.get()) hull->SetEnabled(false);
      Die();
      break;
    case State::None:
      break;
  }
}

// ---------------------------------------------------------------- death

void MechaController::Die() {
  // The collider found in OnCreate may be of another kind, so a box collider is switched off
  // separately.
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  if (engine::Object* coin = coinPrefab.get())
    for (int i = 0; i < currencyReward; ++i)
      engine::Instantiate(*coin, transform().position(), coin->transform().rotation());
  StartRoutine(Falling());
  // Every shot in flight goes with the boss, the squad's pooled ones too; pools pass over destroyed bullets.
  for (BulletController* bullet : engine::FindObjectsOfType<BulletController>())
    engine::Destroy(&bullet->object());
  if (AchievementsManager* achievements = AchievementsManager::Instance.get())
    achievements->AddAchievementProgress("MECHA_KILLED", 1);
}

engine::Routine MechaController::Falling() {
  co_await engine::WaitSeconds{kRoomClearedDelay};
  // The room is looked up after the wait, so the one told is whichever is current by then.
  if (LevelController* level = LevelController::Instance.get())
    if (RoomController* room = level->currentRoom.get()) room->RoomClearedCallback();
}

}  // namespace game
