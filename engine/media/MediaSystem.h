#pragma once
// Advances what plays on its own clock: audio sources (unscaled time, held by the listener's pause),
// particle systems (scaled time unless told otherwise) and trails (which sample their object's path). It runs
// in the animation phase, in the order the components were enabled. The listener's pause and volume live
// here, so each world starts with a fresh listener.
#include <algorithm>
#include <vector>

#include "engine/object/Handle.h"
#include "engine/kernel/World.h"

namespace engine {

class AudioSource;
class ParticleSystem;
class TrailRenderer;

class MediaSystem : public WorldSystem {
 public:
  template <class T>
  class List {
   public:
    void Add(T& item) {
      Ref<T> ref(&item);
      if (std::find(items_.begin(), items_.end(), ref) == items_.end()) items_.push_back(ref);
    }
    void Remove(T& item) {
      Ref<T> ref(&item);
      items_.erase(std::remove(items_.begin(), items_.end(), ref), items_.end());
    }
    // Over a snapshot: a step may enable or disable others.
    template <class F>
    void ForEach(F&& f) {
      std::vector<Ref<T>> snapshot = items_;
      for (auto& r : snapshot)
        if (T* t = r.get()) f(*t);
      items_.erase(std::remove_if(items_.begin(), items_.end(), [](const Ref<T>& r) { return !r; }),
                   items_.end());
    }
    size_t size() const { return items_.size(); }

   private:
    std::vector<Ref<T>> items_;
  };

  static MediaSystem& Get() { return World::Current().GetSystem<MediaSystem>(); }

  void OnAnimation() override;

  List<AudioSource> audioSources;
  List<ParticleSystem> particleSystems;
  List<TrailRenderer> trails;
  bool listenerPaused = false;
  float listenerVolume = 1.0f;
};

}  // namespace engine
