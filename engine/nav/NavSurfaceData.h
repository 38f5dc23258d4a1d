#pragma once
// The built data of one navigation surface: a tiled mesh kept in a tile cache, so that carving obstacles
// only rebuild the tiles they touch. Internal to engine/nav: this is the one header that speaks Recast and
// Detour types, and only engine sources include it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/nav/NavCarver.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>

namespace engine {

struct NavBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;
  float agentSlope = 45.0f;  // degrees
  float cellSize = 0.0f;     // 0: a third of the radius
  int tileSize = 64;         // cells along a tile side
  int maxObstacles = 256;
};

// A walkable face: four corners in world space, in order around the face.
struct NavFloorQuad {
  glm::vec3 corners[4];
};

// A static obstacle: a convex footprint in the ground plane and the heights it spans.
struct NavObstaclePrism {
  std::vector<glm::vec2> footprint;  // x, z, counter-clockwise
  float minY = 0.0f;
  float maxY = 0.0f;
};

class NavSurfaceData {
 public:
  NavSurfaceData();
  ~NavSurfaceData();
  NavSurfaceData(const NavSurfaceData&) = delete;
  NavSurfaceData& operator=(const NavSurfaceData&) = delete;

  // Builds every tile over the floors' bounds. False (with a reason) when nothing could be built.
  bool Build(const NavBuildSettings& settings, const std::vector<NavFloorQuad>& floors,
             const std::vector<NavObstaclePrism>& obstacles, std::string& error);

  // Carving: queued here, applied by Update.
  bool AddCarve(const NavCarveShape& shape, dtObstacleRef& ref);
  void RemoveCarve(dtObstacleRef ref);
  // Rebuilds the tiles touched by queued carving changes; true when any tile changed.
  bool Update();

  dtNavMesh* mesh() const { return mesh_; }
  dtNavMeshQuery* query() const { return query_; }
  const NavBuildSettings& settings() const { return settings_; }
  // Unique per built data (a rebuild makes new data); 0 is never used.
  uint64_t serial() const { return serial_; }
  // Grows each time tiles are rebuilt: polygon references of an older revision may be stale.
  uint64_t revision() const { return revision_; }
  glm::vec3 boundsMin() const { return bmin_; }
  glm::vec3 boundsMax() const { return bmax_; }
  int tileCount() const;

 private:
  struct Helpers;
  bool BuildTileLayers(int tx, int ty, const std::vector<NavFloorQuad>& floors,
                       const std::vector<NavObstaclePrism>& obstacles);

  NavBuildSettings settings_;
  float cs_ = 0.1f, ch_ = 0.05f;
  glm::vec3 bmin_{0.0f}, bmax_{0.0f};
  int tilesX_ = 0, tilesZ_ = 0;
  uint64_t serial_ = 0;
  uint64_t revision_ = 0;
  bool pending_ = false;
  std::unique_ptr<Helpers> helpers_;
  dtTileCache* cache_ = nullptr;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
};

// The query filter for an area mask: bit i lets polygons of area i through (-1: every area).
class NavAreaFilter : public dtQueryFilter {
 public:
  explicit NavAreaFilter(int areaMask) { setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff)); }
};

}  // namespace engine
