#include "engine/physics/NarrowPhase.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/PairTracker.h"
#include "engine/physics/Sweeps.h"

namespace engine {

namespace {

constexpr float kTouch = PhysicsBody::kTouchDistance;

// A sphere or a capsule: a segment swept by a radius (a sphere's segment is a point).
struct Round {
  glm::vec3 p0, p1;
  float r;
};

Round RoundOf(const ShapeGeometry& g) {
  Round out{g.center, g.center, g.radius};
  if (g.kind == ShapeKind::Capsule) g.Segment(out.p0, out.p1);
  return out;
}

// The closest points of the segments p0-p1 and q0-q1.
void ClosestOnSegments(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& q0, const glm::vec3& q1,
                       glm::vec3& cp, glm::vec3& cq) {
  const glm::vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  constexpr float kTiny = 1e-12f;
  float s = 0.0f, t = 0.0f;
  if (a <= kTiny && e <= kTiny) {
    // two points
  } else if (a <= kTiny) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2), denom = a * e - b * b;
      // Parallel segments: any point of the overlap will do; start from p0's end.
      s = denom > 1e-7f * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  cp = p0 + d1 * s;
  cq = q0 + d2 * t;
}

// Where the two cores come closest nothing says which way is out: push the centres apart.
glm::vec3 ApartOrUp(const glm::vec3& d) {
  const float len = glm::length(d);
  return len > 1e-6f ? d / len : glm::vec3(0, 1, 0);
}

bool TouchRounds(const Round& a, const Round& b, glm::vec3& point, glm::vec3& normalToA) {
  glm::vec3 ca, cb;
  ClosestOnSegments(a.p0, a.p1, b.p0, b.p1, ca, cb);
  const glm::vec3 d = ca - cb;
  const float dist = glm::length(d);
  if (dist - a.r - b.r > kTouch) return false;
  normalToA = dist > 1e-6f ? d / dist : ApartOrUp((a.p0 + a.p1 - b.p0 - b.p1) * 0.5f);
  point = ((ca - normalToA * a.r) + (cb + normalToA * b.r)) * 0.5f;
  return true;
}

// The part of the segment p0 + s·d, s in [0, 1], inside the box of half extents h centred at the origin.
bool ClipToBox(const glm::vec3& p0, const glm::vec3& d, const glm::vec3& h, float& s0, float& s1) {
  s0 = 0.0f;
  s1 = 1.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      if (std::abs(p0[i]) > h[i]) return false;
      continue;
    }
    float ta = (-h[i] - p0[i]) / d[i], tb = (h[i] - p0[i]) / d[i];
    if (ta > tb) std::swap(ta, tb);
    s0 = std::max(s0, ta);
    s1 = std::min(s1, tb);
    if (s0 > s1) return false;
  }
  return true;
}

// A round shape against a box, worked out in the box's frame. Apart, the nearest points of segment and box
// are an end of the segment against the box or the segment against one of the box's edges; where the
// segment passes through the box, the way out is through the face nearest the middle of the part inside.
bool TouchRoundBox(const Round& a, const ShapeGeometry& box, glm::vec3& point, glm::vec3& normalToA) {
  const glm::quat inv = glm::inverse(box.rotation);
  const glm::vec3 h = box.halfExtents;
  const glm::vec3 p0 = inv * (a.p0 - box.center), p1 = inv * (a.p1 - box.center), d = p1 - p0;
  const float halfLength = glm::length(d) * 0.5f;
  const glm::vec3 middle = (p0 + p1) * 0.5f;
  // Far apart: nothing of the segment comes within reach.
  if (glm::length(glm::max(glm::abs(middle) - h, glm::vec3(0.0f))) > halfLength + a.r + kTouch) return false;

  glm::vec3 onRound, onBox, normal;
  float s0 = 0.0f, s1 = 0.0f;
  if (ClipToBox(p0, d, h, s0, s1)) {
    onRound = p0 + d * ((s0 + s1) * 0.5f);
    int axis = 0;
    float least = INFINITY;
    for (int i = 0; i < 3; ++i)
      if (h[i] - std::abs(onRound[i]) < least) least = h[i] - std::abs(onRound[i]), axis = i;
    normal = glm::vec3(0.0f);
    normal[axis] = onRound[axis] >= 0.0f ? 1.0f : -1.0f;
    onBox = onRound;
    onBox[axis] = normal[axis] * h[axis];
  } else {
    float best = INFINITY;
    auto consider = [&](const glm::vec3& r, const glm::vec3& b) {
      const glm::vec3 gap = r - b;
      const float d2 = glm::dot(gap, gap);
      if (d2 < best) best = d2, onRound = r, onBox = b;
    };
    consider(p0, glm::clamp(p0, -h, h));
    if (halfLength > 0.0f) {
      consider(p1, glm::clamp(p1, -h, h));
      for (int axis = 0; axis < 3; ++axis)
        for (int corner = 0; corner < 4; ++corner) {
          const int u = (axis + 1) % 3, v = (axis + 2) % 3;
          glm::vec3 e0(0.0f);
          e0[u] = (corner & 1) ? h[u] : -h[u];
          e0[v] = (corner & 2) ? h[v] : -h[v];
          glm::vec3 e1 = e0;
          e0[axis] = -h[axis];
          e1[axis] = h[axis];
          glm::vec3 r, b;
          ClosestOnSegments(p0, p1, e0, e1, r, b);
          consider(r, b);
        }
    }
    const float dist = std::sqrt(best);
    if (dist - a.r > kTouch) return false;
    normal = dist > 1e-6f ? (onRound - onBox) / dist : ApartOrUp(middle);
  }
  onRound -= normal * a.r;  // from the core to the surface
  point = box.center + box.rotation * ((onRound + onBox) * 0.5f);
  normalToA = box.rotation * normal;
  return true;
}

