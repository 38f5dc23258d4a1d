#pragma once
// The state of a world as text, to compare two runs: every object of the active scene and of the persistent
// scene in scene order (inactive ones included) with its activity, pose, and each component's type, enabled
// flag and reflected fields. A reference reads as the place of its target (the object's number in this
// order, and the component's index on it; a template or data asset by its name), so nothing in the dump
// depends on addresses or on which handles earlier runs used.
#include <cstdint>
#include <string>

#include "engine/object/Reflection.h"

namespace engine {

class World;

Json DumpState(World& world);
// FNV-1a over the dump's text.
uint64_t StateHash(World& world);

}  // namespace engine
