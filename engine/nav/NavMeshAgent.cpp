#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include <DetourPathCorridor.h>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSurfaceData.h"
#include "engine/nav/NavSystem.h"

namespace engine {

ENGINE_REGISTER(NavMeshAgent, Component, "NavMeshAgent")

void NavMeshAgent::Reflect(FieldsBuilder<NavMeshAgent>& b) {
  b.Field("speed", &NavMeshAgent::speed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("radius", &NavMeshAgent::radius)
      .Field("height", &NavMeshAgent::height)
      .Field("autoBraking", &NavMeshAgent::autoBraking)
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Field("isStopped", &NavMeshAgent::isStopped)
      .Field("separationWeight", &NavMeshAgent::separationWeight)
      .Field("areaMask", &NavMeshAgent::areaMask);
}

namespace {

constexpr int kCorridorPolys = 256;
constexpr float kInf = std::numeric_limits<float>::infinity();

glm::vec3 Flat(const glm::vec3& v) {
  return {v.x, 0.0f, v.z};
}

}  // namespace

struct NavMeshAgent::State {
  State() { corridor.init(kCorridorPolys); }

  dtPathCorridor corridor;
  Ref<NavMeshSurface> surface;
  NavSurfaceData* data = nullptr;
  uint64_t serial = 0;
  uint64_t revision = 0;
  bool placed = false;
  bool hasPath = false;
  bool wantsPath = false;  // a destination to find again once back on a surface
  bool warned = false;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  glm::vec3 destination{0.0f};  // the end of the path on the surface
  glm::vec3 requested{0.0f};    // the end asked for, which paths are found to again
  glm::vec3 velocity{0.0f};
  glm::vec3 written{0.0f};
  glm::vec3 steering{0.0f};
  uint64_t stamp = 1;  // grows whenever position or path change
  mutable uint64_t remainingStamp = 0;
  mutable float remaining = kInf;
};

NavMeshAgent::NavMeshAgent() : s_(std::make_unique<State>()) {}
NavMeshAgent::~NavMeshAgent() = default;

// The surface the agent stands on is still there, active and the same build; if not (switched off,
// rebuilt), the agent takes the nearest active one and finds its way to its destination again.
bool NavMeshAgent::Validate() const {
  State& s = *s_;
  if (s.placed) {
    NavMeshSurface* surface = s.surface.get();
    if (surface && surface->isActiveAndEnabled() && surface->data() == s.data && s.data &&
        s.data->serial() == s.serial)
      return true;
    s.placed = false;
    s.hasPath = false;
  }
  if (!isActiveAndEnabled()) return false;
  const bool wanted = s.wantsPath;
  const glm::vec3 dest = s.requested;
  if (!Place(transform().position())) return false;
  if (wanted) const_cast<NavMeshAgent*>(this)->PathTo(dest);
  return true;
}

bool NavMeshAgent::Place(const glm::vec3& position) const {
  NavSystem::Placement p;
  const float r = NavSystem::kSnapRange;
  if (!NavSystem::Get().FindNearest(position, glm::vec3(r), areaMask, p) || p.distance > r) return false;
  s_->surface = Ref<NavMeshSurface>(p.surface);
  s_->data = p.data;
  s_->serial = p.data->serial();
  s_->revision = p.data->revision();
  s_->corridor.reset(p.poly, &p.point.x);
  s_->placed = true;
  s_->hasPath = false;
  s_->velocity = glm::vec3(0.0f);
  s_->steering = p.point;
  s_->warned = false;
  transform().SetPosition(p.point);
  s_->written = p.point;
  ++s_->stamp;
  return true;
}

void NavMeshAgent::Apply(const NavMeshPath& path, int from) {
  const int count = static_cast<int>(path.polys_.size()) - from;
  s_->corridor.setCorridor(&path.target_.x, path.polys_.data() + from, count);
  s_->hasPath = true;
  s_->wantsPath = true;
  s_->status = path.status_;
  s_->destination = path.target_;
  s_->requested = path.requested_;
  ++s_->stamp;
}

bool NavMeshAgent::PathTo(const glm::vec3& target) {
  NavSystem& nav = NavSystem::Get();
  NavMeshPath& path = nav.scratchPath();
  if (!nav.FindPath(*s_->data, s_->corridor.getFirstPoly(),
                    glm::vec3(s_->corridor.getPos()[0], s_->corridor.getPos()[1], s_->corridor.getPos()[2]),
                    target, areaMask, path))
    return false;
  Apply(path, 0);
  return true;
}

void NavMeshAgent::OnEnable() {
  NavSystem::Get().AddAgent(*this);
  s_->placed = false;
  s_->hasPath = false;
  s_->wantsPath = false;
  s_->velocity = glm::vec3(0.0f);
  // A surface still waiting for its first build places the agent at its first step instead.
  Place(transform().position());
}

void NavMeshAgent::OnDisable() {
  if (World::Exists()) NavSystem::Get().RemoveAgent(*this);
  s_->placed = false;
  s_->hasPath = false;
  s_->wantsPath = false;
  s_->velocity = glm::vec3(0.0f);
  ++s_->stamp;
}

// ---------------------------------------------------------------- paths

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
  if (!isActiveAndEnabled() || !Validate()) return false;
  State& s = *s_;
  // Chasers and followers ask again and again for a point that has moved a little: slide the end of the
  // current path over the surface instead of searching anew, when it gets there unobstructed.
  constexpr float kSlideRange = 1.0f;
  if (s.hasPath && s.status == NavMeshPathStatus::PathComplete && s.revision == s.data->revision() &&
      glm::length(Flat(target - s.destination)) < kSlideRange && std::isfinite(target.y)) {
    const NavAreaFilter filter(areaMask);
    const glm::vec3 want(target.x, s.destination.y, target.z);
    if (s.corridor.moveTargetPosition(&want.x, s.data->query(), &filter)) {
      const float* got = s.corridor.getTarget();
      if (std::abs(got[0] - target.x) < 0.02f && std::abs(got[2] - target.z) < 0.02f) {
        s.destination = glm::vec3(got[0], got[1], got[2]);
        s.requested = target;
        ++s.stamp;
        return true;
      }
    }
  }
  return PathTo(target);
}

bool NavMeshAgent::CalculatePath(const glm::vec3& target, NavMeshPath& path) const {
  path.ClearCorners();
  if (!isActiveAndEnabled() || !Validate()) return false;
  const float* p = s_->corridor.getPos();
  return NavSystem::Get().FindPath(*s_->data, s_->corridor.getFirstPoly(), glm::vec3(p[0], p[1], p[2]),
                                   target, areaMask, path);
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
  if (!isActiveAndEnabled() || !Validate()) return false;
  if (path.status_ == NavMeshPathStatus::PathInvalid || path.corners_.empty()) return false;
  // The path's corridor is reused when it was found on this very surface since its last change and runs
  // through the polygon the agent stands in; otherwise the agent finds its own way to the path's end.
  if (path.buildSerial_ == s_->serial && path.revision_ == s_->data->revision()) {
    const uint32_t here = s_->corridor.getFirstPoly();
    for (size_t i = 0; i < path.polys_.size(); ++i)
      if (path.polys_[i] == here) {
        Apply(path, static_cast<int>(i));
        return true;
      }
  }
  return PathTo(path.target_);
}

void NavMeshAgent::ResetPath() {
  s_->hasPath = false;
  s_->wantsPath = false;
  s_->status = NavMeshPathStatus::PathInvalid;
  if (s_->placed) {
    const float* p = s_->corridor.getPos();
    s_->corridor.reset(s_->corridor.getFirstPoly(), p);
  }
  ++s_->stamp;
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
  if (isActiveAndEnabled()) {
    NavSystem::Get().Refresh();
    s_->wantsPath = false;
    return Place(position);
  }
  NavSystem::Placement p;
  if (!NavSystem::Get().FindNearest(position, glm::vec3(NavSystem::kSnapRange), areaMask, p)) return false;
  transform().SetPosition(p.point);
  return true;
}

// ---------------------------------------------------------------- state

bool NavMeshAgent::hasPath() const {
  return isActiveAndEnabled() && Validate() && s_->hasPath;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
  return hasPath() ? s_->status : NavMeshPathStatus::PathInvalid;
}

bool NavMeshAgent::isOnNavMesh() const {
  return isActiveAndEnabled() && Validate();
}

glm::vec3 NavMeshAgent::velocity() const {
  return isActiveAndEnabled() ? s_->velocity : glm::vec3(0.0f);
}

glm::vec3 NavMeshAgent::destination() const {
  return s_->requested;
}

glm::vec3 NavMeshAgent::steeringTarget() const {
  return hasPath() ? s_->steering : transform().position();
}

float NavMeshAgent::remainingDistance() const {
  if (!hasPath()) return kInf;
  if (s_->remainingStamp == s_->stamp) return s_->remaining;
  constexpr int kMax = 64;
  float corners[kMax * 3];
  int count = 0;
  const dtPathCorridor& c = s_->corridor;
  s_->data->query()->findStraightPath(c.getPos(), c.getTarget(), c.getPath(), c.getPathCount(), corners,
                                      nullptr, nullptr, &count, kMax);
  float total = 0.0f;
  glm::vec3 last(c.getPos()[0], c.getPos()[1], c.getPos()[2]);
  for (int i = 0; i < count; ++i) {
    const glm::vec3 p(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    total += glm::length(p - last);
    last = p;
  }
  // A path with more corners than the buffer: the rest is at least the straight line to the end.
  total += glm::length(glm::vec3(c.getTarget()[0], c.getTarget()[1], c.getTarget()[2]) - last);
  s_->remaining = total;
  s_->remainingStamp = s_->stamp;
  return total;
}

// ---------------------------------------------------------------- the step

void NavMeshAgent::Step(float dt, const glm::vec3& separation) {
  if (!isActiveAndEnabled()) return;
  State& s = *s_;
  if (!Validate()) {
    if (!s.warned) {
      s.warned = true;
      Log::Warning("NavMeshAgent \"" + name() + "\" is not close enough to a navigation surface");
    }
    return;
  }
  NavSurfaceData& data = *s.data;
  dtNavMeshQuery* query = data.query();
  const NavAreaFilter filter(areaMask);
  dtPathCorridor& corridor = s.corridor;

  // Someone else moved the object: follow along the surface; a jump far off it counts as a warp.
  const glm::vec3 here = transform().position();
  if (glm::length(here - s.written) > 1e-4f) {
    corridor.movePosition(&here.x, query, &filter);
    const glm::vec3 got(corridor.getPos()[0], corridor.getPos()[1], corridor.getPos()[2]);
    if (glm::length(Flat(got - here)) > 1.0f) {
      const bool wanted = s.hasPath;
      const glm::vec3 dest = s.requested;
      if (!Place(here)) return;
      if (wanted) PathTo(dest);
    }
    ++s.stamp;
  }

  // Tiles rebuilt under the agent or its path (a carving obstacle came, went or moved).
  if (s.revision != data.revision()) {
    s.revision = data.revision();
    // A blocked way may have opened, or a lost path become possible again.
    bool repath = (s.hasPath && s.status != NavMeshPathStatus::PathComplete) || (!s.hasPath && s.wantsPath);
    if (!data.mesh()->isValidPolyRef(corridor.getFirstPoly())) {
      repath = s.hasPath;
      const float ext[3] = {radius * 2.0f + 0.5f, height, radius * 2.0f + 0.5f};
      dtPolyRef ref = 0;
      float nearest[3];
      query->findNearestPoly(corridor.getPos(), ext, &filter, &ref, nearest);
      if (!ref) {
        const bool wanted = s.hasPath || s.wantsPath;
        const glm::vec3 dest = s.requested;
        if (!Place(transform().position())) {
          s.placed = false;
          return;
        }
        if (wanted) PathTo(dest);
        repath = false;
      } else {
        corridor.reset(ref, nearest);  // the path is found again below
      }
    }
    if (repath || (s.hasPath && !corridor.isValid(corridor.getPathCount(), query, &filter))) {
      if (!PathTo(s.requested)) {
        ResetPath();
        s.wantsPath = true;  // try again when the surface changes next
      }
    }
    ++s.stamp;
  }

  const glm::vec3 pos(corridor.getPos()[0], corridor.getPos()[1], corridor.getPos()[2]);
  glm::vec3 desired(0.0f);
  bool arrived = false;
  float toCorner = 0.0f;
  bool lastLeg = false;
  if (s.hasPath) {
    float cv[4 * 3];
    unsigned char cf[4];
    dtPolyRef cr[4];
    const int n = corridor.findCorners(cv, cf, cr, 4, query, &filter);
    if (n == 0) {
      arrived = true;
      s.steering = pos;
    } else {
      s.steering = glm::vec3(cv[0], cv[1], cv[2]);
      float along = 0.0f;
      glm::vec3 prev = pos;
      for (int i = 0; i < n; ++i) {
        const glm::vec3 c(cv[i * 3], cv[i * 3 + 1], cv[i * 3 + 2]);
        along += glm::length(Flat(c - prev));
        prev = c;
      }
      const bool endVisible = (cf[n - 1] & DT_STRAIGHTPATH_END) != 0;
      const glm::vec3 dir = Flat(s.steering - pos);
      toCorner = glm::length(dir);
      lastLeg = endVisible && n == 1;
      float want = std::max(speed, 0.0f);
      // In a crowd heading for one point, those held off by the others count as arrived once close.
      const bool jostled = glm::length(separation) > 0.25f && along <= stoppingDistance + radius * 4.0f;
      if (endVisible && (along <= std::max(stoppingDistance, 1e-3f) || jostled)) {
        arrived = true;
      } else if (endVisible && autoBraking) {
        want = std::min(
            want, std::sqrt(2.0f * std::max(acceleration, 0.01f) * std::max(along - stoppingDistance, 0.0f)));
      }
      if (!arrived && !isStopped && toCorner > 1e-5f) desired = dir / toCorner * want;
    }
  }
  if (separationWeight > 0.0f) desired += separation * (separationWeight * std::max(speed, 1.0f));
  const float top = std::max(speed, 0.0f) * (1.0f + separationWeight);
  if (glm::length(desired) > top) desired = glm::normalize(desired) * top;

  glm::vec3 vel = Flat(s.velocity);
  if (arrived && glm::length(separation) < 1e-4f) {
    vel = glm::vec3(0.0f);  // at the destination: stand, do not coast past it
  } else {
    glm::vec3 dv = desired - vel;
    const float maxDv = std::max(acceleration, 0.0f) * dt;
    const float dvLen = glm::length(dv);
    if (dvLen > maxDv) dv *= maxDv / dvLen;
    vel += dv;
  }
  glm::vec3 step = vel * dt;
  if (lastLeg && glm::length(step) > toCorner) step = step * (toCorner / glm::length(step));

  glm::vec3 moved = pos;
  if (glm::length(step) > 1e-6f) {
    const glm::vec3 target = pos + step;
    corridor.movePosition(&target.x, query, &filter);
    moved = glm::vec3(corridor.getPos()[0], corridor.getPos()[1], corridor.getPos()[2]);
    ++s.stamp;
  }
  s.velocity = (moved - pos) / dt;
  transform().SetPosition(moved);
  s.written = moved;

  const glm::vec3 facing = Flat(s.velocity);
  if (updateRotation && glm::length(facing) > 0.05f) {
    const glm::quat want = Quat::LookRotation(glm::normalize(facing));
    transform().SetRotation(
        Quat::RotateTowards(transform().rotation(), want, std::max(angularSpeed, 0.0f) * dt));
  }
}

}  // namespace engine
