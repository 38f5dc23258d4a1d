#pragma once
// A navigation surface: built at run time from the walkable floors (NavFloor) below its object, minus
// the static obstacles (NavObstacleBox without carving), for one agent size. Several surfaces may exist;
// agents and queries use those that are active and enabled. The build runs by itself the first time the
// surface is enabled (at the next navigation update or query), and again on BuildNavMesh.
#include <cstdint>
#include <memory>

#include "engine/object/Component.h"

namespace engine {

class NavSurfaceData;

enum class NavCollectObjects { Children, All };

class NavMeshSurface : public Component {
  ENGINE_TYPE(NavMeshSurface)
 public:
  NavMeshSurface();
  ~NavMeshSurface() override;

  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;   // the highest step walked up
  float agentSlope = 45.0f;  // the steepest slope walked, degrees
  float voxelSize = 0.0f;    // 0: a third of the agent radius
  int tileSize = 64;         // voxels along a tile's side
  int maxObstacles = 256;    // carving shapes the surface can hold at once
  NavCollectObjects collectObjects = NavCollectObjects::Children;
  bool buildOnEnable = true;

  // Builds (or rebuilds) now from the current floors and static obstacles. False, with a logged reason,
  // when nothing walkable was found; the previous mesh is then dropped.
  bool BuildNavMesh();
  // Drops the built mesh.
  void RemoveData();
  bool hasData() const { return data_ != nullptr; }

  // Internal to engine/nav.
  NavSurfaceData* data() const { return data_.get(); }
  bool buildPending() const { return buildPending_; }

  void OnEnable() override;

  static void Reflect(FieldsBuilder<NavMeshSurface>& b);

 private:
  std::unique_ptr<NavSurfaceData> data_;
  bool buildPending_ = false;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::NavCollectObjects, {"Children", engine::NavCollectObjects::Children},
                  {"All", engine::NavCollectObjects::All})
