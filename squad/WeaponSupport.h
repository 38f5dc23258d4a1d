#pragma once
// What the weapon units share beyond the unit base: the damage a unit's card gives its weapon, the boss
// behind a target, and the short lob that puts a gadget on the ground ahead of the thrower.
#include <glm/glm.hpp>

#include "engine/tween/Tween.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace game {

class BulletController;
class MechaController;
class UnitController;
enum class UnitType;

namespace weapons {

// initialBulletDamage + bulletDamageInflation x (squad damage level + the unit kind's card level), both
// numbers from the unit's bullet template; 0 without one. The template's stored damage is left as it is.
float CardDamage(const UnitController& unit);
// The same for a weapon that is not a unit's own (a drone's), from the bullet template it takes its numbers
// from and the kind whose card levels it.
float CardDamage(const BulletController* shape, UnitType kind);
// The boss whose body the target object is part of; none for anything else.
MechaController* BossOf(engine::Object& target);
// Whether a target still stands: its object exists and, for an enemy soldier, it is not dead.
bool StillThere(engine::Object* target);
// The lob of a thrown gadget: it lands half way to the target, at most 3 ahead of the thrower, just above
// the ground, in one hop of 0.9 over 0.7 s.
engine::Tween LobAhead(const UnitController& thrower, engine::Transform& thrown, float targetDistance);
// Where that lob lands.
glm::vec3 LobPoint(const UnitController& thrower, float targetDistance);

}  // namespace weapons
}  // namespace game
