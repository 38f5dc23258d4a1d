#pragma once
// The game's own exit confirmation: quit, or carry on playing.
#include "engine/object/Handle.h"
#include "engine/ui/Button.h"
#include "publisher/RUZURE/UIBase.h"

namespace game::RUZURE {

class ExitPanel : public UIBase {
 public:
  ENGINE_TYPE(ExitPanel)
 public:
  static void Reflect(engine::FieldsBuilder<ExitPanel>& b);

  engine::Ref<engine::Button> ButExit;
  engine::Ref<engine::Button> ButContinue;
  engine::Ref<engine::Button> ButClose;

  void OnStart() override;
  void Show() override;
  void Hide() override;

 private:
  void Continue(const char* logText);
};

}  // namespace game::RUZURE
