#pragma once
// A menu control that is not available yet: a padlock covers it and says where it unlocks (a world, or a
// room of the current world); the tutorial plays its unlock animation when it reaches it, and pressing it
// while locked shakes the padlock.
#include <string>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/TextBase.h"

namespace game {

class FirstTimeUserExperienceUIElement : public engine::Component {
  ENGINE_TYPE(FirstTimeUserExperienceUIElement)
 public:
  static void Reflect(engine::FieldsBuilder<FirstTimeUserExperienceUIElement>& b);

  bool isUnlocked = false;
  std::string ID;  // not read
  engine::Ref<engine::Object> locker;
  engine::Ref<engine::TextBase> worldText;
  glm::vec2 worldRoomUnlocked{0.0f};  // x: completed levels, y: room index
  engine::Ref<engine::Animator> animator;

  bool IsUnlocked() const { return isUnlocked; }
  void SetIsUnlocked(bool value);

  void Initialize();
  void Unlock();
  void OnUnlocked();
  void OnStateChanged() { UpdateDisplay(); }
  void UpdateDisplay();
  // Bound to the padlock, which covers the control while it is locked.
  void OnClick();
};

}  // namespace game
