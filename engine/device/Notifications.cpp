/*
 * Holds scheduled notifications in memory with at most one entry per id, and beside them a bounded
 * log of the calls made. Schedule and the cancel methods change the first list and append to the
 * second, so a test can check both the outcome and how it was reached. ClearCalls empties only the
 * log.
 */
#include "engine/device/Notifications.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace engine {

namespace {

constexpr std::size_t kMaxRecordedCalls = 10000;

struct NotificationsState {
  std::vector<ScheduledNotification> scheduled;
  std::vector<NotificationCall> calls;
};

NotificationsState& State() {
  static NotificationsState* state = new NotificationsState();
  return *state;
}

void Record(NotificationCall call) {
  auto& calls = State().calls;
  // When the log is full its older half goes first, so 10000 entries become 5001 after the next
  // call.
  if (calls.size() >= kMaxRecordedCalls) calls.erase(calls.begin(), calls.begin() + kMaxRecordedCalls / 2);
  calls.push_back(std::move(call));
}

}  // namespace

void Notifications::Schedule(int id, std::string_view title, std::string_view text,
                             std::int64_t dueUnixSeconds) {
  ScheduledNotification notification{id, std::string(title), std::string(text), dueUnixSeconds};
  auto& scheduled = State().scheduled;
  // An id already present is overwritten in place, which is what keeps ids unique in the list.
  auto found = std::find_if(scheduled.begin(), scheduled.end(),
                            [&](const ScheduledNotification& n) { return n.id == id; });
  if (found != scheduled.end()) {
    *found = notification;
  } else {
    scheduled.push_back(notification);
  }
  // The local copy is moved only now, after the list has taken its own.
  Record(NotificationCall{NotificationCall::Kind::Schedule, std::move(notification)});
}

bool Notifications::Cancel(int id) {
  auto& scheduled = State().scheduled;
  auto before = scheduled.size();
  scheduled.erase(std::remove_if(scheduled.begin(), scheduled.end(),
                                 [&](const ScheduledNotification& n) { return n.id == id; }),
                  scheduled.end());
  // A cancel is logged even when the id was not scheduled; the return value tells the two cases
  // apart.
  NotificationCall call;
  call.kind = NotificationCall::Kind::Cancel;
  call.notification.id = id;
  Record(std::move(call));
  return scheduled.size() != before;
}

void Notifications::CancelAll() {
  State().scheduled.clear();
  NotificationCall call;
  call.kind = NotificationCall::Kind::CancelAll;
  Record(std::move(call));
}

std::vector<ScheduledNotification> Notifications::Scheduled() {
  // Sorting works on a copy, so the stored list keeps its own order.
  std::vector<ScheduledNotification> list = State().scheduled;
  std::sort(list.begin(), list.end(), [](const ScheduledNotification& a, const ScheduledNotification& b) {
    return a.dueUnixSeconds != b.dueUnixSeconds ? a.dueUnixSeconds < b.dueUnixSeconds : a.id < b.id;
  });
  return list;
}

bool Notifications::IsScheduled(int id) {
  const auto& scheduled = State().scheduled;
  return std::any_of(scheduled.begin(), scheduled.end(),
                     [&](const ScheduledNotification& n) { return n.id == id; });
}

const std::vector<NotificationCall>& Notifications::Calls() {
  return State().calls;
}

void Notifications::ClearCalls() {
  State().calls.clear();
}

void Notifications::Reset() {
  State() = NotificationsState();
}

}  // namespace engine
