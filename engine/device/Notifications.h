#pragma once
// Local notifications of the device. A desktop has no notification centre, so schedules are kept and every
// call recorded; nothing is ever shown. Due times are Unix seconds (UTC), the form every clock converts to.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScheduledNotification {
  int id = 0;
  std::string title;
  std::string text;
  std::int64_t dueUnixSeconds = 0;
};

struct NotificationCall {
  enum class Kind { Schedule, Cancel, CancelAll };
  Kind kind = Kind::Schedule;
  ScheduledNotification notification;  // Schedule: what was asked; Cancel: the id only
};

class Notifications {
 public:
  // Scheduling an id that is already scheduled replaces it, as the device does.
  static void Schedule(int id, std::string_view title, std::string_view text, std::int64_t dueUnixSeconds);
  // True when something was scheduled under the id.
  static bool Cancel(int id);
  static void CancelAll();

  // Ordered by due time, then id.
  static std::vector<ScheduledNotification> Scheduled();
  static bool IsScheduled(int id);

  static const std::vector<NotificationCall>& Calls();
  static void ClearCalls();

 private:
  friend class Device;
  static void Reset();
};

}  // namespace engine
