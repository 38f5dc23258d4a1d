/*
 * Turns the touches recorded during a step into enter and exit events by comparing them with those
 * of the step before. Record appends to current_ as touches are found; EndStep sorts it by key,
 * drops repeats, walks it beside touching_ and then makes it the new touching_. Until that swap
 * WasTouching still answers for the previous step. Pairs hold plain pointers to bodies, so Forget
 * must run before a body is freed.
 */
#include "engine/physics/PairTracker.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/EventDelivery.h"

namespace engine {

void PairTracker::Record(PhysicsBody& x, PhysicsBody& y, PairKind kind, const glm::vec3& point,
                         const glm::vec3& normalToX, float fraction) {
  // The older collider becomes a, whichever way round the pair came, and the normal is flipped
  // with it.
  const bool xFirst = x.serial < y.serial;
  current_.push_back(Pair{KeyOf(x, y), xFirst ? &x : &y, xFirst ? &y : &x, kind, point,
                          xFirst ? normalToX : -normalToX, fraction, static_cast<uint32_t>(current_.size())});
}

bool PairTracker::WasTouching(const PhysicsBody& x, const PhysicsBody& y) const {
  const Key key = KeyOf(x, y);
  // The binary search needs touching_ in key order, which EndStep establishes and Forget's erasing
  // keeps.
  auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                             [](const Pair& p, const Key& k) { return p.key < k; });
  return it != touching_.end() && it->key == key;
}

void PairTracker::Forget(const PhysicsBody& body) {
  auto involves = [&body](const Pair& p) { return p.a == &body || p.b == &body; };
  std::erase_if(touching_, involves);
  std::erase_if(current_, involves);
}

void PairTracker::EndStep(EventDelivery& events) {
  // Touches of one pair at 0.7 and 0.3 sort with 0.3 first, and unique then keeps that one.
  std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) {
    if (x.key != y.key) return x.key < y.key;
    return x.fraction != y.fraction ? x.fraction < y.fraction : x.order < y.order;
  });
  current_.erase(std::unique(current_.begin(), current_.end(),
                             [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                 current_.end());

  auto exit = [&events](const Pair& p) {
    if (p.kind != PairKind::Trigger) return;
    PendingEvent e;
    e.kind = EventKind::TriggerExit;
    e.a = p.a->collider;
    e.b = p.b->collider;
    e.sa = p.key.a;
    e.sb = p.key.b;
    e.fraction = 0.0f;
    events.Add(e);
  };
  auto enter = [&events](const Pair& p) {
    PendingEvent e;
    e.kind = p.kind == PairKind::Trigger ? EventKind::TriggerEnter : EventKind::ContactEnter;
    e.a = p.a->collider;
    e.b = p.b->collider;
    e.sa = p.key.a;
    e.sb = p.key.b;
    e.fraction = p.fraction;
    e.point = p.point;
    e.normal = p.normal;
    e.velA = p.a->velocity;
    e.velB = p.b->velocity;
    events.Add(e);
  };
  // A merge of two lists in key order: a key only in touching_ has ended, one only in current_ is
  // new, and one in both goes on without an event.
  auto was = touching_.begin(), now = current_.begin();
  while (was != touching_.end() || now != current_.end()) {
    if (now == current_.end() || (was != touching_.end() && was->key < now->key)) {
      exit(*was++);
    } else if (was == touching_.end() || now->key < was->key) {
      enter(*now++);
    } else {
      ++was;
      ++now;
    }
  }
  touching_.swap(current_);
  current_.clear();
}

}  // namespace engine
