/*
 * Answers ray and sphere queries in two stages: the broad phase proposes bodies by their bounding
 * boxes, then Seen and the exact geometry decide. Ray gets its candidates through VisitAlong,
 * Overlap through a box test around the sphere. Both sort what they found, by distance or by
 * creation serial, before filling the caller's vector. The working lists found_, candidates_ and
 * hits_ are shared between calls, so one query must finish before the next begins on the same
 * object.
 */
#include "engine/physics/PhysicsQueries.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"

namespace engine {

namespace {

// An unlimited ray is this long; rooms are far smaller, and a finite length keeps the hit fraction precise.
constexpr float kUnlimitedRay = 1000.0f;

bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Seen(const PhysicsBody& b, int32_t mask, bool withTriggers) {
  // With mask 5, layers 0 and 2 pass. The shift needs a layer from 0 to 31.
  return ((static_cast<uint32_t>(mask) >> b.layer) & 1u) && b.detect && !b.collider->isDestroying() &&
         (!b.trigger || withTriggers);
}

}  // namespace

// Every collider whose broad-phase box the segment from `from` to `to` passes through.
template <class F>
void PhysicsQueries::VisitAlong(const glm::vec3& from, const glm::vec3& to, F&& visit) {
  struct Callback : btBroadphaseRayCallback {
    F* visit;
    bool process(const btBroadphaseProxy* proxy) override {
      if (PhysicsBody* b = BodyOf(proxy)) (*visit)(*b);
      return true;
    }
  } cb;
  cb.visit = &visit;
  const glm::vec3 d = to - from;
  const float len = glm::length(d);
  const glm::vec3 dir = len > 0.0f ? d / len : glm::vec3(0, 0, 1);
  for (int i = 0; i < 3; ++i) {
    // A zero component gets a huge inverse instead of a division by zero; the signs tell the box
    // test which side of each axis the ray meets first.
    cb.m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
    cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0.0f;
  }
  // The direction has unit length, so the limit along it is the segment's own length.
  cb.m_lambda_max = len;
  broadphase_.rayTest(ToBullet(from), ToBullet(to), cb);
}

void PhysicsQueries::Ray(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int32_t mask,
                         QueryTriggerInteraction triggers, bool all, std::vector<RaycastHit>& out) {
  out.clear();
  const float dirLength = glm::length(direction);
  // Written as negated comparisons so that a NaN length or distance is refused too.
  if (!(dirLength > 1e-12f) || !(maxDistance > 0.0f) || !Finite(origin) || !Finite(direction)) return;
  const glm::vec3 dir = direction / dirLength;
  const float reach = std::isinf(maxDistance) ? kUnlimitedRay : maxDistance;
  const bool withTriggers = triggers == QueryTriggerInteraction::Collide;
  found_.clear();
  // The nearest hit is looked for in growing stretches, so a short hit does not pay for the whole room.
  float start = 0.0f;
  while (start < reach) {
    // An unlimited ray's stretches end at 4, 16, 64, 256 and 1000; a search for all hits takes the
    // whole reach at once.
    const float end = all ? reach : std::min(reach, std::max(4.0f, start * 4.0f));
    const bool last = end >= reach;
    VisitAlong(origin + dir * start, origin + dir * end, [&](PhysicsBody& b) {
      if (!Seen(b, mask, withTriggers)) return;
      // A ray never reports the collider it starts in (a body looking out of itself).
      if (b.geom.Contains(origin)) return;
      float t = 0.0f;
      // Cast from the true origin over the full reach, so t means the same in every stretch.
      if (!b.geom.Raycast(origin, dir, reach, 0.0f, t)) return;
      // A large box can be proposed in the stretch 0 to 4 though its shape is hit at 10. Taking it
      // there would end the search before a body at 6 had been looked at.
      if (t < start || (t >= end && !last)) return;  // that stretch's business
      found_.push_back(Found{&b, t});
    });
    if (!found_.empty() && !all) break;
    start = end;
  }
  std::sort(found_.begin(), found_.end(), [](const Found& x, const Found& y) {
    return x.t != y.t ? x.t < y.t : x.body->serial < y.body->serial;
  });
  // A body found twice has the same t and serial both times, so the sort has put its copies side
  // by side.
  found_.erase(std::unique(found_.begin(), found_.end(),
                           [](const Found& x, const Found& y) { return x.body == y.body; }),
               found_.end());
  if (!all && found_.size() > 1) found_.resize(1);
  for (const Found& f : found_) {
    RaycastHit h;
    h.collider = f.body->collider;
    h.distance = f.t;
    h.point = origin + dir * f.t;
    h.normal = f.body->geom.SurfaceNormal(h.point);
    out.push_back(h);
  }
}

void PhysicsQueries::Overlap(const glm::vec3& center, float radius, int32_t mask,
                             QueryTriggerInteraction triggers, std::vector<Collider*>& out, bool firstOnly) {
  out.clear();
  // Radius 0 is allowed and tests a single point; a negative, NaN or infinite one leaves the
  // result empty.
  if (!(radius >= 0.0f) || !std::isfinite(radius) || !Finite(center)) return;
  struct Collector : btBroadphaseAabbCallback {
    std::vector<PhysicsBody*>* found;
    bool process(const btBroadphaseProxy* proxy) override {
      if (PhysicsBody* b = BodyOf(proxy)) found->push_back(b);
      return true;
    }
  } collector;
  candidates_.clear();
  hits_.clear();
  collector.found = &candidates_;
  const glm::vec3 r(radius);
  broadphase_.aabbTest(ToBullet(center - r), ToBullet(center + r), collector);
  const bool withTriggers = triggers == QueryTriggerInteraction::Collide;
  for (PhysicsBody* b : candidates_) {
    if (!Seen(*b, mask, withTriggers)) continue;
    // The box test also lets in bodies near the cube's corners, so the real distance decides; one
    // exactly at the radius counts.
    if (b->geom.DistanceTo(center) > radius) continue;
    hits_.push_back(b);
    // Enough for a yes or no, but the body kept is the first one the broad phase offered, not
    // necessarily the oldest.
    if (firstOnly) break;
  }
  std::sort(hits_.begin(), hits_.end(),
            [](const PhysicsBody* x, const PhysicsBody* y) { return x->serial < y->serial; });
  hits_.erase(std::unique(hits_.begin(), hits_.end()), hits_.end());
  for (PhysicsBody* b : hits_) out.push_back(b->collider);
}

}  // namespace engine
