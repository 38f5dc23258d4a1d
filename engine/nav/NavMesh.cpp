/*
 * Forwards navigation queries to the one NavSystem, so callers need no access to it; the answer
 * comes back in the caller's hit or path, with success as the return value.
 */
#include "engine/nav/NavMesh.h"

#include "engine/nav/NavSystem.h"

namespace engine {

bool NavMesh::SamplePosition(const glm::vec3& sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
  return NavSystem::Get().SamplePosition(sourcePosition, hit, maxDistance, areaMask);
}

bool NavMesh::CalculatePath(const glm::vec3& sourcePosition, const glm::vec3& targetPosition, int areaMask,
                            NavMeshPath& path) {
  return NavSystem::Get().CalculatePath(sourcePosition, targetPosition, areaMask, path);
}

}  // namespace engine
