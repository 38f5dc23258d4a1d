/*
 * Builds one surface's Detour mesh from floors and obstacles, and cuts shapes out of it
 * afterwards. Build lays a grid of tiles over the floors, has Recast turn each tile into layers
 * held in a tile cache, and makes the mesh tiles from those layers. AddCarve and RemoveCarve only
 * queue requests with the cache and set pending_; Update works them into the mesh and raises
 * revision_. The serial tells one build from another and the revision tells its states apart, so a
 * stored polygon corridor can be recognised as out of date.
 */
#include "engine/nav/NavSurfaceData.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

namespace engine {

static_assert(sizeof(dtPolyRef) == sizeof(uint32_t), "paths store 32-bit polygon references");

namespace {

// Starts at 1, so the serial 0 of a cleared path matches no build.
std::atomic<uint64_t> gNextSerial{1};

// Layers are small and rebuilt often; compressing them would only cost time.
struct PassThroughCompressor final : dtTileCacheCompressor {
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressed, int* compressedSize) override {
    if (bufferSize > maxCompressed) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
  }
};

// Recast marks walkable cells with its own area id; polygons carry area 0 ("walkable") and the flag bit
// of that area, which is what area masks test.
struct AreaFlags final : dtTileCacheMeshProcess {
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
    for (int i = 0; i < params->polyCount; ++i) {
      // Must come before the flag is worked out, so that walkable ground gets bit 0. The mask with
      // 15 keeps the shift within the 16-bit flags.
      if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = 0;
      polyFlags[i] = static_cast<unsigned short>(1u << (polyAreas[i] & 15));
    }
  }
};

// The smallest power of two not below v: 5 gives 8, and 0 or 1 gives 1. The loop needs v to be at
// most 2^31; Build passes at most 4096 * 4 = 16384.
unsigned NextPow2(unsigned v) {
  unsigned p = 1;
  while (p < v) p <<= 1;
  return p;
}

// The logarithm rounded down: 8 gives 3, 9 gives 3 as well, and 0 gives 0.
unsigned Log2(unsigned v) {
  unsigned r = 0;
  while ((1u << (r + 1)) <= v) ++r;
  return r;
}

}  // namespace

// The tile cache keeps pointers to the allocator, the compressor and the mesh process, so this
// must outlive it. The destructor frees the cache in its body, before the members go.
struct NavSurfaceData::Helpers {
  PassThroughCompressor compressor;
  AreaFlags meshProcess;
  dtTileCacheAlloc alloc;
  // False turns off Recast's logging and timers.
  rcContext context{false};
  rcConfig config{};
};

NavSurfaceData::NavSurfaceData() : serial_(gNextSerial++), helpers_(std::make_unique<Helpers>()) {}

// The query refers to the mesh and so goes before it. The free functions accept null, which covers
// a build that stopped half way.
NavSurfaceData::~NavSurfaceData() {
  dtFreeNavMeshQuery(query_);
  dtFreeTileCache(cache_);
  dtFreeNavMesh(mesh_);
}

int NavSurfaceData::tileCount() const {
  return tilesX_ * tilesZ_;
}

