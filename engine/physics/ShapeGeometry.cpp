/*
 * Turns collider descriptions into world-space spheres, capsules and boxes, and answers distance,
 * containment, normal and ray questions about them. The Make functions apply scale and the lower
 * size limit once, so the query methods work on plain radii and extents. A capsule is handled as
 * its centre segment plus a radius, a box by bringing the point or ray into its own frame. The ray
 * helpers share one convention, NaN for a miss and a negative distance for a start inside, which
 * Raycast turns into false and 0.
 */
#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
glm::vec3 WorldCenter(const glm::vec3& localCenter, const glm::vec3& position, const glm::quat& rotation,
                      const glm::vec3& scale) {
  // Scale is applied in the object's frame, before rotation; its sign is kept, so a mirrored
  // object mirrors the offset too.
  return position + rotation * (scale * localCenter);
}

glm::vec3 AxisVector(int axis) {
  glm::vec3 v(0.0f);
  v[axis] = 1.0f;
  return v;
}

float ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
  glm::vec3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  // Both ends coincide when a capsule has shrunk to a sphere; answering 0, the first end, avoids
  // dividing by zero.
  if (len2 <= 0.0f) return 0.0f;
  return std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}
// Ray (unit direction) against a sphere; the entry distance, negative when the origin is inside, or NaN.
float RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r) {
  glm::vec3 m = o - c;
  float b = glm::dot(m, d);
  float cc = glm::dot(m, m) - r * r;
  // The origin is outside and the ray points away from the centre, so the sphere lies behind it.
  if (cc > 0.0f && b > 0.0f) return NAN;
  float disc = b * b - cc;
  if (disc < 0.0f) return NAN;
  // The smaller root is the entry. From (0,0,-5) along +Z at a unit sphere in the origin, b is -5,
  // cc is 24 and disc is 1, which gives 5 - 1 = 4.
  return -b - std::sqrt(disc);
}

// Ray against a capsule with cap centres a and b.
float RayCapsule(const glm::vec3& o, const glm::vec3& d, const glm::vec3& a, const glm::vec3& b, float r) {
  glm::vec3 ba = b - a, oa = o - a;
  float baba = glm::dot(ba, ba);
  if (baba < 1e-12f) return RaySphere(o, d, a, r);
  float bard = glm::dot(ba, d), baoa = glm::dot(ba, oa), rdoa = glm::dot(d, oa), oaoa = glm::dot(oa, oa);
  // Shrinks to zero as the ray turns parallel to the axis. Below the threshold the side test is
  // skipped, since it divides by qa.
  float qa = baba - bard * bard;
  if (qa > 1e-8f * baba) {
    float qb = baba * rdoa - baoa * bard;
    float qc = baba * oaoa - baoa * baoa - r * r * baba;
    float h = qb * qb - qa * qc;
    // A line that misses the endless cylinder around the axis misses the end spheres as well, as
    // they lie within it.
    if (h < 0.0f) return NAN;
    float t = (-qb - std::sqrt(h)) / qa;
    // Position of the hit along the axis, scaled by baba: 0 is level with a, baba level with b.
    // Outside that range the cylinder was met beyond the segment, and only a cap can be hit.
    float y = baoa + t * bard;
    if (y > 0.0f && y < baba) {  // the side
      if (t >= 0.0f) return t;
      // The line came in through the side behind the origin: the origin is inside (a negative entry, as
      // for a sphere) or already past the capsule, which the ray then never meets.
      const float s = std::clamp(baoa / baba, 0.0f, 1.0f);
      const glm::vec3 off = oa - ba * s;
      return glm::dot(off, off) < r * r ? t : NAN;
    }
  }
  // A cap (or a ray along the axis): the nearer of the two end spheres.
  float ta = RaySphere(o, d, a, r), tb = RaySphere(o, d, b, r);
  // Misses are sorted out first because std::min with a NaN depends on the argument order. When
  // both ends miss, tb hands on its NaN.
  if (std::isnan(ta)) return tb;
  if (std::isnan(tb)) return ta;
  return std::min(ta, tb);
}

// Ray against an axis-aligned box centred at the origin; entry distance (negative inside) or NaN.
float RayBox(const glm::vec3& o, const glm::vec3& d, const glm::vec3& h) {
  // The ray is inside the box while it is between both planes of each axis, so the latest entry
  // and the earliest exit bound the overlap. From (-5,0,0) along +X with half extents 1, X gives 4
  // and 6, the other axes are skipped, and the answer is 4.
  float enter = -INFINITY, leave = INFINITY;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to these planes never crosses them: it misses if it starts outside them,
    // otherwise the axis sets no limit.
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < -h[i] || o[i] > h[i]) return NAN;
      continue;
    }
    float inv = 1.0f / d[i];
    float t0 = (-h[i] - o[i]) * inv, t1 = (h[i] - o[i]) * inv;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return NAN;
  }
  if (leave < 0.0f) return NAN;
  return enter;
}

}  // namespace

