#pragma once
// The publisher's two ads drawn inside the game's own screens: a native ad in the Durod rectangle (position
// "load_msg"), shown over result and exit screens, and a small looping video in the Ht rectangle (position
// "mini_video"), shown on the menu whenever no panel covers it. Covering panels report their opening and
// closing through HTState; the video shows only while none is open. One persistent panel, made by the
// loader.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "engine/ui/RectTransform.h"

namespace game::RUZURE {

class DurodHTPanel : public engine::Component {
  ENGINE_TYPE(DurodHTPanel)
 public:
  static void Reflect(engine::FieldsBuilder<DurodHTPanel>& b);

  static constexpr const char* kNativePosition = "load_msg";
  static constexpr const char* kVideoPosition = "mini_video";
  // Seconds during which a second show of the small video is ignored.
  static constexpr float kShowGuardSeconds = 1.0f;

  static inline engine::Ref<DurodHTPanel> Instance;

  engine::Ref<engine::RectTransform> Durod;
  engine::Ref<engine::RectTransform> Ht;
  engine::Ref<engine::Object> menuPanel;
  engine::Ref<engine::Object> updatePannel;
  engine::Ref<engine::Object> uiSettingPanel;
  // Covering panels open now; the small video may show only at 0.
  int htNumber = 0;
  // A show happened less than a second ago.
  bool isHt = false;

  void OnCreate() override;
  void OnDestroy() override;

  // Whether the publisher enables the two slots: asked once, then kept for the panel's life.
  bool isDurod();
  void SetDurod(bool show);
  // True while no covering panel is open.
  bool HTState() const { return htNumber == 0; }
  // A covering panel closed (true) or opened (false). Panels of the game scene do not count.
  void SetHTState(bool value);
  void SetHT(bool show, bool unused = false);
  void DelayeCall() { isHt = false; }

 private:
  bool durodAsked_ = false;
  bool durod_ = false;
};

}  // namespace game::RUZURE
