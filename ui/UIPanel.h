#pragma once
// One full-screen panel of a scene: an interface object with a canvas group, named by UIPanelName. Panels are
// shown and hidden only through the scene's UIController; the panel does the showing and hiding itself (at
// once, or by fading its group's alpha on unscaled time so it works while the game is hard-paused) and
// carries the per-panel hooks into ads and analytics.
//
// A subclass that overrides OnEnable or OnCreate replaces the base's step (its enable hooks, or the
// collection of the panel animations), as the base's steps are only the default.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "ui/UIPanelAnimation.h"
#include "ui/UIPanelName.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class UIPanel : public engine::Component {
  ENGINE_TYPE(UIPanel)
 public:
  static void Reflect(engine::FieldsBuilder<UIPanel>& b);

  UIPanelName PanelName = UIPanelName::UNDEFINED;
  bool BlurBackground = false;
  engine::Ref<engine::CanvasGroup> m_PanelCanvasGroup;
  std::vector<engine::Ref<UIPanelAnimation>> panelAnimations;

  // The group on the panel's own object, looked up at first use and kept (added when the object has none).
  engine::CanvasGroup* PanelCanvasGroup();

  // Collects every panel animation on the panel's object.
  void OnCreate() override;
  // The panel's delayed ad calls, its analytics on the revive offer and the shrinking of two menu widgets.
  void OnEnable() override;

  virtual void ShowInstantly();
  virtual void Show(float animDuration);
  virtual void ReOpenAction();
  void HideInstantly(bool playSound);
  void Hide(float animDuration, bool playSound);

 private:
  void LevelFinishOnce();
  // The common start of showing (active, open sound, takes input) and of hiding (closed sound, no input);
  // each stops the group's running fade and answers the group.
  engine::CanvasGroup* BeginShow();
  engine::CanvasGroup* BeginHide(bool playSound);
};

}  // namespace game
