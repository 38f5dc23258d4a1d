/*
 * Owns the collision library's world and drives each fixed step through stages that share it:
 * queued moves are applied, dynamic bodies are swept, touching pairs are found, and the events go
 * out last. Queries first bring the colliders up to date through BodySync and then ask
 * PhysicsQueries. The layer rules live in one filter used by the pair cache, the sweeps and the
 * narrow phase, so a change to them means re-adding the bodies. Registration calls are passed on
 * to BodySync.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/log/Log.h"
#include "engine/physics/BodySync.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/EventDelivery.h"
#include "engine/physics/NarrowPhase.h"
#include "engine/physics/PairTracker.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Sweeps.h"
#include "engine/kernel/Resources.h"

namespace engine {

// The collision library's world and the stages of a step, each in its own file.
struct PhysicsWorld::Impl {
  Impl() : dispatcher(&config), world(&dispatcher, &broadphase, &config) {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Pairs are wanted once per step, not after every single move: find them all in one pass.
    broadphase.m_deferedcollide = true;
  }

  // Declaration order matters: members are built top down and destroyed bottom up, so the world is
  // given a config, dispatcher and broad phase that already exist, and the stages below it are
  // gone before it is.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btCollisionWorld world;

  CollisionFilter filter;
  PairTracker pairs;
  EventDelivery events;
  BodySync sync{world, pairs};
  Sweeps sweeps{world, filter, sync, pairs};
  NarrowPhase narrow{world, dispatcher, filter, pairs};
  PhysicsQueries queries{broadphase};
  std::map<std::string, int> layerNames;
  uint64_t stepCounter = 0;

  void Step(float dt, const glm::vec3& gravity) {
    sync.ApplyPendingMoves();
    sync.SyncAll(true);
    // Opened before the sweeps, because a dynamic body stopped by a sweep already records its
    // contact in the pairs.
    pairs.BeginStep();
    sweeps.MoveDynamicBodies(dt, gravity);
    // Colliders of a dynamic body take its own velocity; the others get theirs from the distance
    // covered, so 0.1 units in a 0.02 s step give 5 units per second. The lower bound on dt keeps
    // a zero step from dividing by zero.
    for (auto& b : sync.bodies())
      b->velocity = b->rb && !b->rb->isKinematic ? b->rb->velocity : b->StepTravel() / std::max(dt, 1e-6f);
    // The bodies have finished moving for this step, so the deferred pair search runs here, ahead
    // of the narrow phase.
    world.computeOverlappingPairs();
    narrow.Run();
    pairs.EndStep(events);
    stepCounter++;
    // Delivered after the counter is raised, so a query made by an event handler passes the new
    // step number to SyncForQuery.
    events.Deliver();
  }

  void SyncForQuery() { sync.SyncForQuery(stepCounter); }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
  // The designers' settings, when there are any; bad ones are reported and the defaults stay.
  try {
    if (Asset* asset = Resources::LoadAsset("Physics")) {
      if (auto* settings = dynamic_cast<PhysicsSettings*>(asset))
        Apply(*settings);
      else
        Log::Error("The data asset \"Physics\" is not a PhysicsSettings; every layer collides");
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("Physics settings ignored: ") + e.what());
  }
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnPhysicsStep(float fixedDeltaTime) {
  impl_->Step(fixedDeltaTime, gravity_);
}

void PhysicsWorld::Add(Collider& collider) {
  impl_->sync.Add(collider);
}
void PhysicsWorld::Remove(Collider& collider) {
  impl_->sync.Remove(collider);
}
void PhysicsWorld::AddBody(Rigidbody& body) {
  impl_->sync.AddBody(body);
}
void PhysicsWorld::RemoveBody(Rigidbody& body) {
  impl_->sync.RemoveBody(body);
}
void PhysicsWorld::BodyGone(Rigidbody& body) {
  impl_->sync.BodyGone(body);
}
void PhysicsWorld::Teleported(Object& object) {
  impl_->sync.Teleported(object);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
  // Kept per thread so that repeated calls reuse its storage. It is not cleared here, so the
  // answer depends on Ray emptying it first. On a miss the caller's hit stays untouched.
  thread_local std::vector<RaycastHit> hits;
  impl_->SyncForQuery();
  impl_->queries.Ray(origin, direction, maxDistance, layerMask, triggers, false, hits);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

void PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                              int32_t layerMask, QueryTriggerInteraction triggers,
                              std::vector<RaycastHit>& out) {
  impl_->SyncForQuery();
  impl_->queries.Ray(origin, direction, maxDistance, layerMask, triggers, true, out);
}

void PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, int32_t layerMask,
                                 QueryTriggerInteraction triggers, std::vector<Collider*>& out) {
  impl_->SyncForQuery();
  impl_->queries.Overlap(center, radius, layerMask, triggers, out, false);
}

bool PhysicsWorld::CheckSphere(const glm::vec3& center, float radius, int32_t layerMask,
                               QueryTriggerInteraction triggers) {
  thread_local std::vector<Collider*> out;
  impl_->SyncForQuery();
  // One collider is enough for a yes or no, so the search is asked for the first only.
  impl_->queries.Overlap(center, radius, layerMask, triggers, out, true);
  return !out.empty();
}

void PhysicsWorld::SyncTransforms() {
  impl_->sync.SyncAll(false);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("IgnoreLayerCollision: layers are numbers from 0 to 31 (got " + std::to_string(a) + ", " +
               std::to_string(b) + ")");
    return;
  }
  // The pair cache decided which pairs to track with the old matrix; let it decide again.
  if (impl_->filter.SetIgnore(a, b, ignore)) impl_->sync.ReaddAll();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  // An out-of-range layer counts as not ignored, without the error the setter logs.
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return impl_->filter.Ignores(a, b);
}

// The old rules go first, so pairs set earlier through IgnoreLayerCollision do not survive. Bodies
// are re-added once at the end rather than after each pair.
void PhysicsWorld::Apply(const PhysicsSettings& settings) {
  impl_->filter.Clear();
  // The ranges are checked again because settings can be handed in directly, without OnLoaded
  // having run; a malformed pair is skipped silently.
  for (const auto& pair : settings.layerCollisions)
    if (pair.size() == 2 && pair[0] >= 0 && pair[0] < 32 && pair[1] >= 0 && pair[1] < 32)
      impl_->filter.SetIgnore(pair[0], pair[1], true);
  impl_->layerNames = settings.layerNames;
  gravity_ = settings.gravity;
  impl_->sync.ReaddAll();
}

int PhysicsWorld::NameToLayer(const std::string& name) const {
  // Layer 0 is fixed as Default, ahead of any such name in the settings. An unknown name gives -1,
  // which is not a valid layer.
  if (name == "Default") return 0;
  auto it = impl_->layerNames.find(name);
  return it == impl_->layerNames.end() ? -1 : it->second;
}

std::string PhysicsWorld::LayerToName(int layer) const {
  if (layer == 0) return "Default";
  // The map is sorted by name, so of two names for one layer the first in that order is returned:
  // with Ammo and Bullets both 7, layer 7 is Ammo.
  for (auto& [name, l] : impl_->layerNames)
    if (l == layer) return name;
  return "";
}

size_t PhysicsWorld::colliderCount() const {
  return impl_->sync.bodies().size();
}
size_t PhysicsWorld::lastSyncUpdates() const {
  return impl_->sync.lastUpdates();
}

}  // namespace engine