ShapeGeometry ShapeGeometry::MakeSphere(const glm::vec3& localCenter, float radius, const glm::vec3& position,
                                        const glm::quat& rotation, const glm::vec3& scale) {
  ShapeGeometry g;
  g.kind = ShapeKind::Sphere;
  g.center = WorldCenter(localCenter, position, rotation, scale);
  g.rotation = rotation;
  glm::vec3 s = glm::abs(scale);
  // The largest scale axis is used so that the shape stays round: radius 0.5 under scale (1,-3,2)
  // becomes 1.5.
  g.radius = std::max(std::abs(radius) * std::max({s.x, s.y, s.z}), MinSize);
  return g;
}

ShapeGeometry ShapeGeometry::MakeCapsule(const glm::vec3& localCenter, float radius, float height, int axis,
                                         const glm::vec3& position, const glm::quat& rotation,
                                         const glm::vec3& scale) {
  ShapeGeometry g;
  g.kind = ShapeKind::Capsule;
  g.axis = std::clamp(axis, 0, 2);
  g.center = WorldCenter(localCenter, position, rotation, scale);
  g.rotation = rotation;
  glm::vec3 s = glm::abs(scale);
  float across = 0.0f;
  // The radius follows the larger of the two scales across the axis, the height the scale along
  // it. Radius 0.5 and height 2 on Y under scale (1,2,1) give radius 0.5, total 4 and half segment
  // 1.5.
  for (int i = 0; i < 3; ++i)
    if (i != g.axis) across = std::max(across, s[i]);
  g.radius = std::max(std::abs(radius) * across, MinSize);
  float total = std::abs(height) * s[g.axis];
  // A capsule shorter than its diameter is a sphere.
  g.halfSegment = std::max(0.0f, total * 0.5f - g.radius);
  return g;
}

ShapeGeometry ShapeGeometry::MakeBox(const glm::vec3& localCenter, const glm::vec3& size,
                                     const glm::vec3& position, const glm::quat& rotation,
                                     const glm::vec3& scale) {
  ShapeGeometry g;
  g.kind = ShapeKind::Box;
  g.center = WorldCenter(localCenter, position, rotation, scale);
  g.rotation = rotation;
  // The absolute value takes care of mirrored scales, and the minimum keeps a flat side from
  // vanishing: size (2,1,0) at scale 1 gives (1, 0.5, 0.0001).
  g.halfExtents = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(MinSize));
  return g;
}

void ShapeGeometry::Segment(glm::vec3& a, glm::vec3& b) const {
  glm::vec3 d = rotation * (AxisVector(axis) * halfSegment);
  a = center - d;
  b = center + d;
}

Bounds ShapeGeometry::WorldBounds() const {
  switch (kind) {
    case ShapeKind::Sphere:
      return Bounds(center, glm::vec3(radius * 2.0f));
    case ShapeKind::Capsule: {
      glm::vec3 a, b;
      Segment(a, b);
      glm::vec3 lo = glm::min(a, b) - glm::vec3(radius), hi = glm::max(a, b) + glm::vec3(radius);
      return Bounds((lo + hi) * 0.5f, hi - lo);
    }
    case ShapeKind::Box: {
      glm::mat3 r = glm::mat3_cast(rotation);
      glm::vec3 e(0.0f);
      // The columns of r are the box's axes in world space; adding their absolute shares gives the
      // tightest axis-aligned extent. Half extents of 1 turned 45 degrees about Z reach 0.707 +
      // 0.707 = 1.414 along X and Y.
      for (int i = 0; i < 3; ++i) e += glm::abs(r[i]) * halfExtents[i];
      return Bounds(center, e * 2.0f);
    }
  }
  return Bounds(center, glm::vec3(0.0f));
}

float ShapeGeometry::DistanceTo(const glm::vec3& p) const {
  switch (kind) {
    case ShapeKind::Sphere:
      return std::max(0.0f, glm::length(p - center) - radius);
    case ShapeKind::Capsule: {
      glm::vec3 a, b;
      Segment(a, b);
      glm::vec3 q = a + (b - a) * ClosestOnSegment(a, b, p);
      return std::max(0.0f, glm::length(p - q) - radius);
    }
    case ShapeKind::Box: {
      glm::vec3 local = glm::inverse(rotation) * (p - center);
      // Axes on which the point is within the box count as zero. With half extents 1, local (3,
      // 0.5, -2) leaves (2, 0, 1), a distance of about 2.236.
      glm::vec3 outside = glm::max(glm::abs(local) - halfExtents, glm::vec3(0.0f));
      return glm::length(outside);
    }
  }
  return 0.0f;
}

