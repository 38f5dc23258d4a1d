/*
 * Gathers the floors and static boxes a surface covers and has a fresh NavSurfaceData built from
 * them. Each box is reduced to a prism: its outline in the ground plane and a height range. The
 * old mesh gives way to the result even when the build fails, and the navigation system is told
 * afterwards. Enabling only marks a build as pending; BuildNavMesh and RemoveData both clear that
 * mark.
 */
#include "engine/nav/NavMeshSurface.h"

#include <algorithm>
#include <limits>

#include "engine/log/Log.h"
#include "engine/nav/NavFloor.h"
#include "engine/nav/NavObstacleBox.h"
#include "engine/nav/NavSurfaceData.h"
#include "engine/nav/NavSystem.h"
#include "engine/kernel/Find.h"

namespace engine {

ENGINE_REGISTER(NavMeshSurface, Component, "NavMeshSurface")

void NavMeshSurface::Reflect(FieldsBuilder<NavMeshSurface>& b) {
  b.Field("agentRadius", &NavMeshSurface::agentRadius)
      .Field("agentHeight", &NavMeshSurface::agentHeight)
      .Field("agentClimb", &NavMeshSurface::agentClimb)
      .Field("agentSlope", &NavMeshSurface::agentSlope)
      .Field("voxelSize", &NavMeshSurface::voxelSize)
      .Field("tileSize", &NavMeshSurface::tileSize)
      .Field("maxObstacles", &NavMeshSurface::maxObstacles)
      .Field("collectObjects", &NavMeshSurface::collectObjects)
      .Field("buildOnEnable", &NavMeshSurface::buildOnEnable);
}

NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() = default;

namespace {

// The convex hull of points in the ground plane, counter-clockwise (monotone chain).
std::vector<glm::vec2> Hull(std::vector<glm::vec2> p) {
  std::sort(p.begin(), p.end(),
            [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Two points or fewer have no area; BuildTileLayers skips such footprints.
  if (p.size() < 3) return p;
  auto cross = [](const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::vector<glm::vec2> h(p.size() * 2);
  size_t k = 0;
  // The lower chain, from left to right. Popping on a cross product of 0 also drops duplicates and
  // points in line.
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // The upper chain runs back from the last point; t keeps its pops from eating into the finished
  // lower chain.
  for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
    h[k++] = p[i - 1];
  }
  // The upper chain ends on the starting point again, so the last entry is dropped.
  h.resize(k - 1);
  return h;
}

template <class T>
std::vector<T*> Collect(const NavMeshSurface& surface) {
  std::vector<T*> found = surface.collectObjects == NavCollectObjects::All
                              ? FindObjectsOfType<T>()
                              : surface.object().GetComponentsInChildren<T>();
  // The search may return components that are switched off or about to go; these must not shape
  // the mesh.
  std::erase_if(found, [](T* c) { return !c->enabled() || c->isDestroying(); });
  return found;
}

}  // namespace

bool NavMeshSurface::BuildNavMesh() {
  // Cleared before the work, so a failed build does not stay pending.
  buildPending_ = false;
  NavBuildSettings settings;
  settings.agentRadius = agentRadius;
  settings.agentHeight = agentHeight;
  settings.agentClimb = agentClimb;
  settings.agentSlope = agentSlope;
  settings.cellSize = voxelSize;
  settings.tileSize = tileSize;
  settings.maxObstacles = maxObstacles;

  std::vector<NavFloorQuad> floors;
  for (NavFloor* f : Collect<NavFloor>(*this)) {
    auto c = f->TopCorners();
    floors.push_back(NavFloorQuad{{c[0], c[1], c[2], c[3]}});
  }
  std::vector<NavObstaclePrism> obstacles;
  for (NavObstacleBox* o : Collect<NavObstacleBox>(*this)) {
    if (o->carving) continue;  // cut at run time instead
    NavObstaclePrism prism;
    std::vector<glm::vec2> points;
    prism.minY = std::numeric_limits<float>::max();
    prism.maxY = std::numeric_limits<float>::lowest();
    for (const glm::vec3& c : o->Corners()) {
      points.emplace_back(c.x, c.z);
      prism.minY = std::min(prism.minY, c.y);
      prism.maxY = std::max(prism.maxY, c.y);
    }
    // Floor too close below the box for an agent to stand under it is blocked as well.
    prism.minY -= std::max(agentHeight, 0.0f);
    // An unrotated box's eight corners fall on four ground points, each twice; the hull leaves
    // four. A turned or tilted box gets the outline of its shadow.
    prism.footprint = Hull(std::move(points));
    obstacles.push_back(std::move(prism));
  }

  auto data = std::make_unique<NavSurfaceData>();
  std::string error;
  const bool ok = data->Build(settings, floors, obstacles, error);
  data_.reset();
  if (!ok) {
    Log::Warning("NavMeshSurface \"" + name() + "\": no navigation mesh built: " + error);
  } else {
    data_ = std::move(data);
  }
  // Called only once data_ holds its final state, which is null after a failure.
  if (World::Exists()) NavSystem::Get().SurfaceChanged(*this);
  return ok;
}

void NavMeshSurface::RemoveData() {
  buildPending_ = false;
  data_.reset();
  if (World::Exists()) NavSystem::Get().SurfaceChanged(*this);
}

void NavMeshSurface::OnEnable() {
  // A surface that still has its mesh is not built again on enabling.
  if (!data_ && buildOnEnable) buildPending_ = true;
  NavSystem::Get().AddSurface(*this);
}

}  // namespace engine
