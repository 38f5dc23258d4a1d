#pragma once
// The navigation service of a world: it knows the surfaces, the carving obstacles and the agents, keeps
// the surfaces' carving current and moves the agents in the frame's animation phase, on scaled time.
// Game code uses NavMesh, NavMeshAgent and the components; this is the engine side they share.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/nav/NavCarver.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/object/Handle.h"
#include "engine/kernel/World.h"

namespace engine {

class NavMeshAgent;
class NavMeshSurface;
class NavSurfaceData;

class NavSystem final : public WorldSystem {
 public:
  // How far from a surface a point may be and still be taken onto it: an agent placed or re-enabled, a
  // destination, the ends of a path query.
  static constexpr float kSnapRange = 5.0f;

  static NavSystem& Get() { return World::Current().GetSystem<NavSystem>(); }

  NavSystem();
  ~NavSystem() override;

  void OnAnimation() override;

  // ---- registration (the components call these) ----
  void AddSurface(NavMeshSurface& surface);
  void SurfaceChanged(NavMeshSurface& surface);  // built anew or dropped
  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);
  void AddCarver(Component& owner, NavCarver& carver);
  void RemoveCarver(Component& owner);

  // Builds surfaces waiting for their first build and applies carving changes. The frame's update and
  // every query call it, so a door closed this frame is already closed for a query made after it.
  void Refresh();

  // ---- queries ----
  bool SamplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance, int areaMask);
  bool CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshPath& path);

  // The walkable point nearest `point` over the active surfaces, within the box of `halfExtents`.
  struct Placement {
    NavMeshSurface* surface = nullptr;
    NavSurfaceData* data = nullptr;
    uint32_t poly = 0;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
  };
  bool FindNearest(const glm::vec3& point, const glm::vec3& halfExtents, int areaMask, Placement& out);
  // A path on one surface from a position inside `startPoly`; the end is taken onto the surface within
  // kSnapRange. False (and an invalid path) when the end is not near the surface.
  bool FindPath(NavSurfaceData& data, uint32_t startPoly, const glm::vec3& start, const glm::vec3& end,
                int areaMask, NavMeshPath& path);

  int agentCount() const { return static_cast<int>(agents_.size()); }
  // A path for searches whose result is copied out at once (an agent's own repaths), reused so that
  // they cost no allocation once warm.
  NavMeshPath& scratchPath() { return scratchPath_; }

 private:
  struct CarverEntry {
    Ref<Component> owner;
    NavCarver* carver = nullptr;
    bool applied = false;
    NavCarveShape shape;
    std::vector<std::pair<uint64_t, uint32_t>> refs;  // (surface data serial, obstacle reference)
  };
  void Uncarve(CarverEntry& entry);
  void Carve(CarverEntry& entry, NavSurfaceData* only = nullptr);
  NavSurfaceData* DataBySerial(uint64_t serial) const;
  void ComputeSeparation();

  std::vector<Ref<NavMeshSurface>> surfaces_;
  std::vector<Ref<NavMeshAgent>> agents_;
  std::vector<CarverEntry> carvers_;
  std::vector<glm::vec3> separation_;
  // What separation needs of each agent, read once per step.
  struct Sample {
    glm::vec3 pos;
    float radius, height;
    int64_t cell;
  };
  std::vector<Sample> samples_;
  struct GridEntry {
    int64_t cell;
    int index;
  };
  std::vector<GridEntry> grid_;
  NavMeshPath scratchPath_;
};

}  // namespace engine