glm::vec3 ShapeGeometry::ClosestPoint(const glm::vec3& p) const {
  switch (kind) {
    case ShapeKind::Sphere: {
      glm::vec3 d = p - center;
      float len = glm::length(d);
      // Returning p for inner points also keeps a zero length out of the division, as the Make
      // functions give a positive radius.
      return len <= radius ? p : center + d * (radius / len);
    }
    case ShapeKind::Capsule: {
      glm::vec3 a, b;
      Segment(a, b);
      glm::vec3 q = a + (b - a) * ClosestOnSegment(a, b, p);
      glm::vec3 d = p - q;
      float len = glm::length(d);
      return len <= radius ? p : q + d * (radius / len);
    }
    case ShapeKind::Box: {
      glm::vec3 local = glm::inverse(rotation) * (p - center);
      return center + rotation * glm::clamp(local, -halfExtents, halfExtents);
    }
  }
  return p;
}

bool ShapeGeometry::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                            float inflate, float& distance) const {
  float t = NAN;
  switch (kind) {
    case ShapeKind::Sphere:
      t = RaySphere(origin, direction, center, radius + inflate);
      break;
    case ShapeKind::Capsule: {
      glm::vec3 a, b;
      Segment(a, b);
      t = RayCapsule(origin, direction, a, b, radius + inflate);
      break;
    }
    case ShapeKind::Box: {
      glm::quat inv = glm::inverse(rotation);
      glm::vec3 o = inv * (origin - center), d = inv * direction;
      t = RayBox(o, d, halfExtents + glm::vec3(inflate));
      if (inflate > 0.0f && !std::isnan(t)) {
        // The grown box has rounded edges: a hit in a corner region counts only if it meets an edge's
        // capsule.
        glm::vec3 at = o + d * std::max(t, 0.0f);
        glm::vec3 q = glm::clamp(at, -halfExtents, halfExtents);
        // Growing the extents gives square corners, which reach too far. With half extents 1 and
        // inflate 0.5, a hit at (1.5, 1.5, 0) is 0.707 from the real box, so the twelve edges are
        // tried instead. The small factor absorbs rounding on flat faces.
        if (glm::length(at - q) > inflate * 1.0001f) {
          t = NAN;
          for (int axis = 0; axis < 3; ++axis)
            for (int corner = 0; corner < 4; ++corner) {
              glm::vec3 e0 = halfExtents, e1 = halfExtents;
              int u = (axis + 1) % 3, v = (axis + 2) % 3;
              // The two bits of corner choose the sides on the other two axes: for axis X, corner
              // 1 is the edge at +Y and -Z.
              e0[u] = e1[u] = (corner & 1) ? halfExtents[u] : -halfExtents[u];
              e0[v] = e1[v] = (corner & 2) ? halfExtents[v] : -halfExtents[v];
              e0[axis] = -halfExtents[axis];
              float te = RayCapsule(o, d, e0, e1, inflate);
              if (!std::isnan(te) && (std::isnan(t) || te < t)) t = te;
            }
        }
      }
      break;
    }
  }
  // NaN needs its own test, because comparing it with maxDistance is false and would pass for a
  // hit. On failure distance is left as it was.
  if (std::isnan(t) || t > maxDistance) return false;
  distance = std::max(t, 0.0f);
  return true;
}

glm::vec3 ShapeGeometry::SurfaceNormal(const glm::vec3& p) const {
  glm::vec3 n(0.0f);
  switch (kind) {
    case ShapeKind::Sphere:
      n = p - center;
      break;
    case ShapeKind::Capsule: {
      glm::vec3 a, b;
      Segment(a, b);
      n = p - (a + (b - a) * ClosestOnSegment(a, b, p));
      break;
    }
    case ShapeKind::Box: {
      glm::vec3 local = glm::inverse(rotation) * (p - center);
      // The face the point is nearest to (or furthest out of).
      int best = 0;
      float bestGap = -INFINITY;
      for (int i = 0; i < 3; ++i) {
        // Negative inside, positive outside, so the largest gap marks the face. With half extents
        // 1, local (0.9, 0.2, 0) gives -0.1, -0.8 and -1, hence X; a tie goes to the lower axis.
        float gap = std::abs(local[i]) - halfExtents[i];
        if (gap > bestGap) bestGap = gap, best = i;
      }
      glm::vec3 face(0.0f);
      face[best] = local[best] >= 0.0f ? 1.0f : -1.0f;
      n = rotation * face;
      break;
    }
  }
  float len = glm::length(n);
  // A point at the centre or on the capsule's segment has no direction of its own; up is returned
  // so that the result is still a unit vector.
  return len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
}

bool ShapeGeometry::Contains(const glm::vec3& p) const {
  switch (kind) {
    case ShapeKind::Sphere:
      return glm::length(p - center) < radius;
    case ShapeKind::Capsule: {
      glm::vec3 a, b;
      Segment(a, b);
      glm::vec3 q = a + (b - a) * ClosestOnSegment(a, b, p);
      return glm::length(p - q) < radius;
    }
    case ShapeKind::Box: {
      glm::vec3 local = glm::abs(glm::inverse(rotation) * (p - center));
      return local.x < halfExtents.x && local.y < halfExtents.y && local.z < halfExtents.z;
    }
  }
  return false;
}

}  // namespace engine
