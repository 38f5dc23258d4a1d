#pragma once
// What the squad's weapons share when they reach something: whom a collider belongs to, the one way a hit
// lands on it (the receiver's own hit operation), and the blast fall-off by squared distance that the vial
// and the mine use.
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Collider;
}

namespace game {

class EnemyController;
class MechaController;

namespace hits {

EnemyController* EnemyOf(const engine::Collider& collider);
// The boss whose body (or one of its parts) the collider is.
MechaController* BossOf(const engine::Collider& collider);
// An enemy soldier takes the hit, else the boss does; false when the collider is neither.
bool HitEnemyOrBoss(const engine::Collider& collider, float damage);

// The whole number nearest to the squared distance (a half to the even neighbour), less one, at least 0:
// how many fall-off steps a blast loses at that distance. The squared distance is what the designers tuned.
int SquaredFalloffSteps(float squaredDistance);
// clamp(damage - factor * steps, 0, 9999) at a squared distance.
float SquaredFalloffDamage(float damage, float factor, float squaredDistance);

// The colliders in a sphere, in a buffer kept by the caller's thread: weapons that query every frame make
// no allocation. The answer is valid until the next call.
const std::vector<engine::Collider*>& Overlap(const glm::vec3& centre, float radius, int layerMask);

}  // namespace hits
}  // namespace game
