#pragma once
// The menu's popup for a new prestige level: the enemy's colour before and after, and the level's one-time
// reward with its collect control. It scales in over a dimmed background; collecting closes it and grants.
#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class PrestigeManager;
class RecapElementLootBox;

class PrestigeRewardPopup : public engine::Component {
  ENGINE_TYPE(PrestigeRewardPopup)

 public:
  static void Reflect(engine::FieldsBuilder<PrestigeRewardPopup>& b);

  engine::Ref<engine::Button> validationButton;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Object> mainFrame;
  engine::Ref<engine::Image> beforeEnemy;
  engine::Ref<engine::Image> afterEnemy;
  glm::vec4 originalBackgroundColor{0.0f};
  float originalFade = 0.0f;
  engine::Ref<RecapElementLootBox> recapItemInstance;

  // Takes the background's colour.
  void OnCreate() override;

  // Shows the level `prestige` has just reached.
  void Setup(const PrestigeManager& prestige);
  void Open();
  void Close();
  // Bound to the collect control: closes the popup and grants the reward, once per opening.
  void Collect();

 private:
  bool collected_ = false;
};

}  // namespace game
