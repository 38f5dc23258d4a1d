#pragma once
// One tab of the menu's bottom bar: selecting it unselects the others, raises its icon, opens its screen and
// counts the opening; the tab that starts selected opens its screen when the menu starts. Its dot shows how
// many things wait on its screen while another tab is selected.
#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextBase.h"
#include "ui/UIPanelName.h"

namespace game {

class FirstTimeUserExperienceUIElement;
class TabsManager;

class TabController : public engine::Component {
  ENGINE_TYPE(TabController)
 public:
  static void Reflect(engine::FieldsBuilder<TabController>& b);

  UIPanelName panelToShow = UIPanelName::UNDEFINED;
  bool isSelected = false;
  engine::Ref<engine::RectTransform> icon;
  glm::vec3 iconInitialPosition{0.0f};
  glm::vec3 selectOffset{0.0f};
  float selectDuration = 0.2f;
  float unselectDuration = 0.2f;
  engine::Ease selectEase = engine::Ease::Unset;
  engine::Ease unselectEase = engine::Ease::Unset;
  engine::Ref<engine::Object> selectedLayout;
  engine::Ref<engine::Object> notificationDot;
  engine::Ref<engine::TextBase> notificationsCounter;
  int notificationsCount = 0;
  engine::Ref<FirstTimeUserExperienceUIElement> firstTimeUserExperienceUIElement;  // the padlock, if any
  engine::Ref<TabsManager> tabsManager;

  void OnStart() override;

  void Select();
  void Unselect();
  void UpdateNotificationDot();

 private:
  // What waits on the tab's screen; the previous count for screens whose count this build cannot tell.
  int CountWaiting() const;
};

}  // namespace game