bool Usable(const PhysicsBody& b) {
  return b.detect && !b.collider->isDestroying();
}

}  // namespace

bool NarrowPhase::Touch(const ShapeGeometry& a, const ShapeGeometry& b, glm::vec3& point,
                        glm::vec3& normalToA) {
  if (b.kind == ShapeKind::Box) return TouchRoundBox(RoundOf(a), b, point, normalToA);
  if (a.kind == ShapeKind::Box) {
    if (!TouchRoundBox(RoundOf(b), a, point, normalToA)) return false;
    normalToA = -normalToA;
    return true;
  }
  return TouchRounds(RoundOf(a), RoundOf(b), point, normalToA);
}

void NarrowPhase::Collide(PhysicsBody& a, PhysicsBody& b, PairKind kind) {
  // A fast sphere is swept over the way it came, against where the other one ended the step; a pair that
  // touched at the last step already needs no sweep, only to know whether it still does.
  if (kind == PairKind::Contact && (a.IsFastSphere() || b.IsFastSphere()) && !pairs_.WasTouching(a, b)) {
    bool swept = false;
    SweepHit hit;
    if (a.IsFastSphere() && Sweeps::SweepSphere(a, b, hit)) {
      pairs_.Record(a, b, kind, hit.point, hit.normal, hit.fraction);
      swept = true;
    }
    if (b.IsFastSphere() && Sweeps::SweepSphere(b, a, hit)) {
      pairs_.Record(b, a, kind, hit.point, hit.normal, hit.fraction);
      swept = true;
    }
    if (swept) return;
  }
  glm::vec3 point, normal;
  if (Touch(a.geom, b.geom, point, normal)) pairs_.Record(a, b, kind, point, normal, 1.0f);
}

void NarrowPhase::Run() {
  btBroadphasePairArray& pairs = world_.getBroadphase()->getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    btBroadphasePair& pair = pairs[i];
    PhysicsBody* a = BodyOf(pair.m_pProxy0);
    PhysicsBody* b = BodyOf(pair.m_pProxy1);
    if (!a || !b || !Usable(*a) || !Usable(*b)) continue;
    const PairKind kind = filter_.Kind(*a, *b);
    if (kind == PairKind::None) continue;
    if (a->IsRound() || b->IsRound())
      Collide(*a, *b, kind);
    else
      btCollisionDispatcher::defaultNearCallback(pair, dispatcher_, world_.getDispatchInfo());
  }
  GatherBoxManifolds();
}

void NarrowPhase::GatherBoxManifolds() {
  const int n = dispatcher_.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
    const int count = m->getNumContacts();
    if (count == 0) continue;
    PhysicsBody* a = BodyOf(m->getBody0());
    PhysicsBody* b = BodyOf(m->getBody1());
    // Only pairs of boxes are the library's business; a manifold left from a shape that has changed kind
    // since says nothing.
    if (!a || !b || a->IsRound() || b->IsRound() || !Usable(*a) || !Usable(*b)) continue;
    int deepest = -1;
    float depth = kTouch;
    for (int k = 0; k < count; ++k) {
      const float d = m->getContactPoint(k).getDistance();
      if (d <= depth) {
        depth = d;
        deepest = k;
      }
    }
    if (deepest < 0) continue;
    const PairKind kind = filter_.Kind(*a, *b);
    if (kind == PairKind::None) continue;
    const btManifoldPoint& p = m->getContactPoint(deepest);
    const glm::vec3 point =
        (FromBullet(p.getPositionWorldOnA()) + FromBullet(p.getPositionWorldOnB())) * 0.5f;
    pairs_.Record(*a, *b, kind, point, FromBullet(p.m_normalWorldOnB), 1.0f);
  }
}

}  // namespace engine
