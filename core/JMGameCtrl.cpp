/*
 * Runs the device benchmark at start and chooses the frame rate in its callback, which captures
 * nothing and so does not depend on this component still existing.
 */
#include "core/JMGameCtrl.h"

#include <string>

#include "core/RUZURE/DevicePerformanceDetecter.h"
#include "engine/device/Application.h"
#include "publisher/GameLog.h"

namespace game {

ENGINE_REGISTER(JMGameCtrl, engine::Component, "JMGameCtrl")

void JMGameCtrl::OnStart() {
  RUZURE::DevicePerformanceDetecter::Instance()->StartDetectPerformance([] {
    const bool low = RUZURE::DevicePerformanceDetecter::IsLowQuality;
    engine::Application::SetTargetFrameRate(low ? kLowQualityFrameRate : kNormalFrameRate);
    // Reads the rate back, so the log shows what the engine reports.
    GameLog::Log(std::string(low ? "性能差：" : "性能好：") +
                 std::to_string(engine::Application::TargetFrameRate()));
  });
}

}  // namespace game
