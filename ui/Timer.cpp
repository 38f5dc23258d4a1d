/*
 * Counts down to a stored end moment instead of subtracting time each frame, so pauses and
 * restarts cost no accuracy. StartChrono fixes the end and saves it; OnFixedUpdate then calls
 * Refresh, which works out the time left from the clock, writes the texts and calls EndChrono once
 * the end is reached. OnCreate picks up a saved countdown through Load and Parse. All of this
 * state lives in timerNext, whose name also selects the file.
 */
#include "ui/Timer.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/log/Quote.h"
#include "engine/kernel/Files.h"
#include "engine/kernel/Paths.h"
#include "engine/time/Clock.h"

namespace game {

ENGINE_REGISTER(Timer, engine::Component, "Timer")

void Timer::TimerData::Reflect(engine::FieldsBuilder<TimerData>& b) {
  // Only the name is exposed; the running flag and the end moment come from the file or from
  // StartChrono.
  b.Field("timerName", &TimerData::timerName);
}

void Timer::Reflect(engine::FieldsBuilder<Timer>& b) {
  b.Field("timerText", &Timer::timerText);
  b.Field("readyTimer", &Timer::readyTimer);
  b.Field("secondsToCompleteEvent", &Timer::secondsToCompleteEvent);
  b.Field("timerNext", &Timer::timerNext);
}

namespace {

const engine::DateTime& Epoch() {
  static const engine::DateTime epoch(1970, 1, 1);
  return epoch;
}

// The end moments a date can hold (years 1 to 9999), in seconds from the epoch. A record outside them could
// never be shown or compared with now.
constexpr std::int64_t kFirstEpochSecond =
    -engine::DateTime::UnixEpochTicks / engine::TimeSpan::TicksPerSecond;
constexpr std::int64_t kLastEpochSecond =
    (engine::DateTime::MaxTicks - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerSecond;

// Pads to at least two digits and cuts nothing: 5 gives "05" and 123 gives "123".
std::string TwoDigits(long long value) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%02lld", value);
  return buffer;
}

}  // namespace

engine::DateTime Timer::LocalNow() {
  return engine::Clock::Current().LocalNow().WithKind(engine::DateTimeKind::Unspecified);
}

// Names must differ between timers, as two with the same name would read and overwrite one file.
std::filesystem::path Timer::FilePath() const {
  return engine::Paths::PersistentDataPath() / ("Timer_" + timerNext.timerName + ".txt");
}

void Timer::OnCreate() {
  startTimer = Epoch();
  // A running record needs nothing more here: the first OnFixedUpdate works out the time left, and
  // ends the countdown if its end passed while the application was closed.
  if (Load() && timerNext.timerActivate) return;
  EndChrono();
}

void Timer::StartChrono() {
  const engine::DateTime end = LocalNow().AddSeconds(secondsToCompleteEvent);
  // Whole seconds: the fraction of the start second is dropped, so the end falls on a whole second.
  timerNext.nextEpochTime = (end - Epoch()).Ticks() / engine::TimeSpan::TicksPerSecond;
  // Measured from the rounded end: a 10-second countdown started at 10:00:00.7 ends at 10:00:10,
  // with about 9.3 seconds left.
  timerNext.timeLeft = Epoch().AddSeconds(static_cast<double>(timerNext.nextEpochTime)) - LocalNow();
  timerNext.timerActivate = true;
  Save();
  DisplayChrono(true);
}

// Does not save. A file that still says running holds an end in the past, so the next load ends it
// again at its first Refresh.
void Timer::EndChrono() {
  timerNext.timerActivate = false;
  DisplayChrono(false);
}

void Timer::DisplayChrono(bool display) {
  for (const auto& text : timerText)
    if (engine::TextBase* t = text.get()) t->object().SetActive(display);
  for (const auto& ready : readyTimer)
    if (engine::Object* o = ready.get()) o->SetActive(!display);
}

// Saves, unlike EndChrono, because the end may still lie ahead and an unsaved stop would resume at
// the next load. An override of EndChrono is not called.
void Timer::StopChrono() {
  timerNext.timerActivate = false;
  DisplayChrono(false);
  Save();
}

void Timer::Refresh() {
  timerNext.timeLeft = Epoch().AddSeconds(static_cast<double>(timerNext.nextEpochTime)) - LocalNow();
  const std::string text = TimeLeftText(timerNext.timeLeft);
  for (const auto& t : timerText)
    if (engine::TextBase* label = t.get()) label->text = text;
  if (timerNext.timeLeft <= engine::TimeSpan::Zero()) EndChrono();
}

void Timer::OnFixedUpdate() {
  // EndChrono clears this flag, so reaching the end is handled once.
  if (timerNext.timerActivate) Refresh();
}

void Timer::RemoveTimeDirectly(int timeToRemove) {
  if (!timerNext.timerActivate) return;
  // The clamp keeps the end within the range Parse accepts. A negative timeToRemove lengthens the
  // countdown.
  timerNext.nextEpochTime =
      std::clamp(timerNext.nextEpochTime - timeToRemove, kFirstEpochSecond, kLastEpochSecond);
  // Before the save, so that an ending is recorded: with 30 seconds left, removing 60 ends the
  // countdown and the file says stopped.
  Refresh();
  Save();
}

// Shortens the length used by the next StartChrono, not a running countdown. The fraction is
// dropped: 2.9 removes 2 seconds.
void Timer::RemoveTime(float timeToRemove) {
  secondsToCompleteEvent -= static_cast<int>(timeToRemove);
}

double Timer::GetMinutesTimer() const {
  // Integer division gives whole minutes of the full length, not of the time left: 90 seconds give
  // 1.
  return static_cast<double>(secondsToCompleteEvent / 60);
}

void Timer::OnApplicationQuit() {
  Save();
}

std::string Timer::TimeLeftText(engine::TimeSpan timeLeft) {
  const long long total = timeLeft.Ticks() / engine::TimeSpan::TicksPerSecond;
  // 259200 seconds are three days, and both limits are exclusive. 300000 seconds give "03天11时",
  // exactly three days give "72:00:00", and exactly one hour gives "60:00".
  if (timeLeft.TotalSeconds() > 259200) {
    return TwoDigits(timeLeft.Days()) + "天" + TwoDigits(timeLeft.Hours()) + "时";
  }
  if (timeLeft.TotalSeconds() > 3600) {
    return TwoDigits(total / 3600) + ":" + TwoDigits(timeLeft.Minutes()) + ":" +
           TwoDigits(timeLeft.Seconds());
  }
  return TwoDigits(total / 60) + ":" + TwoDigits(timeLeft.Seconds());
}

std::string Timer::Serialize(const TimerData& data) {
  nlohmann::ordered_json json;
  json["timerName"] = data.timerName;
  json["timerActivate"] = data.timerActivate;
  json["nextEpochTime"] = data.nextEpochTime;
  // Bytes that are not valid UTF-8 are replaced; the default handler would throw.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<Timer::TimerData> Timer::Parse(const std::string& text) {
  // Bad JSON comes back as a discarded value rather than an exception. Missing members keep their
  // defaults, so "{}" is a stopped record, while a member of the wrong type rejects the whole
  // text.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  TimerData data;
  if (auto it = json.find("timerName"); it != json.end()) {
    if (!it->is_string()) return std::nullopt;
    data.timerName = it->get<std::string>();
  }
  if (auto it = json.find("timerActivate"); it != json.end()) {
    if (!it->is_boolean()) return std::nullopt;
    data.timerActivate = it->get<bool>();
  }
  if (auto it = json.find("nextEpochTime"); it != json.end()) {
    if (!it->is_number_integer()) return std::nullopt;
    // An unsigned beyond the signed range would wrap when read as one.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(kLastEpochSecond))
      return std::nullopt;
    data.nextEpochTime = it->get<std::int64_t>();
    if (data.nextEpochTime < kFirstEpochSecond || data.nextEpochTime > kLastEpochSecond) return std::nullopt;
  }
  return data;
}

void Timer::Save() {
  engine::Files::WriteAll(FilePath(), Serialize(timerNext));
}

bool Timer::Load() {
  const std::filesystem::path path = FilePath();
  // No file is the normal first run, so nothing is logged.
  if (!engine::Files::Exists(path)) return false;
  const std::optional<std::string> text = engine::Files::ReadText(path);
  const std::optional<TimerData> record = text ? Parse(*text) : std::nullopt;
  if (!record) {
    // Kept aside, as the next save would otherwise replace it.
    const std::optional<std::filesystem::path> aside = engine::Files::KeepAside(path);
    engine::Log::Warning(
        "Timer " + engine::Quote(timerNext.timerName) + ": " + path.string() + " is not a countdown record" +
        (aside ? "; kept as " + aside->string() : std::string()) + "; the countdown starts stopped");
    return false;
  }
  // The scene names the countdown: a record without a name (or another one) must not send later saves to
  // another file.
  timerNext.timerActivate = record->timerActivate;
  timerNext.nextEpochTime = record->nextEpochTime;
  // Stays zero until the first Refresh.
  timerNext.timeLeft = engine::TimeSpan::Zero();
  return true;
}

}  // namespace game
