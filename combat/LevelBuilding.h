#pragma once
// Small helpers for building levels: scatter copies of a template on the navigation mesh, clone an object
// on a grid, spawn copies at start, lay a spawn grid, replace the enemies of one type, and a random point
// on a plane. The scatter, the grid clone and the replacement run when a level tool's control calls them;
// the two spawners act by themselves at start.
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class MeshFilter;
class NavMeshSurface;
}  // namespace engine

namespace game {

class EnemyController;

class PopulateOnNavMesh : public engine::Component {
 public:
  ENGINE_TYPE(PopulateOnNavMesh)

 public:
  static void Reflect(engine::FieldsBuilder<PopulateOnNavMesh>& b);

  engine::Ref<engine::Object> prefab;  // the template to scatter
  engine::Ref<engine::NavMeshSurface> surface;
  int number = 1;
  std::vector<engine::Ref<engine::Object>> spawnPoints;
  float radius = 10.0f;

  // Clears what an earlier run left, rebuilds the surface and scatters `number` copies around each point.
  void Populate();
};

class ObjectRepeater : public engine::Component {
 public:
  ENGINE_TYPE(ObjectRepeater)

 public:
  static void Reflect(engine::FieldsBuilder<ObjectRepeater>& b);

  engine::Ref<engine::Object> Target;
  glm::vec3 CloneCount{1.0f};
  glm::vec3 DistanceBetweenClones{1.0f};

  void CloneTarget();
};

class SpawnAtStart : public engine::Component {
 public:
  ENGINE_TYPE(SpawnAtStart)

 public:
  static void Reflect(engine::FieldsBuilder<SpawnAtStart>& b);

  bool AtStart = true;
  int SpawnCount = 1;
  engine::Ref<engine::Object> SpawnTarget;

  void OnStart() override;
  void Spawn();
};

class SpawnManager : public engine::Component {
 public:
  ENGINE_TYPE(SpawnManager)

 public:
  static void Reflect(engine::FieldsBuilder<SpawnManager>& b);

  engine::Ref<engine::Object> spawnPrefab;
  int gridWidth = 1, gridHeight = 1;

  void OnStart() override;
};

class EnemyReplacer : public engine::Component {
 public:
  ENGINE_TYPE(EnemyReplacer)

 public:
  static void Reflect(engine::FieldsBuilder<EnemyReplacer>& b);

  engine::Ref<engine::Object> enemySpawner;
  engine::Ref<EnemyController> enemyToReplace;
  std::vector<engine::Ref<EnemyController>> enemies;

  // Puts a copy of `enemySpawner` where each enemy of the replaced type stands; the old ones stay.
  void Replace();
};

// The controls of the level tools: each runs one tool wherever the rooms being played carry it, so a
// designer tries a room's scatter, grid or replacement from the debug menu while the game runs.
class LevelTools : public engine::Component {
 public:
  ENGINE_TYPE(LevelTools)

 public:
  void Populate();
  void CloneTarget();
  void Replace();
};

struct MeshOperation {
  // A point of the parallelogram spanned by three corners of an 11 x 11 plane (its vertices 0, 10 and 110);
  // false for a mesh too small to be such a plane.
  static bool GetRandomPointInPlane(const engine::MeshFilter& plane, glm::vec3& point);
};

}  // namespace game
