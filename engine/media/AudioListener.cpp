/*
 * Keeps the listener's pause and volume in the shared MediaSystem, so both work without a listener
 * instance.
 */
#include "engine/media/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/media/MediaSystem.h"

namespace engine {

ENGINE_REGISTER(AudioListener, Component, "AudioListener")

bool AudioListener::pause() {
  return MediaSystem::Get().listenerPaused;
}
void AudioListener::SetPause(bool paused) {
  MediaSystem::Get().listenerPaused = paused;
}
float AudioListener::volume() {
  return MediaSystem::Get().listenerVolume;
}
void AudioListener::SetVolume(float volume) {
  // clamp would let NaN through, so a non-finite volume becomes 1.
  MediaSystem::Get().listenerVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

}  // namespace engine
