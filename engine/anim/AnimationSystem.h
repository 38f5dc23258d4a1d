#pragma once
// Steps every live animator once per frame in the animation phase, in the order they were enabled, on scaled
// time (unscaled for animators in UnscaledTime mode).
#include <vector>

#include "engine/object/Handle.h"
#include "engine/kernel/World.h"

namespace engine {

class Animator;

class AnimationSystem : public WorldSystem {
 public:
  void Add(Animator& animator);
  void Remove(Animator& animator);
  void OnAnimation() override;
  size_t count() const { return animators_.size(); }

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
