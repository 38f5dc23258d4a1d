#pragma once
// The update notice: shown at most once a calendar day, on the first start of the day, when the publisher
// offers a newer version. A forced update shows no close control. The loader waits while it is open.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/kernel/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace game::RUZURE {

class UpdatePannel : public engine::Component {
 public:
  ENGINE_TYPE(UpdatePannel)
 public:
  static void Reflect(engine::FieldsBuilder<UpdatePannel>& b);

  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Button> butClose;
  engine::Ref<engine::Button> butUpdata;
  bool IsActive = false;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void OnVersionChecked(bool have);
  void ShowPanel(bool show);

 private:
  engine::Subscription checked_;
  engine::Subscription closeClick_;
  engine::Subscription updateClick_;
};

}  // namespace game::RUZURE
