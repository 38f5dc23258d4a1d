/*
 * Fills a level with copies of templates, either at start or when a tool's control calls an
 * operation. A helper whose template or other needed reference is missing logs an error and spawns
 * nothing. LevelTools holds no settings: it finds the tools in the scene through RunEach and runs
 * each with its own. Only the scatter clears its earlier copies, so repeated grid or replacement
 * runs add up.
 */
#include "combat/LevelBuilding.h"

#include <string>
#include <vector>

#include "combat/EnemyController.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/media/MeshFilter.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/render/Mesh.h"
#include "engine/ui/PersistentCall.h"

namespace game {

ENGINE_REGISTER(PopulateOnNavMesh, engine::Component, "PopulateOnNavMesh")
ENGINE_REGISTER(ObjectRepeater, engine::Component, "ObjectRepeater")
ENGINE_REGISTER(SpawnAtStart, engine::Component, "SpawnAtStart")
ENGINE_REGISTER(SpawnManager, engine::Component, "SpawnManager")
ENGINE_REGISTER(EnemyReplacer, engine::Component, "EnemyReplacer")
ENGINE_REGISTER(LevelTools, engine::Component, "LevelTools")

// Level tools bind these to their controls.
ENGINE_OPERATIONS(PopulateOnNavMesh, ENGINE_OP(Populate))
ENGINE_OPERATIONS(ObjectRepeater, ENGINE_OP(CloneTarget))
ENGINE_OPERATIONS(EnemyReplacer, ENGINE_OP(Replace))
ENGINE_OPERATIONS(LevelTools, ENGINE_OP(Populate), ENGINE_OP(CloneTarget), ENGINE_OP(Replace))

// ---------------------------------------------------------------- scatter on the navigation mesh

void PopulateOnNavMesh::Reflect(engine::FieldsBuilder<PopulateOnNavMesh>& b) {
  b.Field("prefab", &PopulateOnNavMesh::prefab)
      .Field("surface", &PopulateOnNavMesh::surface)
      .Field("number", &PopulateOnNavMesh::number)
      .Field("spawnPoints", &PopulateOnNavMesh::spawnPoints)
      .Field("radius", &PopulateOnNavMesh::radius);
}

void PopulateOnNavMesh::Populate() {
  // Old copies go at once, before the surface is rebuilt below. This happens even when the
  // template or surface turns out to be missing, and it takes anything else parented to this
  // object as well.
  for (engine::Object* child : object().children()) engine::DestroyImmediate(child);
  engine::Object* original = prefab.get();
  engine::NavMeshSurface* floor = surface.get();
  if (!original || !floor) {
    engine::Log::Error("PopulateOnNavMesh on " + object().name() + " needs a template and a surface");
    return;
  }
  floor->RemoveData();
  floor->BuildNavMesh();
  constexpr int kFirstAreaOnly = 1;
  for (const auto& ref : spawnPoints) {
    const engine::Object* point = ref.get();
    if (!point) continue;
    for (int i = 0; i < number; ++i) {
      // The guess lies within radius of the point and the sample within radius of the guess, so a
      // copy can land up to twice the radius away: 20 units for a radius of 10. A guess with no
      // mesh near it is dropped, not retried, so a point may get fewer copies than asked for.
      const glm::vec3 guess = point->transform().position() + engine::Random::insideUnitSphere() * radius;
      engine::NavMeshHit hit;
      if (engine::NavMesh::SamplePosition(guess, hit, radius, kFirstAreaOnly))
        engine::Instantiate(*original, hit.position, original->transform().rotation(), &object());
    }
  }
}

// ---------------------------------------------------------------- grid clone

void ObjectRepeater::Reflect(engine::FieldsBuilder<ObjectRepeater>& b) {
  b.Field("Target", &ObjectRepeater::Target)
      .Field("CloneCount", &ObjectRepeater::CloneCount)
      .Field("DistanceBetweenClones", &ObjectRepeater::DistanceBetweenClones);
}

void ObjectRepeater::CloneTarget() {
  const engine::Object* original = Target.get();
  if (!original) {
    engine::Log::Error("Must Specify Target");
    return;
  }
  // Fractions from 1 up pass: the loops below compare whole indices with the float, so a count of
  // 2.5 gives indices 0, 1 and 2, which is three copies.
  if (CloneCount.x < 1.0f || CloneCount.y < 1.0f || CloneCount.z < 1.0f) {
    engine::Log::Error("Clone count must be at least 1 in X,Y,Z");
    return;
  }
  for (int z = 0; static_cast<float>(z) < CloneCount.z; ++z)
    for (int x = 0; static_cast<float>(x) < CloneCount.x; ++x)
      for (int y = 0; static_cast<float>(y) < CloneCount.y; ++y) {
        engine::Object* copy = engine::Instantiate(*original, &object());
        // The position is local, so the grid moves, turns and scales with this object, and the
        // first copy sits on its origin. Index (1, 0, 3) with a distance of 2 on each axis lands
        // at (2, 0, 6).
        copy->transform().SetLocalPosition(glm::vec3(x, y, z) * DistanceBetweenClones);
      }
}

// ---------------------------------------------------------------- spawners

void SpawnAtStart::Reflect(engine::FieldsBuilder<SpawnAtStart>& b) {
  b.Field("AtStart", &SpawnAtStart::AtStart)
      .Field("SpawnCount", &SpawnAtStart::SpawnCount)
      .Field("SpawnTarget", &SpawnAtStart::SpawnTarget);
}

void SpawnAtStart::OnStart() {
  if (AtStart) Spawn();
}

void SpawnAtStart::Spawn() {
  const engine::Object* original = SpawnTarget.get();
  if (!original) {
    engine::Log::Error("SpawnAtStart on " + object().name() + ": the target to spawn is missing");
    return;
  }
  for (int i = 0; i < SpawnCount; ++i) engine::Instantiate(*original, &object());
}

void SpawnManager::Reflect(engine::FieldsBuilder<SpawnManager>& b) {
  b.Field("spawnPrefab", &SpawnManager::spawnPrefab)
      .Field("gridWidth", &SpawnManager::gridWidth)
      .Field("gridHeight", &SpawnManager::gridHeight);
}

void SpawnManager::OnStart() {
  const engine::Object* original = spawnPrefab.get();
  if (!original) {
    engine::Log::Error("SpawnManager on " + object().name() + ": the template to spawn is missing");
    return;
  }
  // Width and height only give the number of copies: 3 by 4 makes 12. Each lands at a random x and
  // y between -3 and 3 with z at 0, so the spread does not grow with the count and copies may
  // overlap.
  for (int i = 0; i < gridWidth * gridHeight; ++i) {
    const glm::vec3 at(engine::Random::Range(-3.0f, 3.0f), engine::Random::Range(-3.0f, 3.0f), 0.0f);
    engine::Instantiate(*original, at, engine::Quat::Identity());
  }
}

// ---------------------------------------------------------------- enemy replacement

void EnemyReplacer::Reflect(engine::FieldsBuilder<EnemyReplacer>& b) {
  b.Field("enemySpawner", &EnemyReplacer::enemySpawner)
      .Field("enemyToReplace", &EnemyReplacer::enemyToReplace)
      .Field("enemies", &EnemyReplacer::enemies);
}

void EnemyReplacer::Replace() {
  const engine::Object* replacement = enemySpawner.get();
  const EnemyController* model = enemyToReplace.get();
  if (!replacement || !model) {
    engine::Log::Error("EnemyReplacer on " + object().name() + " needs a replacement and an enemy to replace");
    return;
  }
  enemies.clear();
  // Inactive enemies are gathered too. The list is complete before the first copy is made, so the
  // loop below does not visit what it spawns.
  for (EnemyController* enemy : engine::FindObjectsOfType<EnemyController>(true)) enemies.emplace_back(enemy);
  for (const auto& ref : enemies) {
    const EnemyController* enemy = ref.get();
    // Only the model's type is read, so a prefab serves as well as an enemy in the scene.
    if (!enemy || enemy->type != model->type) continue;
    engine::Instantiate(*replacement, enemy->transform().position(), enemy->transform().rotation(),
                        enemy->object().parent());
  }
}

// ---------------------------------------------------------------- the tools' controls

namespace {

// Runs `use` on every active tool of type T in the scene; says so when the rooms carry none.
template <class T, class Use>
void RunEach(const char* tool, Use use) {
  const std::vector<T*> found = engine::FindObjectsOfType<T>();
  if (found.empty()) engine::Log::Warning(std::string("No ") + tool + " in the rooms being played");
  for (T* each : found) use(*each);
}

}  // namespace

void LevelTools::Populate() {
  RunEach<PopulateOnNavMesh>("PopulateOnNavMesh", [](PopulateOnNavMesh& tool) { tool.Populate(); });
}

void LevelTools::CloneTarget() {
  RunEach<ObjectRepeater>("ObjectRepeater", [](ObjectRepeater& tool) { tool.CloneTarget(); });
}

void LevelTools::Replace() {
  RunEach<EnemyReplacer>("EnemyReplacer", [](EnemyReplacer& tool) { tool.Replace(); });
}

// ---------------------------------------------------------------- random point on a plane

bool MeshOperation::GetRandomPointInPlane(const engine::MeshFilter& plane, glm::vec3& point) {
  const engine::Mesh* mesh = engine::Mesh::Builtin(plane.sharedMesh());
  // An 11 by 11 plane has 121 vertices in rows of 11: index 10 ends the first row and 110 = 10 *
  // 11 starts the last. Smaller meshes must be refused before these are read.
  if (!mesh || mesh->vertices.size() < 121) return false;
  const engine::Transform& frame = plane.transform();
  const glm::vec3 a = frame.TransformPoint(mesh->vertices[0]);
  const glm::vec3 b = frame.TransformPoint(mesh->vertices[10]);
  const glm::vec3 c = frame.TransformPoint(mesh->vertices[110]);
  const float r1 = engine::Random::Range(0.0f, 1.0f);
  const float r2 = engine::Random::Range(0.0f, 1.0f);
  // Two independent factors cover the whole parallelogram, not just the triangle a, b, c. With a =
  // (0, 0, 0), b = (10, 0, 0), c = (0, 0, 10), r1 = 0.5 and r2 = 0.2 the point is (5, 0, 2). The
  // corners are already transformed, so the plane's scale and rotation are included.
  point = a + (b - a) * r1 + (c - a) * r2;
  return true;
}

}  // namespace game
