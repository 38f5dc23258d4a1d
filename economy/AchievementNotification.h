#pragma once
// The banner that slides in from the top edge when an achievement step goal is reached: it stays 4 s and
// slides out again. Banners asked for while one is showing wait in a queue and follow one at a time. It lives
// with the achievements manager (across scene loads) and runs on unscaled time, so it also shows while the
// game is paused.
#include <deque>

#include "economy/AchievementData.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class RectTransform;
class TextBase;
}  // namespace engine

namespace game {

class AchievementNotification : public engine::Component {
  ENGINE_TYPE(AchievementNotification)

 public:
  using Achievement = AchievementData::Achievement;
  static void Reflect(engine::FieldsBuilder<AchievementNotification>& b);

  static constexpr float kSlideSeconds = 0.3f;
  static constexpr float kShownSeconds = 4.0f;
  static constexpr float kShownHeight = -100.0f;

  // What the banner shows; they point into the achievements manager's working copy.
  Achievement* achievement = nullptr;
  const Achievement::Step* currentStep = nullptr;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::TextBase> title;
  engine::Ref<engine::TextBase> description;
  engine::Ref<engine::Image> reward;
  engine::Ref<engine::TextBase> rewardAmount;
  engine::Sequence popSequence;
  engine::Ref<engine::RectTransform> rt;
  std::deque<Achievement*> achievementQueue;

  // Hides the banner.
  void OnCreate() override;

  void AddToQueue(Achievement& queued);
  void Setup(Achievement& shown);
  void Pop();
  // Bound to the banner's control: opens the achievements panel on the shown achievement's tab, scrolled to
  // its row.
  void GoToAchievement();
  void OnClick() {}

  bool IsPopping() const { return popSequence.IsActive(); }
};

}  // namespace game
