#pragma once
// The one source of wall-clock dates the game reads. Everything asks Clock::Current(), so tests (and tools)
// swap in a ManualClock to set the date, the time and the time zone.
#include <memory>

#include "engine/time/DateTime.h"

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Now, as a Utc date.
  virtual DateTime UtcNow() const = 0;
  // How far local time is ahead of UTC right now (negative west of Greenwich).
  virtual TimeSpan LocalOffset() const = 0;
  // UtcNow() + LocalOffset(), as a Local date.
  virtual DateTime LocalNow() const;

  // The process-wide clock: a SystemClock until SetCurrent is called. SetCurrent(nullptr) restores it.
  static Clock& Current();
  static void SetCurrent(std::shared_ptr<Clock> clock);
};

// The machine's clock and time zone.
class SystemClock : public Clock {
 public:
  DateTime UtcNow() const override;
  TimeSpan LocalOffset() const override;
  // Reads the time once, so the offset always belongs to the same instant (it changes across daylight
  // saving).
  DateTime LocalNow() const override;
};

// A clock that stands still until told otherwise.
class ManualClock : public Clock {
 public:
  explicit ManualClock(DateTime utcNow = DateTime(2000, 1, 1, DateTimeKind::Utc),
                       TimeSpan offset = TimeSpan());
  DateTime UtcNow() const override { return now_; }
  TimeSpan LocalOffset() const override { return offset_; }

  // Sets the current instant; the date is taken as UTC whatever its kind.
  void Set(DateTime utcNow) { now_ = utcNow.WithKind(DateTimeKind::Utc); }
  // Sets the clock so that LocalNow() answers `localNow` under the current offset.
  void SetLocal(DateTime localNow) { Set(localNow - offset_); }
  void Advance(TimeSpan span) { now_ += span; }
  void SetLocalOffset(TimeSpan offset) { offset_ = offset; }

 private:
  DateTime now_;
  TimeSpan offset_;
};

}  // namespace engine
