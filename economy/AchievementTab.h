#pragma once
// One tab of the achievements panel (all-time, daily or event): its page with a scroll view of rows, one
// row per achievement of the tab's list, and the look of the tab while another one is selected.
#include <vector>

#include <glm/glm.hpp>

#include "economy/AchievementData.h"
#include "engine/kernel/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class ScrollRect;
}  // namespace engine

namespace game {

class AchievementDisplay;

class AchievementTab : public engine::Component {
  ENGINE_TYPE(AchievementTab)

 public:
  using Achievement = AchievementData::Achievement;
  static void Reflect(engine::FieldsBuilder<AchievementTab>& b);

  static constexpr float kSnapDelay = 0.25f;
  static constexpr float kSnapSeconds = 2.0f;

  engine::Ref<engine::Object> disabled;
  engine::Ref<engine::Object> content;
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<AchievementDisplay> achievementDisplayPrefab;
  std::vector<engine::Ref<AchievementDisplay>> displays;

  // New rows, one per achievement, in place of the old ones.
  void Initialize(const std::vector<Achievement*>& list);
  // Row i shows achievement i.
  void Setup(const std::vector<Achievement*>& list);
  // Bound to the tab's control.
  void Clic();
  void Select();
  void Unselect();
  // Scrolls the rows so that `target` comes to the top (less `offset`), a moment after the layout settled.
  void SnapTo(AchievementDisplay& target, glm::vec2 offset, bool startFromTop);

 private:
  engine::Routine Snap(engine::Ref<AchievementDisplay> target, glm::vec2 offset, bool startFromTop);
};

}  // namespace game
