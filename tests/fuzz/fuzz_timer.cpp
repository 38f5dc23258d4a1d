// Feeds arbitrary text to the countdown-file reader: it must accept a record or refuse it, never crash. An
// accepted record must survive being written and read again unchanged, and its end moment must be usable
// at any date the clock can show (the first and the last), as a running countdown uses it at every step.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/time/DateTime.h"
#include "ui/Timer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using game::Timer;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<Timer::TimerData> record = Timer::Parse(text);
  if (!record) return 0;
  const std::optional<Timer::TimerData> again = Timer::Parse(Timer::Serialize(*record));
  if (!again || again->timerName != record->timerName || again->timerActivate != record->timerActivate ||
      again->nextEpochTime != record->nextEpochTime)
    std::abort();
  const engine::DateTime end =
      engine::DateTime(1970, 1, 1).AddSeconds(static_cast<double>(record->nextEpochTime));
  for (const engine::DateTime& now : {engine::DateTime::MinValue(), engine::DateTime::MaxValue()})
    (void)Timer::TimeLeftText(end - now);
  return 0;
}
