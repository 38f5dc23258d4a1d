/*
 * One process-wide slot holds the current clock, made on first use and swapped by SetCurrent.
 * SystemClock reads the machine's time once into a Sample, as ticks and as seconds. The seconds
 * then give the UTC offset for that same instant.
 */
#include "engine/time/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {

std::shared_ptr<Clock>& Slot() {
  static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
  return clock;
}

struct Sample {
  DateTime utc;
  std::time_t seconds;
};

Sample Now() {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  auto now = std::chrono::system_clock::now();
  std::int64_t ticks = std::chrono::duration_cast<Ticks>(now.time_since_epoch()).count();
  return {DateTime(DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc),
          std::chrono::system_clock::to_time_t(now)};
}

TimeSpan OffsetAt(std::time_t seconds) {
  std::tm local{};
  // A failed conversion counts as offset zero, so local time then equals UTC.
  if (localtime_r(&seconds, &local) == nullptr) return TimeSpan();
  return TimeSpan::FromTicks(static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

}  // namespace

DateTime Clock::LocalNow() const {
  // The sum keeps the Utc label of UtcNow(), so it is relabelled here.
  return (UtcNow() + LocalOffset()).WithKind(DateTimeKind::Local);
}

Clock& Clock::Current() {
  return *Slot();
}

void Clock::SetCurrent(std::shared_ptr<Clock> clock) {
  // References from an earlier Current() stay valid only while something else owns the old clock.
  Slot() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

DateTime SystemClock::UtcNow() const {
  return Now().utc;
}

TimeSpan SystemClock::LocalOffset() const {
  return OffsetAt(Now().seconds);
}

DateTime SystemClock::LocalNow() const {
  Sample s = Now();
  return (s.utc + OffsetAt(s.seconds)).WithKind(DateTimeKind::Local);
}

ManualClock::ManualClock(DateTime utcNow, TimeSpan offset)
    : now_(utcNow.WithKind(DateTimeKind::Utc)), offset_(offset) {}

}  // namespace engine
