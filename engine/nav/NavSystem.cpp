/*
 * Once per animation step, brings the navigation surfaces up to date, works out a separation push
 * per agent and then steps the agents with it. Refresh is the shared gate: it builds pending
 * surfaces, carves again where a carver's shape has changed, and lets each surface rebuild its
 * touched tiles. SamplePosition and CalculatePath go through it first, while FindNearest and
 * FindPath take the data as it stands. Carved obstacles are remembered by data serial and
 * reference, so a reference into replaced data finds no match instead of hitting the wrong mesh.
 */
#include "engine/nav/NavSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSurfaceData.h"
#include "engine/kernel/Time.h"

namespace engine {

namespace {

constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 64;

// The caller passes the shape last carved, not the one last seen, so slow drift adds up until it
// passes the threshold.
bool Moved(const NavCarveShape& a, const NavCarveShape& b, float threshold) {
  if (a.box != b.box) return true;
  if (glm::length(a.center - b.center) > threshold) return true;
  if (a.box) {
    if (glm::length(a.halfExtents - b.halfExtents) > threshold) return true;
    // Yaw is compared around the circle: 359 against 1 degree differs by 358, which the min turns
    // into 2, under the fixed limit of 5 degrees.
    float turn = std::fmod(std::abs(a.yawRadians - b.yawRadians), 6.2831853f);
    turn = std::min(turn, 6.2831853f - turn);
    return turn > 5.0f * 0.017453293f;
  }
  return std::abs(a.radius - b.radius) > threshold || std::abs(a.height - b.height) > threshold;
}

}  // namespace

NavSystem::NavSystem() = default;
NavSystem::~NavSystem() = default;

// ---------------------------------------------------------------- registration

void NavSystem::AddSurface(NavMeshSurface& surface) {
  for (auto& s : surfaces_)
    if (s.get() == &surface) return;
  surfaces_.emplace_back(&surface);
}

// Brings carving to data that was just built, or forgets references into data that was dropped.
// Only carvers already applied are carved here, and only into this surface, because their
// obstacles in other surfaces still stand.
void NavSystem::SurfaceChanged(NavMeshSurface& surface) {
  AddSurface(surface);
  NavSurfaceData* data = surface.data();
  for (auto& c : carvers_) {
    std::erase_if(c.refs, [this](const auto& r) { return DataBySerial(r.first) == nullptr; });
    if (c.applied && data) Carve(c, data);
  }
  if (data) data->Update();
}

void NavSystem::AddAgent(NavMeshAgent& agent) {
  for (auto& a : agents_)
    if (a.get() == &agent) return;
  agents_.emplace_back(&agent);
}

void NavSystem::RemoveAgent(NavMeshAgent& agent) {
  std::erase_if(agents_, [&](const Ref<NavMeshAgent>& a) { return a.get() == &agent || !a; });
}

void NavSystem::AddCarver(Component& owner, NavCarver& carver) {
  for (auto& c : carvers_)
    if (c.owner.get() == &owner) return;
  // The entry starts as not applied, so the next Refresh does the carving.
  CarverEntry entry;
  entry.owner = Ref<Component>(&owner);
  entry.carver = &carver;
  carvers_.push_back(std::move(entry));
}

void NavSystem::RemoveCarver(Component& owner) {
  for (auto it = carvers_.begin(); it != carvers_.end(); ++it)
    if (it->owner.get() == &owner) {
      // The entry holds the references needed to lift its obstacles, so this must come before the
      // erase.
      Uncarve(*it);
      carvers_.erase(it);
      return;
    }
}

NavSurfaceData* NavSystem::DataBySerial(uint64_t serial) const {
  for (auto& s : surfaces_)
    if (NavMeshSurface* surface = s.get(); surface && surface->data() && surface->data()->serial() == serial)
      return surface->data();
  return nullptr;
}

// Only queues the removals; the tiles change at the data's next Update.
void NavSystem::Uncarve(CarverEntry& entry) {
  for (auto& [serial, ref] : entry.refs)
    if (NavSurfaceData* d = DataBySerial(serial)) d->RemoveCarve(ref);
  entry.refs.clear();
  entry.applied = false;
}

void NavSystem::Carve(CarverEntry& entry, NavSurfaceData* only) {
  // Set even if a surface turns out to have no room, so the warning below is not repeated by every
  // Refresh while the carver stays still.
  entry.applied = true;
  for (auto& s : surfaces_) {
    NavMeshSurface* surface = s.get();
    NavSurfaceData* d = surface ? surface->data() : nullptr;
    if (!d || (only && d != only)) continue;
    dtObstacleRef ref = 0;
    if (d->AddCarve(entry.shape, ref))
      entry.refs.emplace_back(d->serial(), ref);
    else
      Log::Warning("NavMeshSurface \"" + surface->name() + "\": no room for another carving obstacle (\"" +
                   entry.owner->name() + "\"); raise maxObstacles");
  }
}

// ---------------------------------------------------------------- keeping surfaces current

void NavSystem::Refresh() {
  std::erase_if(surfaces_, [](const Ref<NavMeshSurface>& s) { return !s; });
  // Goes by index and reads the size anew each pass, so a surface appended during a build does not
  // upset the loop.
  for (size_t i = 0; i < surfaces_.size(); ++i)
    if (NavMeshSurface* s = surfaces_[i].get(); s && s->buildPending() && s->isActiveAndEnabled())
      s->BuildNavMesh();

  for (size_t i = 0; i < carvers_.size();) {
    CarverEntry& c = carvers_[i];
    Component* owner = c.owner.get();
    if (!owner) {  // torn down without its disable step
      Uncarve(c);
      // The next entry moves into slot i, so i is not advanced.
      carvers_.erase(carvers_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    NavCarveShape shape;
    // The carver is a raw pointer, so it is asked for its shape only after the owner's handle has
    // resolved.
    const bool wanted = owner->isActiveAndEnabled() && c.carver->CurrentCarve(shape);
    if (!wanted) {
      if (c.applied) Uncarve(c);
    } else if (!c.applied || Moved(shape, c.shape, std::max(c.carver->CarveMoveThreshold(), 0.0f))) {
      // The old references must be handed back before Carve appends new ones to the same list.
      // This also does no harm on a first carve, when the list is empty.
      Uncarve(c);
      c.shape = shape;
      Carve(c);
    }
    ++i;
  }
  // Runs after all carvers have queued their changes, so one pass covers an obstacle's removal and
  // its new place together.
  for (auto& s : surfaces_)
    if (NavSurfaceData* d = s ? s->data() : nullptr) d->Update();
}

// ---------------------------------------------------------------- the frame

void NavSystem::OnAnimation() {
  Refresh();
  // ComputeSeparation follows each handle without a null check, so dead ones have to go first.
  std::erase_if(agents_, [](const Ref<NavMeshAgent>& a) { return !a; });
  const float dt = Time::deltaTime();
  // Refresh has already run, so carving stays current even while game time stands still.
  if (dt <= 0.0f || agents_.empty()) return;
  ComputeSeparation();
  for (size_t i = 0; i < agents_.size(); ++i)
    if (NavMeshAgent* a = agents_[i].get()) a->Step(dt, separation_[i]);
}

// Pushes between overlapping agents, from the positions at the start of the step, so the result does not
// depend on the order agents move in. As in crowd steering, an agent looks at a bounded number of agents
// around it and is pushed by the nearest few of those only, so a pile-up costs no more than a crowd.
void NavSystem::ComputeSeparation() {
  constexpr int kMaxCandidates = 32;
  constexpr int kMaxNeighbours = 6;
  const size_t n = agents_.size();
  // Agents without separation weight or off the mesh do not enter the grid: they keep this zero
  // and push nobody.
  separation_.assign(n, glm::vec3(0.0f));
  samples_.resize(n);
  // The floor keeps the cell width at 0.2 or more, so the division below never meets zero.
  float maxRadius = 0.1f;
  for (size_t i = 0; i < n; ++i) {
    NavMeshAgent* a = agents_[i].get();
    samples_[i] = Sample{a->transform().position(), a->radius, a->height, 0};
    maxRadius = std::max(maxRadius, a->radius);
  }
  // A grid of cells as wide as the widest reach, sorted by column then row: the three cells of a column
  // next to an agent are one run of the sorted list.
  const float cell = 2.0f * maxRadius;
  // Floor, unlike truncation, keeps cells equally wide across zero: with a width of 1, -0.3 falls
  // in cell -1 and 0.3 in cell 0. The clamp keeps the key below within 64 bits.
  auto cellOf = [cell](float v) {
    return static_cast<int64_t>(std::clamp(std::floor(v / cell), -1e9f, 1e9f));
  };
  // Rows stay within a billion either way, less than half of 2^32, so columns cannot overlap even
  // with negative rows: column 2, row -1 gives 8589934591, just under column 2, row 0.
  auto key = [](int64_t column, int64_t row) { return column * (int64_t{1} << 32) + row; };
  grid_.clear();
  for (size_t i = 0; i < n; ++i)
    if (agents_[i]->separationWeight > 0.0f && agents_[i]->isOnNavMesh()) {
      samples_[i].cell = key(cellOf(samples_[i].pos.x), cellOf(samples_[i].pos.z));
      grid_.push_back({samples_[i].cell, static_cast<int>(i)});
    }
  if (grid_.size() < 2) return;
  std::sort(grid_.begin(), grid_.end(), [](const GridEntry& a, const GridEntry& b) {
    return a.cell < b.cell || (a.cell == b.cell && a.index < b.index);
  });

  struct Neighbour {
    float dist;
    size_t index;
    glm::vec3 away;
  };
  for (const GridEntry& self : grid_) {
    const size_t i = static_cast<size_t>(self.index);
    const Sample& a = samples_[i];
    Neighbour nearest[kMaxNeighbours];
    // The limit on agents looked at spans all three columns and counts those later turned down for
    // height or distance.
    int kept = 0, looked = 0;
    // The agent's own column first, then the ones either side.
    for (const int64_t dx : {0, -1, 1}) {
      // For an agent in column 2, row 5, a dx of -1 gives the run from column 1, row 4 to column
      // 1, row 6.
      const int64_t first = self.cell + dx * (int64_t{1} << 32) - 1, last = first + 2;
      auto it = std::lower_bound(grid_.begin(), grid_.end(), first,
                                 [](const GridEntry& e, int64_t k) { return e.cell < k; });
      for (; it != grid_.end() && it->cell <= last && looked < kMaxCandidates; ++it) {
        const size_t j = static_cast<size_t>(it->index);
        if (j == i) continue;
        ++looked;
        const Sample& b = samples_[j];
        const glm::vec3 d = a.pos - b.pos;
        // Keeps agents on different floors from pushing each other: with heights 2 and 1.5, a
        // vertical gap of 2.5 is ignored.
        if (std::abs(d.y) > std::max(a.height, b.height)) continue;
        const float reach = a.radius + b.radius;
        const float dist2 = d.x * d.x + d.z * d.z;
        if (dist2 >= reach * reach || reach <= 0.0f) continue;
        const float dist = std::sqrt(dist2);
        glm::vec3 dir;
        if (dist > 1e-4f) {
          dir = glm::vec3(d.x / dist, 0.0f, d.z / dist);
        } else {  // exactly stacked: split them along a direction fixed by their order
          const float angle = static_cast<float>((i * 7 + j * 3) % 16) * 0.3926991f;
          dir = glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * (i < j ? 1.0f : -1.0f);
        }
        // Kept nearest first (ties by index, for the same result every run); the farthest falls out.
        const Neighbour candidate{dist, j, dir * (1.0f - dist / reach)};
        // With the list full, the search starts one past the last slot. A candidate no nearer than
        // the last entry stays there and is dropped; otherwise the last entry is overwritten.
        int at = kept < kMaxNeighbours ? kept++ : kMaxNeighbours;
        while (at > 0 &&
               (candidate.dist < nearest[at - 1].dist ||
                (candidate.dist == nearest[at - 1].dist && candidate.index < nearest[at - 1].index))) {
          if (at < kMaxNeighbours) nearest[at] = nearest[at - 1];
          --at;
        }
        if (at < kMaxNeighbours) nearest[at] = candidate;
      }
    }
    glm::vec3 push(0.0f);
    for (int k = 0; k < kept; ++k) push += nearest[k].away;
    // Opposing pushes cancel, and the sum is capped at length 1: two of 0.75 the same way give 1,
    // while a lone 0.3 stays 0.3.
    const float len = glm::length(push);
    separation_[i] = len > 1.0f ? push / len : push;
  }
}

// ---------------------------------------------------------------- queries

bool NavSystem::FindNearest(const glm::vec3& point, const glm::vec3& halfExtents, int areaMask,
                            Placement& out) {
  if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return false;
  bool found = false;
  const NavAreaFilter filter(areaMask);
  const float ext[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
  for (auto& s : surfaces_) {
    NavMeshSurface* surface = s.get();
    if (!surface || !surface->isActiveAndEnabled() || !surface->data()) continue;
    NavSurfaceData* d = surface->data();
    dtPolyRef ref = 0;
    float nearest[3];
    d->query()->findNearestPoly(&point.x, ext, &filter, &ref, nearest);
    // Without a polygon in the box the nearest point is not filled in, so it must not be read.
    if (!ref) continue;
    const glm::vec3 p(nearest[0], nearest[1], nearest[2]);
    const float dist = glm::length(p - point);
    // On equal distance the surface registered earlier wins.
    if (!found || dist < out.distance) {
      out = Placement{surface, d, ref, p, dist};
      found = true;
    }
  }
  return found;
}

bool NavSystem::FindPath(NavSurfaceData& data, uint32_t startPoly, const glm::vec3& start,
                         const glm::vec3& end, int areaMask, NavMeshPath& path) {
  path.ClearCorners();
  if (!std::isfinite(end.x) || !std::isfinite(end.y) || !std::isfinite(end.z)) return false;
  dtNavMeshQuery* q = data.query();
  const NavAreaFilter filter(areaMask);
  const float ext[3] = {kSnapRange, kSnapRange, kSnapRange};
  dtPolyRef endRef = 0;
  float endPoint[3];
  q->findNearestPoly(&end.x, ext, &filter, &endRef, endPoint);
  // The start polygon may come from before a tile rebuild; the mesh rejects such stale references.
  if (!endRef || !data.mesh()->isValidPolyRef(startPoly)) return false;

  dtPolyRef polys[kMaxPathPolys];
  int count = 0;
  const dtStatus status =
      q->findPath(startPoly, endRef, &start.x, endPoint, &filter, polys, &count, kMaxPathPolys);
  if (dtStatusFailed(status) || count == 0) return false;
  glm::vec3 target(endPoint[0], endPoint[1], endPoint[2]);
  // Detour returns a corridor towards the nearest polygon it reached when the end is cut off, and
  // a shortened one when the buffer fills. Either way the last polygon is not the end's, and the
  // target moves onto that last polygon.
  const bool complete = polys[count - 1] == endRef;
  if (!complete) q->closestPointOnPoly(polys[count - 1], endPoint, &target.x, nullptr);

  float corners[kMaxCorners * 3];
  int cornerCount = 0;
  q->findStraightPath(&start.x, &target.x, polys, count, corners, nullptr, nullptr, &cornerCount,
                      kMaxCorners);
  path.corners_.reserve(static_cast<size_t>(cornerCount) + 1);
  for (int i = 0; i < cornerCount; ++i)
    path.corners_.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
  // Covers a corner list that is empty or was cut at its limit, so a filled path ends at the
  // target.
  if (path.corners_.empty() || glm::length(path.corners_.back() - target) > 1e-3f)
    path.corners_.push_back(target);
  path.polys_.assign(polys, polys + count);
  path.status_ = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
  path.buildSerial_ = data.serial();
  path.revision_ = data.revision();
  path.target_ = target;
  path.requested_ = end;
  return true;
}

bool NavSystem::SamplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance, int areaMask) {
  hit = NavMeshHit{};
  // Written as a negation so that NaN is refused along with negative distances.
  if (!(maxDistance >= 0.0f)) return false;
  Refresh();
  Placement p;
  const float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
  // The search box reaches beyond the distance at its corners: with a maxDistance of 2, a point 2
  // off on each axis is 3.46 away and is refused here.
  if (!FindNearest(point, glm::vec3(reach), areaMask, p) || p.distance > reach) return false;
  hit.position = p.point;
  hit.distance = p.distance;
  hit.mask = 1;  // the one area surfaces are built with
  hit.hit = true;
  return true;
}

bool NavSystem::CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshPath& path) {
  path.ClearCorners();
  Refresh();
  Placement p;
  if (!FindNearest(from, glm::vec3(kSnapRange), areaMask, p)) return false;
  // The end is looked for only on the surface the start was taken onto, so a path does not cross
  // between surfaces.
  return FindPath(*p.data, p.poly, p.point, to, areaMask, path);
}

}  // namespace engine
