/*
 * Moves the rig in up to three damped steps per late update: this object toward the follow goal,
 * the zoom holder toward its depth, and the pivot toward the enemies. The target positions are
 * gathered once and feed both Center and Width, so follow and zoom agree on the same squad.
 * FollowGoal, ZoomGoal and AimedTargets only compute; OnLateUpdate does the moving. Each step
 * keeps its own velocity between frames, which SmoothDamp needs to continue the motion smoothly.
 */
#include "flow/CameraController.h"

#include <algorithm>
#include <limits>

#include "engine/kernel/Time.h"
#include "engine/kernel/Find.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PersistentCall.h"
#include "squad/RallyPointController.h"
#include "squad/UnitController.h"
#include "squad/UnitsManager.h"

namespace game {

ENGINE_REGISTER(CameraController, engine::Component, "CameraController")
ENGINE_OPERATIONS(CameraController, ENGINE_OP(ShakeCamera))

void CameraController::Reflect(engine::FieldsBuilder<CameraController>& b) {
  b.Field("movementSmoothDelay", &CameraController::movementSmoothDelay)
      .Field("lockHorizontal", &CameraController::lockHorizontal)
      .Field("lockVertical", &CameraController::lockVertical)
      .Field("zoomSmoothDelay", &CameraController::zoomSmoothDelay)
      .Field("maxZoom", &CameraController::maxZoom)
      .Field("maxDistance", &CameraController::maxDistance)
      .Field("focusEnemies", &CameraController::focusEnemies)
      .Field("enemiesWeight", &CameraController::enemiesWeight)
      .Field("focusCorrectionSmoothDelay", &CameraController::focusCorrectionSmoothDelay)
      .Field("horizontalAnticipationFactor", &CameraController::horizontalAnticipationFactor)
      .Field("depthAnticipationFactor", &CameraController::depthAnticipationFactor)
      .Field("cameraPivot", &CameraController::cameraPivot)
      .Field("cam", &CameraController::cam)
      .Field("cameraShake", &CameraController::cameraShake)
      .Field("targets", &CameraController::targets)
      .Field("offset", &CameraController::offset);
}

namespace {

struct Box {
  // The box starts inside out, so the first point sets both corners. lowest() is needed for max
  // because min() of a float is the smallest positive normal value, which would swallow negative
  // coordinates.
  glm::vec3 min{std::numeric_limits<float>::max()};
  glm::vec3 max{std::numeric_limits<float>::lowest()};
};

Box Enclose(std::span<const glm::vec3> points) {
  Box box;
  for (const glm::vec3& p : points) {
    box.min = glm::min(box.min, p);
    box.max = glm::max(box.max, p);
  }
  return box;
}

}  // namespace

glm::vec3 CameraController::Center(std::span<const glm::vec3> points) {
  if (points.empty()) return glm::vec3(0.0f);
  if (points.size() == 1) return points.front();
  const Box box = Enclose(points);
  // The middle of the extremes, not the average: x values 0, 0 and 10 give 5 rather than 3.33, so
  // a crowd on one side does not drag the view toward it.
  return (box.min + box.max) * 0.5f;
}

float CameraController::Width(std::span<const glm::vec3> points) {
  // Fewer than two points have no spread; for an empty span the inside-out box would otherwise
  // give a huge negative width.
  if (points.size() < 2) return 0.0f;
  const Box box = Enclose(points);
  return box.max.x - box.min.x;
}

void CameraController::OnCreate() {
  Instance = this;
  rallyPointController = engine::FindObjectOfType<RallyPointController>();
}

void CameraController::OnDestroy() {
  // Clears the shared reference only while it still names this rig, so an old rig destroyed after
  // a new one was created leaves the new one in place.
  if (Instance.get() == this) Instance = nullptr;
}

void CameraController::AddTarget(engine::Object* newTarget) {
  // Duplicates are not filtered. They do not change the box, but RemoveTarget erases one entry per
  // call, so each add needs its own remove.
  targets.emplace_back(newTarget);
}

void CameraController::RemoveTarget(engine::Object* target) {
  auto it = std::find_if(targets.begin(), targets.end(),
                         [target](const engine::Ref<engine::Object>& t) { return t.get() == target; });
  if (it != targets.end()) targets.erase(it);
}

void CameraController::ShakeCamera(float intensity) {
  if (CameraShake* shake = cameraShake.get()) shake->InduceStress(intensity);
}

std::vector<glm::vec3> CameraController::TargetPositions() const {
  std::vector<glm::vec3> points;
  points.reserve(targets.size());
  for (const auto& target : targets)
    if (const engine::Object* o = target.get()) points.push_back(o->transform().position());
  return points;
}

engine::Object* CameraController::ZoomHolder() const {
  const engine::Camera* camera = cam.get();
  // Null without a camera or when the camera has no parent; the zoom step is then skipped.
  return camera ? camera->object().parent() : nullptr;
}

glm::vec3 CameraController::FollowGoal(const glm::vec3& centre) const {
  const glm::vec3 own = transform().position();
  const RallyPointController* rally = rallyPointController.get();
  const glm::vec3 v = rally ? rally->moveVector : glm::vec3(0.0f);
  // A locked axis takes the rig's own coordinate as its goal; y has neither lock nor lead. With
  // centre.x 4, v.x 2, factor 0.5 and offset.x 1, the goal is x = 4 + 1 + 1 = 6.
  return {lockHorizontal ? own.x : centre.x + v.x * horizontalAnticipationFactor + offset.x,
          centre.y + offset.y, lockVertical ? own.z : centre.z + v.z * depthAnticipationFactor + offset.z};
}

std::vector<glm::vec3> CameraController::AimedTargets() const {
  std::vector<glm::vec3> aimed;
  const UnitsManager* squad = UnitsManager::Instance.get();
  if (squad == nullptr) return aimed;
  for (const auto& ref : squad->units) {
    const UnitController* unit = ref.get();
    // The detonator aims where it throws, not where the fight is.
    if (unit == nullptr || unit->Type() == UnitType::Detonator) continue;
    // A unit with no visible target adds nothing. Two units aiming at one enemy add its position
    // twice, which leaves the box unchanged.
    if (const engine::Object* target = unit->nearestVisibleTarget.get())
      aimed.push_back(target->transform().position());
  }
  return aimed;
}

glm::vec3 CameraController::ZoomGoal(float width) const {
  // At the defaults a squad 25 wide gives t = 0.5 and z = -5, and from 50 on it stays at -10. A
  // maxDistance of zero or less cannot be divided by and counts as full pull-back.
  const float t = maxDistance > 0.0f ? engine::Mathf::Clamp01(width / maxDistance) : 1.0f;
  return {0.0f, 0.0f, -maxZoom * t};
}

void CameraController::OnLateUpdate() {
  const std::vector<glm::vec3> points = TargetPositions();
  if (points.empty()) return;
  const float dt = engine::Time::deltaTime();
  const glm::vec3 centre = Center(points);

  // The follow runs first because the pivot's goal below is built from the position it leaves.
  transform().SetPosition(engine::Mathf::SmoothDamp(transform().position(), FollowGoal(centre),
                                                    movementVelocity, movementSmoothDelay, dt));

  if (engine::Object* holder = ZoomHolder()) {
    // Works in local space, so the pull-back runs along the holder's parent's axis whichever way
    // the rig is turned.
    holder->transform().SetLocalPosition(engine::Mathf::SmoothDamp(
        holder->transform().localPosition(), ZoomGoal(Width(points)), zoomVelocity, zoomSmoothDelay, dt));
  }

  if (!focusEnemies) return;
  if (engine::Object* pivot = cameraPivot.get()) {
    const std::vector<glm::vec3> aimed = AimedTargets();
    // With nobody aiming, the lean is zero and the pivot eases back to the rig's own position.
    const glm::vec3 enemies = aimed.empty() ? centre : Center(aimed);
    // Only a share of the gap is taken: enemies 8 units from the squad's centre with a weight of
    // 0.25 shift the pivot by 2.
    const glm::vec3 goal = transform().position() + enemiesWeight * (enemies - centre);
    pivot->transform().SetPosition(engine::Mathf::SmoothDamp(
        pivot->transform().position(), goal, focusCorrectionVelocity, focusCorrectionSmoothDelay, dt));
  }
}

}  // namespace game
