/*
 * Moves the anchor that the squad gathers around and hands each unit a spot to head for. OnUpdate
 * derives the top speed from the squad's speed level, and each fixed step then either follows the
 * joystick or, when the run is not playing, settles towards the middle of the units.
 * UpdateFormation is separate from movement: it shows the formation that fits the number of live
 * units and sets their targets, so it has to run again when the squad changes.
 */
#include "squad/RallyPointController.h"

#include <cmath>
#include <deque>

#include "engine/kernel/Find.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameManager.h"
#include "flow/VirtualJoystickController.h"
#include "squad/FormationSpot.h"
#include "squad/UnitController.h"
#include "squad/UnitsManager.h"

namespace game {

ENGINE_REGISTER(RallyPointController, engine::Component, "RallyPointController")

void RallyPointController::Reflect(engine::FieldsBuilder<RallyPointController>& b) {
  b.Field("rotateFormation", &RallyPointController::rotateFormation)
      .Field("initialMaxMoveSpeed", &RallyPointController::initialMaxMoveSpeed)
      .Field("maxMoveSpeedInflation", &RallyPointController::maxMoveSpeedInflation)
      .Field("stopDistance", &RallyPointController::stopDistance)
      .Field("formations", &RallyPointController::formations);
}

void RallyPointController::OnCreate() {
  Instance = this;
  rb = GetComponent<engine::Rigidbody>();
  capsuleCollider = GetComponent<engine::CapsuleCollider>();
  FindSceneParts();
}

void RallyPointController::FindSceneParts() {
  // Objects of the scene that come after the anchor are not awake yet at its creation; the start step
  // looks again.
  if (!joystick) joystick = engine::FindObjectOfType<VirtualJoystickController>(true);
}

void RallyPointController::OnStart() {
  FindSceneParts();
  UpdateFormation();
}

void RallyPointController::OnDestroy() {
  // Clears the shared handle only if it still points here, so a newer anchor that has taken over
  // is not lost.
  if (Instance.get() == this) Instance = nullptr;
}

void RallyPointController::OnUpdate() {
  UnitsManager* squad = UnitsManager::Instance.get();
  maxMoveSpeed =
      initialMaxMoveSpeed + maxMoveSpeedInflation * static_cast<float>(squad ? squad->speedLevel : 0);
}

// ---------------------------------------------------------------- movement

glm::vec3 RallyPointController::BodyPosition() const {
  // A place requested during this fixed step takes precedence, since the transform may not show it
  // until the physics body has moved.
  return moveAsked_ ? movedTo_ : transform().position();
}

void RallyPointController::MoveBody(const glm::vec3& at) {
  moveAsked_ = true;
  movedTo_ = at;
  if (engine::Rigidbody* body = rb.get())
    body->MovePosition(at);
  else
    transform().SetPosition(at);
}

void RallyPointController::OnFixedUpdate() {
  // Cleared at the start of each step, so that a request from the previous one is not mistaken for
  // the current position.
  moveAsked_ = false;
  GameManager* run = GameManager::Instance.get();
  if (run && run->IsPlaying())
    Move();
  else
    Stop();
}

void RallyPointController::Move() {
  const float dt = engine::Time::fixedDeltaTime();
  const glm::vec2 input = joystick ? joystick->input : glm::vec2(0.0f);
  moveDirection = engine::Vec::Normalized(glm::vec3(input.x, 0.0f, input.y));
  // Direction and strength are kept apart, so a half-tilted stick gives half speed: input (0.3,
  // 0.4) has length 0.5 and direction (0.6, 0, 0.8). The clamp stops an input longer than 1 from
  // exceeding maxMoveSpeed.
  moveSpeed = maxMoveSpeed * engine::Mathf::Clamp01(glm::length(input));
  moveVector = moveSpeed * moveDirection;
  const glm::vec3 here = transform().position();
  // The height is always set to 0, which keeps the anchor on the ground plane.
  const glm::vec3 next(here.x + moveVector.x * dt, 0.0f, here.z + moveVector.z * dt);
  MoveBody(next);
  // With the stick released the anchor settles towards the squad. It starts from the position just
  // requested, not from the transform, which may lag behind.
  if (glm::length(input) == 0.0f) StopFrom(next);
  // A zero direction has no facing to turn to, so the last rotation is kept.
  if (rotateFormation && moveDirection != glm::vec3(0.0f)) {
    const glm::quat facing = engine::Quat::LookRotation(moveDirection);
    if (engine::Rigidbody* body = rb.get())
      body->MoveRotation(facing);
    else
      transform().SetRotation(facing);
  }
}

void RallyPointController::Stop() {
  StopFrom(BodyPosition());
}

// Stops the body, then closes part of the gap to the units' middle if it is wider than
// stopDistance. With no squad or no units the anchor stays where it is.
void RallyPointController::StopFrom(const glm::vec3& at) {
  if (engine::Rigidbody* body = rb.get()) body->velocity = glm::vec3(0.0f);
  UnitsManager* squad = UnitsManager::Instance.get();
  if (!squad) return;
  const std::vector<glm::vec3> positions = squad->UnitPositions();
  if (positions.empty()) return;
  const glm::vec3 middle = GetCenterPoint(positions);
  if (glm::distance(at, middle) <= stopDistance) return;
  // The step is a share of the gap, not a distance: a maxMoveSpeed of 5 and a fixed step of 0.02 s
  // cover a tenth of it. The clamp prevents passing the middle.
  MoveBody(at + (middle - at) * engine::Mathf::Clamp01(maxMoveSpeed * engine::Time::fixedDeltaTime()));
}

// Gives the centre of the box around the points, not their average, so a crowd on one side does
// not pull it over: x values 0, 0, 0 and 10 give 5, not 2.5.
glm::vec3 RallyPointController::GetCenterPoint(const std::vector<glm::vec3>& targets) {
  if (targets.empty()) return glm::vec3(0.0f);
  glm::vec3 low = targets.front(), high = targets.front();
  for (const glm::vec3& p : targets) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  return (low + high) * 0.5f;
}

// ---------------------------------------------------------------- formation

glm::vec3 RallyPointController::GridSpot(int index, int count) {
  // One column more than the rounded square root makes the grid wider than deep. For 25 units that
  // is 6 columns, and index 7 falls in column 1, row 1, at x = 0.8 + 0.17 - 2.4 = -1.43 and z =
  // 0.75 + 1 - 2.25 = -0.5.
  const int cols = static_cast<int>(std::lround(std::sqrt(static_cast<float>(count)))) + 1;
  const float x = static_cast<float>(index % cols) * 0.8f + 0.17f - static_cast<float>(cols) * 0.8f * 0.5f;
  const float z = static_cast<float>(index / cols) * 0.75f + 1.0f - static_cast<float>(cols) * 0.75f * 0.5f;
  return glm::vec3(x, 0.0f, z);
}

void RallyPointController::UpdateFormation() {
  for (auto& formation : formations)
    if (engine::Object* shown = formation.get()) shown->SetActive(false);
  UnitsManager* squad = UnitsManager::Instance.get();
  if (!squad) return;
  std::vector<UnitController*> members;
  // Handles of units that are gone are skipped, so the formation is chosen by live units only.
  for (const auto& unit : squad->units)
    if (UnitController* member = unit.get()) members.push_back(member);
  const int count = static_cast<int>(members.size());
  if (count == 0) return;
  // Each size below kGridFrom has its own formation, so 3 units use formations[2]; from kGridFrom
  // upwards all sizes share the one at kGridFrom - 1.
  const size_t index = static_cast<size_t>(count < kGridFrom ? count - 1 : kGridFrom - 1);
  if (index >= formations.size() || !formations[index]) return;
  currentFormation = formations[index];
  engine::Object& formation = *currentFormation;
  formation.SetActive(true);

  if (count >= kGridFrom) {
    // The shared grid depends on the exact count, so its old spots are removed and new ones built
    // each time. Children already being destroyed are left alone.
    for (engine::Object* old : formation.children())
      if (!old->isDestroying()) engine::Destroy(old);
    for (int i = 0; i < count; ++i) {
      engine::Object* spot = engine::Object::Create("target", &formation);
      spot->transform().SetLocalPosition(GridSpot(i, count));
      members[static_cast<size_t>(i)]->target = spot;
    }
    return;
  }

  std::deque<engine::Object*> inner, outer;
  for (engine::Object* child : formation.children())
    if (FormationSpot* spot = child->GetComponent<FormationSpot>())
      (spot->formationZone == FormationSpot::FormationZone::Outer ? outer : inner).push_back(child);
  // Units choose in squad order, each taking the next spot of its preferred zone or, if that is
  // used up, of the other one. Removing the spot from its queue ensures that no two units share
  // it.
  for (UnitController* member : members) {
    const bool wantsOuter = member->preferredFormationZone == FormationSpot::FormationZone::Outer;
    std::deque<engine::Object*>* from = &inner;
    if (wantsOuter && !outer.empty()) from = &outer;
    if (!wantsOuter && inner.empty()) from = &outer;
    // A formation with fewer spots than units leaves the last units where they were headed.
    if (from->empty()) continue;
    member->target = from->front();
    from->pop_front();
  }
}

}  // namespace game
