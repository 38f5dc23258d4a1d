/*
 * Adds one random turn, drawn from 0 to 180, to the object's rotation.
 */
#include "ui/RotateAtStart.h"

#include "engine/math/Random.h"
namespace game {

ENGINE_REGISTER(RotateAtStart, engine::Component, "RotateAtStart")

void RotateAtStart::OnCreate() {
  transform().Rotate({0.0f, 0.0f, static_cast<float>(engine::Random::Range(0, 180))});
}

}  // namespace game
