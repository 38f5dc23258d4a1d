/*
 * Reads the clocks once per animation step and hands the same values to each live registered item:
 * audio sources first, then particle systems, then trails, which take the current time, not a
 * delta.
 */
#include "engine/media/MediaSystem.h"

#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/TrailRenderer.h"
#include "engine/kernel/Time.h"

namespace engine {

void MediaSystem::OnAnimation() {
  const double scaled = Time::deltaTime();
  const double unscaled = Time::unscaledDeltaTime();
  const double now = Time::timeAsDouble();
  audioSources.ForEach([&](AudioSource& s) { s.Advance(unscaled); });
  particleSystems.ForEach([&](ParticleSystem& p) { p.Advance(scaled, unscaled); });
  trails.ForEach([&](TrailRenderer& t) { t.Sample(now); });
}

}  // namespace engine
