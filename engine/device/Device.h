#pragma once
// The device services (web requests, haptics, notifications, game services, application, publisher SDK) are
// plain services advanced by one call the frame loop makes once per frame on the main thread. Nothing here
// runs on another thread or calls back from inside the request that caused it: answers are queued and handed
// out by a later Poll, which is when a real device's callbacks would arrive too.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

class Device {
 public:
  // Advances the web transfers and the stand-ins, then runs the queued callbacks that are due. The value is
  // the real time since start-up; it never goes backwards (a smaller value is treated as the last one).
  static void Poll(double realtimeSeconds);

  // Returns every service to its start state: pending transfers aborted, queued callbacks dropped, records
  // cleared, configuration back to the built-in defaults. For tests.
  static void Reset();

  // The real time given to the latest Poll (0 before the first one).
  static double Now();
  static std::uint64_t PollCount();

  // Queues fn for a later Poll whose real time is at least Now() + delaySeconds. Callbacks queued during a
  // Poll wait for the next one, so a callback never runs inside the call that queued it.
  static void Defer(double delaySeconds, std::function<void()> fn);
  static std::size_t PendingCallbacks();
};

}  // namespace engine
