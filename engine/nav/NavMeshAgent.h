#pragma once
// An agent that walks its object over the navigation surfaces: it follows a path to its destination with
// a top speed, an acceleration and a stopping distance, turns its object to face where it goes, and keeps
// a little apart from other agents. It moves in the frame's animation phase on scaled time, so it stands
// still at time scale 0. Disabling it drops its path; enabling it puts it on the nearest walkable point.
#include <limits>
#include <memory>

#include <glm/glm.hpp>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/object/Component.h"

namespace engine {

class NavSystem;

class NavMeshAgent : public Component {
  ENGINE_TYPE(NavMeshAgent)
 public:
  NavMeshAgent();
  ~NavMeshAgent() override;

  // Settings: plain values, writable at any time (also while disabled).
  float speed = 3.5f;           // top speed, m/s
  float acceleration = 8.0f;    // m/s², for speeding up, slowing down and turning
  float angularSpeed = 120.0f;  // degrees per second the object turns to face its motion
  float stoppingDistance = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;
  bool autoBraking = true;  // slow down so as to stop at the destination rather than overshoot it
  bool updateRotation = true;
  bool isStopped = false;         // keeps the path but brakes to a stand
  float separationWeight = 0.5f;  // how hard overlapping agents push apart (0: not at all)
  int areaMask = NavMesh::AllAreas;

  // A path to the walkable point nearest `target`. False when the agent is not enabled on a surface or
  // nothing walkable is near the target; the current path then stays.
  bool SetDestination(const glm::vec3& target);
  // A path from the agent to `target`, not applied. True for a complete or a partial path; false (path
  // invalid) when the agent is not enabled on a surface or the target is not near one.
  bool CalculatePath(const glm::vec3& target, NavMeshPath& path) const;
  // Applies a path. False, leaving the current path, when the agent is not enabled on a surface or the
  // path is invalid.
  bool SetPath(const NavMeshPath& path);
  void ResetPath();
  // Moves the agent to the walkable point nearest `position` and drops its path. A disabled agent's
  // object is moved there. False when no surface is near.
  bool Warp(const glm::vec3& position);

  // Along the path's corners to its end; infinity without a path.
  float remainingDistance() const;
  bool hasPath() const;
  bool pathPending() const { return false; }  // paths are computed at once
  NavMeshPathStatus pathStatus() const;
  bool isOnNavMesh() const;
  glm::vec3 velocity() const;
  // The point last asked for (SetDestination, or the end of the path given to SetPath).
  glm::vec3 destination() const;
  // The corner the agent is heading for.
  glm::vec3 steeringTarget() const;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(FieldsBuilder<NavMeshAgent>& b);

 private:
  friend class NavSystem;
  struct State;

  void Step(float dt, const glm::vec3& separation);
  bool Place(const glm::vec3& position) const;
  bool Validate() const;
  bool PathTo(const glm::vec3& target);
  void Apply(const NavMeshPath& path, int from);

  std::unique_ptr<State> s_;
};

}  // namespace engine
