/*
 * Holds the icon switch that labels and icons read. A routine begun at start polls the remote
 * switch until it gets an answer, stores it in isSwitch and ends, so later remote changes are not
 * picked up.
 */
#include "publisher/IsAdVidieoManager.h"

#include "engine/device/Application.h"
#include "engine/log/Log.h"
#include "publisher/Zq/CoreManager.h"

namespace game {

ENGINE_REGISTER(IsAdVidieoManager, engine::Component, "IsAdVidieoManager")

std::string IsAdVidieoManager::AdText() const {
  return isSwitch ? "<sprite=\"Ad\" index=0>" : "";
}

void IsAdVidieoManager::OnCreate() {
  Instance = this;
}

void IsAdVidieoManager::OnStart() {
  StartRoutine(AskSwitch());
}

void IsAdVidieoManager::OnDestroy() {
  // A manager that is no longer the registered one must not clear its successor's handle.
  if (Instance.get() == this) Instance = nullptr;
}

engine::Routine IsAdVidieoManager::AskSwitch() {
  engine::Log::Info("拉取视频图标数据");
  for (;;) {
    const std::string value =
        engine::Application::IsEditor() ? "0" : Zq::CoreManager::Instance()->GetCustomSwitch(kSwitchKey);
    engine::Log::Info("是否展示视频图标result：" + value);
    if (!value.empty()) {
      // Only "1" keeps the icons; another non-blank answer, such as the editor's "0", hides them.
      isSwitch = value == "1";
      engine::Log::Info(std::string("是否展示视频图标：") + (isSwitch ? "True" : "False"));
      co_return;
    }
    // Real seconds, so a paused game does not keep the icons waiting.
    co_await engine::WaitSecondsRealtime{kRetrySeconds};
  }
}

}  // namespace game
