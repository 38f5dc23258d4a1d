#include "engine/physics/EventDelivery.h"

#include <algorithm>

#include "engine/kernel/StepGuard.h"
#include "engine/object/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"

namespace engine {

namespace {

bool Before(const PendingEvent& x, const PendingEvent& y) {
  const bool xExit = x.kind == EventKind::TriggerExit, yExit = y.kind == EventKind::TriggerExit;
  if (xExit != yExit) return xExit;
  if (!xExit && x.fraction != y.fraction) return x.fraction < y.fraction;
  return x.sa != y.sa ? x.sa < y.sa : x.sb < y.sb;
}

bool Gone(const Collider* c) {
  return !c || !c->inCollisionWorld() || c->isDestroying();
}

}  // namespace

void EventDelivery::Deliver() {
  delivering_.swap(queue_);
  queue_.clear();
  std::sort(delivering_.begin(), delivering_.end(), Before);
  for (const PendingEvent& e : delivering_) {
    // A collider that left the world earlier in this delivery has no more events this step.
    if (Gone(e.a.get()) || Gone(e.b.get())) continue;
    // Both sides' receivers are fixed first, so the second side is served even when the first handler
    // switches off or destroys its own object.
    const size_t base = receivers_.size();
    size_t split = base;
    for (int side = 0; side < 2; ++side) {
      for (auto& c : (side == 0 ? e.a : e.b)->object().components())
        if (c->isActiveAndEnabled()) receivers_.emplace_back(c.get());
      if (side == 0) split = receivers_.size();
    }
    for (size_t i = base; i < receivers_.size(); ++i) {
      const bool first = i < split;
      Collider* self = (first ? e.a : e.b).get();
      Collider* other = (first ? e.b : e.a).get();
      Component* c = receivers_[i].get();
      if (!self || !other || !c) continue;  // torn down at once by a handler: nothing left to name
      if (e.kind == EventKind::ContactEnter) {
        Contact contact;
        contact.collider = other;
        contact.thisCollider = self;
        contact.point = e.point;
        contact.normal = first ? e.normal : -e.normal;
        contact.relativeVelocity = first ? e.velB - e.velA : e.velA - e.velB;
        CallStep(*c, Step::ContactEnter, [&] { c->OnContactEnter(contact); });
      } else if (e.kind == EventKind::TriggerEnter) {
        CallStep(*c, Step::TriggerEnter, [&] { c->OnTriggerEnter(*other); });
      } else {
        CallStep(*c, Step::TriggerExit, [&] { c->OnTriggerExit(*other); });
      }
    }
    receivers_.resize(base);
  }
  delivering_.clear();
}

}  // namespace engine
