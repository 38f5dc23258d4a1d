/*
 * Tints a line yellow for the engine's log, behind a gate whose editor test comes first, so an
 * editor build skips the Android bridge call.
 */
#include "publisher/GameLog.h"

#include <string>

#include "engine/device/Application.h"
#include "engine/log/Log.h"
#include "publisher/Zq/AndroidBridge.h"

namespace game {

bool GameLog::LogEnable() {
  return engine::Application::IsEditor() || Zq::AndroidBridge::CallActivityFun<bool>("LOGENABLE");
}

void GameLog::Log(std::string_view text) {
  if (!LogEnable()) return;
  engine::Log::Info("<color=yellow>" + std::string(text) + "</color>");
}

}  // namespace game
