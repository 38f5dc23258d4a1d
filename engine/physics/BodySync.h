#pragma once
// Keeps the collision world in step with the colliders and rigid bodies: who is in it, with which shape,
// where, and with which flags. Colliders are brought up to date at each fixed step and at the first query
// after anything may have moved; only those whose shape or pose changed touch the broad phase.
// Part of PhysicsWorld's private implementation: only engine/physics and its tests include it.
#include <memory>
#include <vector>

#include "engine/physics/PhysicsBody.h"

namespace engine {

class Collider;
class Object;
class PairTracker;
class Rigidbody;

class BodySync {
 public:
  BodySync(btCollisionWorld& world, PairTracker& pairs) : world_(world), pairs_(pairs) {}
  ~BodySync();
  BodySync(const BodySync&) = delete;
  BodySync& operator=(const BodySync&) = delete;

  // ---- membership ----
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void BodyGone(Rigidbody& body);
  void Teleported(Object& object);
  // Puts every collider back into the broad phase, so that its pairs are chosen again under new rules.
  void ReaddAll();

  // ---- bringing the world up to date ----
  // The moves asked for through MovePosition and MoveRotation since the last step.
  void ApplyPendingMoves();
  // Every collider, as its object stands now; at a step also where each one started and ended it.
  void SyncAll(bool step);
  // At most once per frame and fixed step: the first query after anything may have moved.
  void SyncForQuery(uint64_t stepCounter);
  // One body moved within the step (a falling prop): its shape, pose and the step's end point.
  void Resync(PhysicsBody& body);

  const std::vector<std::unique_ptr<PhysicsBody>>& bodies() const { return bodies_; }
  const std::vector<Rigidbody*>& rigidbodies() const { return rigidbodies_; }
  size_t lastUpdates() const { return lastUpdates_; }

 private:
  Rigidbody* FindRigidbody(const Collider& c, const Rigidbody* exclude) const;
  void RefreshAttachments(Object& root, const Rigidbody* exclude);
  void ReadFlags(PhysicsBody& b);
  void Readd(PhysicsBody& b);
  bool SyncBody(PhysicsBody& b);
  // The broad phase's box: the shape's bounds, grown by the touch distance; for a fast sphere the whole
  // way it came this step, so that its sweep finds its targets among the broad phase's pairs.
  void SetBounds(PhysicsBody& b);

  btCollisionWorld& world_;
  PairTracker& pairs_;
  std::vector<std::unique_ptr<PhysicsBody>> bodies_;
  std::vector<Rigidbody*> rigidbodies_;  // enabled ones, by creation serial
  int64_t syncFrame_ = -1;
  uint64_t syncStep_ = ~0ull;
  bool syncInStep_ = false;
  size_t lastUpdates_ = 0;
};

}  // namespace engine
