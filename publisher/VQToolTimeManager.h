#pragma once
// The time of day that the player cannot move by changing the device clock. At start the manager asks the
// configured endpoints at once, every 6 s, until one answer carries a "Date" header in one of the three HTTP
// date forms; from then on "now" is that moment plus the real time that has passed since, so a clock change
// on the device no longer moves it. The day functions beside it compare stored dates with that "now" and keep the
// once-a-day mark shared by the update notice and the analytics counters.
//
// The endpoints come from content/settings/network_time.json ({"dateUrls": [...]}), never from code. Only
// https:// endpoints are asked (the peer's certificate is checked by the web layer); plain http:// is
// accepted only for a loopback host, so a local test server can stand in.
//
// Stored dates are written in invariant forms, "yyyy-MM-dd" for the day mark and "yyyy-MM-ddTHH:mm:ss" for
// named dates, so a change of the device's language cannot turn them into nonsense; a text that does not
// parse reads as the minimum date.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/DateTime.h"
#include "engine/kernel/Routine.h"
#include "publisher/RUZURE/MonoSingleton.h"

namespace engine {
class WebRequest;
}

namespace game {

class VQToolTimeManager : public RUZURE::MonoSingleton<VQToolTimeManager> {
 public:
  ENGINE_TYPE(VQToolTimeManager)
 public:
  static constexpr double DATE_DETECT_TIMEOUT = 5;
  static constexpr float kRetrySeconds = 6;
  static constexpr const char* kDayKey = "UPDATETIMEAPK";
  static constexpr const char* kSettingsFile = "network_time.json";

  // Set when the manager wakes: the reference time starts from the device clock and the loop starts.
  void OnCreate() override;

  // Resets the reference to the device clock (unless the network time is already known) and starts a loop.
  void GetDateTimeFromNet();

  // The reference: the local date and time at real time 0 of this process.
  static engine::DateTime datetimeStart();
  // The endpoints asked, in order; read from the content settings on first use.
  static const std::vector<std::string>& dateUrls();
  static void SetDateUrls(std::vector<std::string> urls);

  // On the first read the flag is seeded from the publisher's debug-menu switch.
  static bool hasDetectDateTime();
  static void SetHasDetectDateTime(bool value);

  // out = reference + real time since start-up; answers whether the network time is known.
  static bool TryGetTimeNow(engine::DateTime& out);
  // Now as day counts see it: the network time when known, the device clock's otherwise.
  static engine::DateTime Now();
  // Whether at least n whole calendar days lie between the given date and now; false without network time.
  static bool GetDateTimeDay(engine::DateTime date, int n);
  // value blank: the date stored under name (the minimum date when absent or unreadable); value given: the
  // value is stored under name. Answers the reference time in the second case.
  static engine::DateTime DayTime(std::string_view name, std::string_view value);
  // The first ask of a calendar day (device clock) answers false and marks the day; later asks answer true.
  static bool GetDayState();
  static engine::DateTime GetDay();
  static void SetDay(engine::DateTime day);

  // Back to the start of a process: the reference from the device clock, nothing detected, settings unread.
  static void ResetStatics();

 private:
  engine::Routine NetworkLoop();
  engine::Routine Request(std::string url);
  static bool UsableEndpoint(const std::string& url);
  static double RealTime();
};

}  // namespace game
