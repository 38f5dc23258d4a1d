#pragma once
// The menu's button to the achievements panel, with a badge counting the steps waiting to be collected. It
// makes the panel's rows when it starts.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class Button;
class TextBase;
}  // namespace engine

namespace game {

class AchievementsPanel;

class AchievementsOpenTabButton : public engine::Component {
  ENGINE_TYPE(AchievementsOpenTabButton)

 public:
  static void Reflect(engine::FieldsBuilder<AchievementsOpenTabButton>& b);

  engine::Ref<engine::Button> button;
  engine::Ref<engine::Object> notification;
  engine::Ref<engine::TextBase> notificationCount;
  engine::Ref<AchievementsPanel> achievementsPanel;

  void OnStart() override;

  void UpdateNotification();
};

}  // namespace game
