/*
 * Holds animators without duplicates and steps them in the order they were added, choosing the
 * scaled or unscaled delta for each.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/kernel/Time.h"

namespace engine {

void AnimationSystem::Add(Animator& animator) {
  Ref<Animator> ref(&animator);
  // An animator already listed keeps its place and is not stepped twice a frame.
  if (std::find(animators_.begin(), animators_.end(), ref) == animators_.end()) animators_.push_back(ref);
}

void AnimationSystem::Remove(Animator& animator) {
  Ref<Animator> ref(&animator);
  animators_.erase(std::remove(animators_.begin(), animators_.end(), ref), animators_.end());
}

void AnimationSystem::OnAnimation() {
  // Handlers of clip events may enable or disable animators: walk a snapshot and check each one again.
  std::vector<Ref<Animator>> snapshot = animators_;
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  for (auto& ref : snapshot) {
    Animator* a = ref.get();
    if (!a || !a->isActiveAndEnabled() || a->isDestroying()) continue;
    a->Update(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
  }
  // Handles whose animator is gone are dropped after the walk, in case one went without a call to
  // Remove.
  animators_.erase(
      std::remove_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& r) { return !r; }),
      animators_.end());
}

}  // namespace engine
