#pragma once
// The popup that shows what a watched bubble holds; its collect control grants it. It keeps the reward, so
// granting works after the bubble itself has gone.
#include <glm/glm.hpp>

#include "economy/BubbleScript.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class RecapElementLootBox;

class BubbleRewardPopup : public engine::Component {
  ENGINE_TYPE(BubbleRewardPopup)

 public:
  static void Reflect(engine::FieldsBuilder<BubbleRewardPopup>& b);

  engine::Ref<engine::Button> validationButton;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Object> mainFrame;
  engine::Ref<BubbleScript> bubble;
  glm::vec4 originalBackgroundColor{0.0f};
  float originalFade = 0.0f;
  engine::Ref<RecapElementLootBox> recapItemInstance;

  void OnCreate() override;

  void Setup(const BubbleScript& from);
  void Open();
  void Close();
  // Bound to the collect control: closes the popup and grants the reward, once per opening.
  void Collect();

  const BubbleReward& reward() const { return reward_; }

 private:
  BubbleReward reward_;
  bool collected_ = true;
};

}  // namespace game
