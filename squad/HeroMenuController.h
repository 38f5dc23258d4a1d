#pragma once
// The menu hero's animations: an idle event now and then, at a random pause, and the upgrade animation when
// a perk is raised. The end of each animation refreshes the pause through an animation event.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class Animator;
}

namespace game {

class HeroMenuController : public engine::Component {
  ENGINE_TYPE(HeroMenuController)

 public:
  static void Reflect(engine::FieldsBuilder<HeroMenuController>& b);

  engine::Ref<engine::Animator> animator;
  // Shortest and longest pause between idle events, in seconds.
  glm::vec2 idleEventFrequency{4.0f, 8.0f};
  // Only the number of clips counts: it bounds the idle event drawn.
  std::vector<std::string> animations;
  float idleEventCooldown = 0.0f;
  float timeSinceLastIdleEvent = 0.0f;
  bool isEventOccuring = false;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  void PlayRandomIdleEvent();
  void PlayUpgradeAnimation();
  void RefreshCooldown();
};

}  // namespace game
