#pragma once
// The ears of the scene. Its pause holds every audio source that does not ignore it; its volume scales them
// all.
#include "engine/object/Component.h"

namespace engine {

class AudioListener : public Component {
  ENGINE_TYPE(AudioListener)
 public:
  static bool pause();
  static void SetPause(bool paused);
  static float volume();
  static void SetVolume(float volume);  // clamped to [0, 1]
};

}  // namespace engine