// Call it once per object, as cache_, mesh_ and query_ are allocated without freeing earlier ones.
// On failure it sets the error and may leave some of them set up; the caller then discards the
// object.
bool NavSurfaceData::Build(const NavBuildSettings& settings, const std::vector<NavFloorQuad>& floors,
                           const std::vector<NavObstaclePrism>& obstacles, std::string& error) {
  settings_ = settings;
  settings_.agentRadius = std::max(settings_.agentRadius, 0.0f);
  settings_.agentHeight = std::max(settings_.agentHeight, 0.05f);
  settings_.agentClimb = std::max(settings_.agentClimb, 0.0f);
  settings_.agentSlope = std::clamp(settings_.agentSlope, 0.0f, 89.0f);
  settings_.tileSize = std::clamp(settings_.tileSize, 16, 128);
  settings_.maxObstacles = std::clamp(settings_.maxObstacles, 1, 4096);
  // Without a given cell size, an agent radius of 0.5 gives cells of about 0.167 m, and a radius
  // of 0.1 gives the minimum of 0.05 m.
  cs_ = settings_.cellSize > 0 ? settings_.cellSize : std::max(settings_.agentRadius / 3.0f, 0.05f);
  // Flat floors end up at most one cell height above their true height; keep that small.
  ch_ = std::min(cs_ * 0.5f, 0.05f);

  if (floors.empty()) {
    error = "no walkable floor";
    return false;
  }
  bmin_ = glm::vec3(std::numeric_limits<float>::max());
  bmax_ = glm::vec3(std::numeric_limits<float>::lowest());
  for (const auto& f : floors)
    for (const auto& c : f.corners) {
      // Checked before the bounds are taken, since they decide the tile counts and a NaN or
      // infinity has no valid conversion to int.
      if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z)) {
        error = "a floor has a corner that is not a finite number";
        return false;
      }
      bmin_ = glm::min(bmin_, c);
      bmax_ = glm::max(bmax_, c);
    }
  // A single flat floor has no vertical extent of its own; this margin gives the volume some.
  bmin_.y -= settings_.agentClimb + ch_;
  bmax_.y += settings_.agentHeight;
  const float tileWorld = static_cast<float>(settings_.tileSize) * cs_;
  // With 64 cells of 0.15 m a tile is 9.6 m wide, so 25 m of floor needs ceil(2.6) = 3 tiles. A
  // floor without width still gets one.
  tilesX_ = std::max(1, static_cast<int>(std::ceil((bmax_.x - bmin_.x) / tileWorld)));
  tilesZ_ = std::max(1, static_cast<int>(std::ceil((bmax_.z - bmin_.z) / tileWorld)));
  // Multiplied in 64 bits, so that huge counts cannot overflow and slip under the limit.
  if (static_cast<int64_t>(tilesX_) * tilesZ_ > 4096) {
    error = "the floors span too many tiles (" + std::to_string(tilesX_) + " x " + std::to_string(tilesZ_) +
            "); raise the cell size or the tile size";
    return false;
  }

  auto& cfg = helpers_->config;
  cfg = rcConfig{};
  cfg.cs = cs_;
  cfg.ch = ch_;
  cfg.walkableSlopeAngle = settings_.agentSlope;
  // Height and radius are rounded up and the climb down, so the mesh never promises more room than
  // there is. With ch_ at 0.05, a height of 1.98 gives 40 cells and a climb of 0.42 gives 8.
  cfg.walkableHeight = static_cast<int>(std::ceil(settings_.agentHeight / ch_));
  cfg.walkableClimb = static_cast<int>(std::floor(settings_.agentClimb / ch_));
  cfg.walkableRadius = static_cast<int>(std::ceil(settings_.agentRadius / cs_));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cs_);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = settings_.tileSize;
  // The border lets filtering and erosion see the geometry beyond the tile's edge, so neighbouring
  // tiles agree there. A radius of 3 cells gives a border of 6, and 64 + 12 = 76 cells across.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  // For the largest tile, 128 cells, this allows a border of 63 cells and therefore a radius of
  // 60.
  if (cfg.width > 255) {
    error = "tile too large for the agent radius";
    return false;
  }

  // An average, not a limit per tile: all tiles draw on one pool of slots, and addTile fails once
  // it is used up.
  constexpr int kLayersPerTile = 4;
  dtTileCacheParams tcp{};
  tcp.orig[0] = bmin_.x, tcp.orig[1] = bmin_.y, tcp.orig[2] = bmin_.z;
  tcp.cs = cs_;
  tcp.ch = ch_;
  tcp.width = settings_.tileSize;
  tcp.height = settings_.tileSize;
  // The cache takes these three in world units, unlike the cell counts in rcConfig.
  tcp.walkableHeight = settings_.agentHeight;
  tcp.walkableRadius = settings_.agentRadius;
  tcp.walkableClimb = settings_.agentClimb;
  tcp.maxSimplificationError = cfg.maxSimplificationError;
  tcp.maxTiles = tilesX_ * tilesZ_ * kLayersPerTile;
  tcp.maxObstacles = settings_.maxObstacles;

  cache_ = dtAllocTileCache();
  if (!cache_ ||
      dtStatusFailed(cache_->init(&tcp, &helpers_->alloc, &helpers_->compressor, &helpers_->meshProcess))) {
    error = "could not set up the tile cache";
    return false;
  }

  // A 32-bit Detour reference needs at least 10 bits of salt, which leaves 22 for tile and
  // polygon. A grid of 3 x 3 tiles has 36 slots, rounded up to 64: 6 tile bits and 16 polygon
  // bits. At the limit of 4096 tiles, 14 bits go to tiles and 8 remain, or 256 polygons per tile.
  const unsigned maxTiles = NextPow2(static_cast<unsigned>(tilesX_ * tilesZ_ * kLayersPerTile));
  const unsigned tileBits = std::min(Log2(maxTiles), 14u);
  const unsigned polyBits = 22 - tileBits;
  dtNavMeshParams nmp{};
  nmp.orig[0] = bmin_.x, nmp.orig[1] = bmin_.y, nmp.orig[2] = bmin_.z;
  nmp.tileWidth = tileWorld;
  nmp.tileHeight = tileWorld;
  nmp.maxTiles = static_cast<int>(1u << tileBits);
  nmp.maxPolys = static_cast<int>(1u << polyBits);
  mesh_ = dtAllocNavMesh();
  if (!mesh_ || dtStatusFailed(mesh_->init(&nmp))) {
    error = "could not set up the navigation mesh";
    return false;
  }
  query_ = dtAllocNavMeshQuery();
  if (!query_ || dtStatusFailed(query_->init(mesh_, 4096))) {
    error = "could not set up the path query";
    return false;
  }

  for (int tz = 0; tz < tilesZ_; ++tz)
    for (int tx = 0; tx < tilesX_; ++tx)
      if (!BuildTileLayers(tx, tz, floors, obstacles)) {
        error = "building tile " + std::to_string(tx) + "," + std::to_string(tz) + " failed";
        return false;
      }
  // Makes mesh tiles from the cached layers; each one is linked to the neighbours already present
  // as it is added.
  for (int tz = 0; tz < tilesZ_; ++tz)
    for (int tx = 0; tx < tilesX_; ++tx) cache_->buildNavMeshTilesAt(tx, tz, mesh_);
  // Starts at 1, because a cleared path has revision 0.
  revision_ = 1;
  return true;
}

