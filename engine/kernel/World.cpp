/*
 * Makes and tears down the single World and keeps the pointer behind World::Current(). The pointer
 * is set before the systems are made and cleared last, so code run in between can reach the world.
 */
#include "engine/kernel/World.h"

#include <stdexcept>

#include "engine/kernel/Asset.h"
#include "engine/math/Random.h"

namespace engine {

namespace {
World* gCurrent = nullptr;
}

World::World(WorldOptions options)
    : options_(options),
      frame_(*this, options_),
      routines_(frame_.time()),
      calls_(frame_.time()),
      lifecycle_(*this),
      scenes_(*this, options_.asyncLoadFrames) {
  if (gCurrent) throw std::logic_error("only one World may exist at a time");
  gCurrent = this;
  Random::InitState(options_.seed);
  try {
    InstallSystems(systems_);
  } catch (...) {
    // The destructor does not run for a constructor that throws, so the pointer is reset here.
    gCurrent = nullptr;
    throw;
  }
}

World::~World() {
  quitting_ = true;
  // Objects go first, while scenes, routines, calls and systems still exist for their teardown
  // steps to use.
  lifecycle_.DestroyAll();
  scenes_.Release();
  templateIndex_.clear();
  assets_.clear();
  routines_.Clear();
  calls_.Clear();
  systems_.Clear();
  gCurrent = nullptr;
}

World& World::Current() {
  if (!gCurrent) throw std::logic_error("no World exists");
  return *gCurrent;
}

bool World::Exists() { return gCurrent != nullptr; }

void World::Quit() {
  if (quitting_) return;
  quitting_ = true;
  lifecycle_.Quit();
}

int64_t World::liveObjectCount() const { return static_cast<int64_t>(HandleTable::LiveCount()); }

}  // namespace engine
