/*
 * Wires the exit confirmation's buttons and switches the ad slots along with its visibility. The
 * exit button ends the application, while the other two share one path that clears the manager's
 * quit flag and hides the panel. Show and Hide run the base first, which also stops and restarts
 * game time.
 */
#include "publisher/RUZURE/ExitPanel.h"

#include "engine/log/Log.h"
#include "publisher/RUZURE/DurodHTPanel.h"
#include "publisher/RUZURE/UIManager.h"
#include "publisher/Zq/ToolManager.h"

namespace game::RUZURE {

ENGINE_REGISTER(ExitPanel, UIBase, "ExitPanel")

void ExitPanel::Reflect(engine::FieldsBuilder<ExitPanel>& b) {
  b.Field("ButExit", &ExitPanel::ButExit);
  b.Field("ButContinue", &ExitPanel::ButContinue);
  b.Field("ButClose", &ExitPanel::ButClose);
}

void ExitPanel::OnStart() {
  if (engine::Button* exit = ButExit.get()) {
    exit->onClick.Add(
        [] {
          engine::Log::Info("退出游戏");
          Zq::ToolManager::Instance()->ApplicationExit();
        },
        this);
  }
  if (engine::Button* carryOn = ButContinue.get())
    carryOn->onClick.Add([this] { Continue("继续游戏"); }, this);
  if (engine::Button* close = ButClose.get()) close->onClick.Add([this] { Continue("关闭退出界面"); }, this);
}

void ExitPanel::Continue(const char* logText) {
  engine::Log::Info(logText);
  // Re-arms the back key: UIManager::OnBackKey returns early while this flag is set, so the panel
  // could not be opened again.
  if (UIManager* manager = UIManager::Inst.get()) manager->SetIsQuit(false);
  Hide();
}

// The exit panel covers the small video and carries the native ad while it is open.
void ExitPanel::Show() {
  UIBase::Show();
  if (DurodHTPanel* slots = DurodHTPanel::Instance.get()) {
    slots->SetHTState(false);
    slots->SetDurod(true);
  }
}

void ExitPanel::Hide() {
  UIBase::Hide();
  if (DurodHTPanel* slots = DurodHTPanel::Instance.get()) {
    slots->SetHTState(true);
    slots->SetDurod(false);
  }
}

}  // namespace game::RUZURE