// Takes one tile from triangles to cached layers: rasterize, filter, compact, cut obstacles,
// erode, split. Each step works on the result of the one before, so the order is fixed. False
// means that a Recast or Detour step failed.
bool NavSurfaceData::BuildTileLayers(int tx, int ty, const std::vector<NavFloorQuad>& floors,
                                     const std::vector<NavObstaclePrism>& obstacles) {
  rcContext* ctx = &helpers_->context;
  rcConfig cfg = helpers_->config;
  const float tileWorld = static_cast<float>(cfg.tileSize) * cs_;
  // The tile's square is widened by the border on all four sides. With 0.15 m cells, 64 to a tile,
  // and a border of 6, tile 1 covers 8.7 to 20.1 m from bmin_ instead of 9.6 to 19.2.
  cfg.bmin[0] = bmin_.x + static_cast<float>(tx) * tileWorld - static_cast<float>(cfg.borderSize) * cs_;
  cfg.bmin[1] = bmin_.y;
  cfg.bmin[2] = bmin_.z + static_cast<float>(ty) * tileWorld - static_cast<float>(cfg.borderSize) * cs_;
  cfg.bmax[0] = bmin_.x + static_cast<float>(tx + 1) * tileWorld + static_cast<float>(cfg.borderSize) * cs_;
  cfg.bmax[1] = bmax_.y;
  cfg.bmax[2] = bmin_.z + static_cast<float>(ty + 1) * tileWorld + static_cast<float>(cfg.borderSize) * cs_;

  // Frees the Recast objects on every return path, also when only some could be allocated.
  struct Owned {
    rcHeightfield* hf = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcHeightfieldLayerSet* layers = rcAllocHeightfieldLayerSet();
    ~Owned() {
      rcFreeHeightField(hf);
      rcFreeCompactHeightfield(chf);
      rcFreeHeightfieldLayerSet(layers);
    }
  } owned;
  if (!owned.hf || !owned.chf || !owned.layers) return false;
  if (!rcCreateHeightfield(ctx, *owned.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return false;

  // Floors: two triangles per face, only those overlapping this tile.
  std::vector<float> verts;
  std::vector<int> tris;
  for (const auto& f : floors) {
    float lo[2] = {f.corners[0].x, f.corners[0].z}, hi[2] = {lo[0], lo[1]};
    for (const auto& c : f.corners) {
      lo[0] = std::min(lo[0], c.x), lo[1] = std::min(lo[1], c.z);
      hi[0] = std::max(hi[0], c.x), hi[1] = std::max(hi[1], c.z);
    }
    // Compares bounding rectangles, border included, so a turned floor may be kept without
    // touching the tile; that only costs time.
    if (hi[0] < cfg.bmin[0] || lo[0] > cfg.bmax[0] || hi[1] < cfg.bmin[2] || lo[1] > cfg.bmax[2]) continue;
    // Indices count the vertices kept so far: the second floor kept starts at 4 and gives
    // triangles 4, 5, 6 and 4, 6, 7 when it faces up.
    const int base = static_cast<int>(verts.size() / 3);
    for (const auto& c : f.corners) verts.insert(verts.end(), {c.x, c.y, c.z});
    // Recast takes a triangle as facing up when the cross product of its first two edges points up;
    // content may list the corners either way round.
    const glm::vec3 n = glm::cross(f.corners[1] - f.corners[0], f.corners[2] - f.corners[0]);
    if (n.y >= 0)
      tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    else
      tris.insert(tris.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
  // A tile that no floor overlaps skips this but still goes through the remaining steps.
  if (!tris.empty()) {
    const int nt = static_cast<int>(tris.size() / 3);
    std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
    rcMarkWalkableTriangles(ctx, cfg.walkableSlopeAngle, verts.data(), static_cast<int>(verts.size() / 3),
                            tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(),
                              areas.data(), nt, *owned.hf, cfg.walkableClimb))
      return false;
  }
  // This filter can make spans walkable again, so it runs before the two that only take walkable
  // spans away.
  rcFilterLowHangingWalkableObstacles(ctx, cfg.walkableClimb, *owned.hf);
  rcFilterLedgeSpans(ctx, cfg.walkableHeight, cfg.walkableClimb, *owned.hf);
  rcFilterWalkableLowHeightSpans(ctx, cfg.walkableHeight, *owned.hf);
  if (!rcBuildCompactHeightfield(ctx, cfg.walkableHeight, cfg.walkableClimb, *owned.hf, *owned.chf))
    return false;

  // Static obstacles take the floor away under them (and under anything too low to walk beneath); the
  // erosion that follows keeps agents' centres a radius off their edges.
  for (const auto& o : obstacles) {
    if (o.footprint.size() < 3) continue;
    std::vector<float> poly;
    // The footprint's y is world z. Recast reads only x and z of these points and takes the
    // heights from minY and maxY.
    for (const auto& p : o.footprint) poly.insert(poly.end(), {p.x, 0.0f, p.y});
    rcMarkConvexPolyArea(ctx, poly.data(), static_cast<int>(o.footprint.size()), o.minY, o.maxY, RC_NULL_AREA,
                         *owned.chf);
  }
  if (!rcErodeWalkableArea(ctx, cfg.walkableRadius, *owned.chf)) return false;
  if (!rcBuildHeightfieldLayers(ctx, *owned.chf, cfg.borderSize, cfg.walkableHeight, *owned.layers))
    return false;

  // Floors above one another in the same tile end up in separate layers, told apart by tlayer.
  for (int i = 0; i < owned.layers->nlayers; ++i) {
    const rcHeightfieldLayer& layer = owned.layers->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    header.ty = ty;
    header.tlayer = i;
    dtVcopy(header.bmin, layer.bmin);
    dtVcopy(header.bmax, layer.bmax);
    // These header fields are single bytes; the clamp of tileSize to 128 keeps the values in
    // range.
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    unsigned char* data = nullptr;
    int size = 0;
    if (dtStatusFailed(dtBuildTileCacheLayer(&helpers_->compressor, &header, layer.heights, layer.areas,
                                             layer.cons, &data, &size)))
      return false;
    // On success the cache owns the buffer and frees it, as the flag asks. On failure it is still
    // ours to free.
    if (dtStatusFailed(cache_->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
      dtFree(data);
      return false;
    }
  }
  return true;
}

// Queues a cut and hands back its reference, which RemoveCarve needs later. The mesh itself
// changes in Update.
bool NavSurfaceData::AddCarve(const NavCarveShape& shape, dtObstacleRef& ref) {
  if (!cache_) return false;
  // The tile cache marks exactly the shape; grow it by the agent radius (the static build erodes instead),
  // and reach down by the climb height so the floor under a shape standing on it is always caught.
  const float r = settings_.agentRadius;
  const float down = settings_.agentClimb + ch_;
  for (int attempt = 0; attempt < 2; ++attempt) {
    dtStatus status;
    if (shape.box) {
      // Lowering the middle and growing the half height by the same amount keeps the top in place:
      // middle 1, half height 1 and down 0.4 give 0.8 and 1.2, so the box spans -0.4 to 2.
      const float c[3] = {shape.center.x, shape.center.y - down * 0.5f, shape.center.z};
      const float h[3] = {std::max(shape.halfExtents.x, 0.0f) + r,
                          std::max(shape.halfExtents.y, 0.0f) + down * 0.5f,
                          std::max(shape.halfExtents.z, 0.0f) + r};
      status = cache_->addBoxObstacle(c, h, shape.yawRadians, &ref);
    } else {
      // A cylinder is given by its base, so here the base drops by the whole reach and the height
      // grows to match.
      const float p[3] = {shape.center.x, shape.center.y - down, shape.center.z};
      status =
          cache_->addObstacle(p, std::max(shape.radius, 0.0f) + r, std::max(shape.height, 0.0f) + down, &ref);
    }
    if (dtStatusSucceed(status)) {
      pending_ = true;
      return true;
    }
    // Only a full request queue is worth a second attempt; other failures, such as no free
    // obstacle slot, would just repeat. The requests that filled the queue have set pending_, so
    // Update does not return early.
    if (!dtStatusDetail(status, DT_BUFFER_TOO_SMALL) || attempt == 1) return false;
    Update();  // the request queue is full: drain it and try once more
  }
  return false;
}

void NavSurfaceData::RemoveCarve(dtObstacleRef ref) {
  // Reference 0 stands for no obstacle.
  if (!cache_ || ref == 0) return;
  // A full queue refuses removals too, so it is drained before the request is made again.
  if (dtStatusDetail(cache_->removeObstacle(ref), DT_BUFFER_TOO_SMALL)) {
    Update();
    cache_->removeObstacle(ref);
  }
  pending_ = true;
}

// Returns true when there were queued cuts to work in, false when the mesh was left alone.
bool NavSurfaceData::Update() {
  if (!cache_ || !pending_) return false;
  pending_ = false;
  bool upToDate = false;
  // One tile per call; a frame's changes touch a handful, the cap only guards against a stuck cache.
  for (int i = 0; i < 4096 && !upToDate; ++i)
    if (dtStatusFailed(cache_->update(0.0f, mesh_, &upToDate))) break;
  // Raised once per drained batch, not per tile, which marks polygon corridors stored under the
  // previous revision as stale.
  ++revision_;
  return true;
}

}  // namespace engine
