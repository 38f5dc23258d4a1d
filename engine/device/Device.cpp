/*
 * Keeps the clock and callback queue that the device services share. Defer stamps each callback
 * with a due time, a running number and the current poll count. Poll moves the clock, lets web
 * requests and the publisher SDK advance, then runs what is due. Reset clears the queue and
 * counters before resetting the other services.
 */
#include "engine/device/Device.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/device/Application.h"
#include "engine/device/GameServices.h"
#include "engine/device/Haptics.h"
#include "engine/device/Notifications.h"
#include "engine/device/PublisherSdk.h"
#include "engine/device/WebRequest.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

struct QueuedCallback {
  double due = 0;
  std::uint64_t sequence = 0;
  std::uint64_t queuedAtPoll = 0;
  std::function<void()> fn;
};

struct DeviceState {
  double now = 0;
  std::uint64_t pollCount = 0;
  std::uint64_t nextSequence = 0;
  bool polling = false;
  std::vector<QueuedCallback> queue;
};

DeviceState& State() {
  // Never destroyed: services held by static objects may still queue work while the process exits.
  static DeviceState* state = new DeviceState();
  return *state;
}

}  // namespace

void Device::Poll(double realtimeSeconds) {
  DeviceState& s = State();
  if (s.polling) {
    Log::Warning("Device::Poll called from inside a device callback; ignored");
    return;
  }
  s.polling = true;
  if (std::isfinite(realtimeSeconds) && realtimeSeconds > s.now) s.now = realtimeSeconds;
  // Counting up before the services run means that anything they queue below carries the current
  // count and waits for the next Poll.
  ++s.pollCount;

  WebRequest::PollAll();
  PublisherSdk::Update(s.now);

  // Take the due callbacks out first: whatever they queue belongs to the next Poll.
  std::vector<QueuedCallback> due;
  // A callback queued while the count is 7 can run from Poll 8 on, once its due time is reached.
  auto keep = std::stable_partition(s.queue.begin(), s.queue.end(), [&](const QueuedCallback& c) {
    return !(c.queuedAtPoll < s.pollCount && c.due <= s.now);
  });
  std::move(keep, s.queue.end(), std::back_inserter(due));
  s.queue.erase(keep, s.queue.end());
  // Callbacks run by due time, and those with equal times run in the order they were queued.
  std::sort(due.begin(), due.end(), [](const QueuedCallback& a, const QueuedCallback& b) {
    return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
  });
  for (QueuedCallback& c : due) {
    try {
      c.fn();
    } catch (const std::exception& e) {
      Log::Error(std::string("Device callback failed: ") + e.what());
    } catch (...) {
      Log::Error("Device callback failed with an unknown error");
    }
  }
  s.polling = false;
}

void Device::Reset() {
  DeviceState& s = State();
  WebRequest::AbortAll();
  s.queue.clear();
  s.now = 0;
  s.pollCount = 0;
  s.nextSequence = 0;
  Haptics::Reset();
  Notifications::Reset();
  GameServices::Reset();
  Application::Reset();
  PublisherSdk::Reset();
}

double Device::Now() {
  return State().now;
}

std::uint64_t Device::PollCount() {
  return State().pollCount;
}

void Device::Defer(double delaySeconds, std::function<void()> fn) {
  if (!fn) return;
  DeviceState& s = State();
  // A delay that is negative, infinite or not a number becomes zero, which still means the next
  // Poll, not this call.
  if (!std::isfinite(delaySeconds) || delaySeconds < 0) delaySeconds = 0;
  s.queue.push_back(QueuedCallback{s.now + delaySeconds, s.nextSequence++, s.pollCount, std::move(fn)});
}

std::size_t Device::PendingCallbacks() {
  return State().queue.size();
}

}  // namespace engine
