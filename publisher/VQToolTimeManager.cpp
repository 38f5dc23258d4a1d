/*
 * Keeps one reference time for the whole process and derives "now" from it by adding the real time
 * since start-up. The reference begins as the device clock; a loop then sends requests to the
 * configured endpoints until one usable answer replaces it and sets the detected flag, which ends
 * the loop. All static functions share this state, so they work without an instance, but only an
 * instance can start the loop. The once-a-day mark stands apart: it reads the device clock and the
 * settings store directly.
 */
#include "publisher/VQToolTimeManager.h"

#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/ZqPlayerPrefs.h"
#include "engine/device/WebRequest.h"
#include "engine/log/Log.h"
#include "engine/kernel/Files.h"
#include "engine/kernel/Paths.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Clock.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"
#include "publisher/RUZURE/UIManager.h"

namespace game {

ENGINE_REGISTER(VQToolTimeManager, engine::Component, "VQToolTimeManager")

namespace {

constexpr const char* kDayFormat = "yyyy-MM-dd";

// An empty reference or urls means "not worked out yet", which is different from a list that was
// read and found empty. seeded tells whether detected already holds a decided value.
struct TimeState {
  std::optional<engine::DateTime> reference;
  bool detected = false;
  bool seeded = false;
  std::optional<std::vector<std::string>> urls;
};

// A function-local static is built on first use, so the state does not depend on the order in
// which other statics are initialised.
TimeState& State() {
  static TimeState state;
  return state;
}

std::vector<std::string> ReadUrls() {
  const auto path = engine::Paths::ContentPath() / "settings" / VQToolTimeManager::kSettingsFile;
  std::vector<std::string> urls;
  const auto text = engine::Files::ReadText(path);
  if (!text) {
    engine::Log::Error("Network time: no settings at " + path.string() + "; the network time stays unknown");
    return urls;
  }
  // The false argument turns parse exceptions off; malformed text comes back as a discarded value
  // and takes the error branch below.
  const auto root = nlohmann::json::parse(*text, nullptr, false);
  if (root.is_discarded() || !root.is_object() || !root.contains("dateUrls") ||
      !root["dateUrls"].is_array()) {
    engine::Log::Error("Network time: " + path.string() +
                       " has no \"dateUrls\" list; the network time stays unknown");
    return urls;
  }
  for (const auto& item : root["dateUrls"]) {
    if (item.is_string()) {
      urls.push_back(item.get<std::string>());
    } else {
      engine::Log::Error("Network time: " + path.string() +
                         ": an entry of \"dateUrls\" is not a text; skipped");
    }
  }
  return urls;
}

// The kind is set to Unspecified, as for the network time in Request, so the reference has the
// same form from either source.
engine::DateTime DeviceNow() {
  return engine::Clock::Current().LocalNow().WithKind(engine::DateTimeKind::Unspecified);
}

// Parses an invariant date; anything else is the minimum date.
engine::DateTime ParseOrMin(const std::string& text) {
  engine::DateTime parsed;
  if (!engine::DateTime::TryParse(text, parsed)) return engine::DateTime::MinValue();
  return parsed;
}

}  // namespace

double VQToolTimeManager::RealTime() {
  return engine::World::Exists() ? static_cast<double>(engine::Time::realtimeSinceStartup()) : 0.0;
}

void VQToolTimeManager::OnCreate() {
  GetDateTimeFromNet();
}

void VQToolTimeManager::GetDateTimeFromNet() {
  // Once the network has answered, the reference is the network's; going back to the device clock would
  // report the device's time as the network's.
  if (!State().detected) State().reference = DeviceNow().AddSeconds(-RealTime());
  StartRoutine(NetworkLoop());
}

engine::DateTime VQToolTimeManager::datetimeStart() {
  // With the device at 10:00:30 and 30 s of real time, the reference is 10:00:00; adding the real
  // time later gives the present again.
  if (!State().reference) State().reference = DeviceNow().AddSeconds(-RealTime());
  return *State().reference;
}

const std::vector<std::string>& VQToolTimeManager::dateUrls() {
  // An empty result is kept too, so a missing settings file is read and reported once, not on
  // every retry.
  if (!State().urls) State().urls = ReadUrls();
  return *State().urls;
}

void VQToolTimeManager::SetDateUrls(std::vector<std::string> urls) {
  State().urls = std::move(urls);
}

// The switch is read only while nothing has decided the flag. When it is on, the flag starts true,
// NetworkLoop asks no endpoint and the reference stays on the device clock.
bool VQToolTimeManager::hasDetectDateTime() {
  TimeState& s = State();
  if (!s.seeded) {
    s.seeded = true;
    s.detected = RUZURE::UIManager::DebugMenu();
  }
  return s.detected;
}

void VQToolTimeManager::SetHasDetectDateTime(bool value) {
  // Marking the flag as seeded keeps the next read from replacing this value with the debug-menu
  // switch.
  State().seeded = true;
  State().detected = value;
}

bool VQToolTimeManager::TryGetTimeNow(engine::DateTime& out) {
  // Filled in even when the answer is false; Now relies on that to fall back to the device-based
  // time.
  out = datetimeStart().AddSeconds(RealTime());
  return hasDetectDateTime();
}

engine::DateTime VQToolTimeManager::Now() {
  engine::DateTime now;
  TryGetTimeNow(now);
  return now.WithKind(engine::DateTimeKind::Unspecified);
}

// Both times are cut to their dates first: from 23:50 yesterday to 00:10 today counts as 1 day,
// though only 20 minutes passed. A later date gives a negative count.
bool VQToolTimeManager::GetDateTimeDay(engine::DateTime date, int n) {
  engine::DateTime now;
  if (!TryGetTimeNow(now)) {
    engine::Log::Info("未获取到网络时间");
    return false;
  }
  // Counted from today, not from the moment the network answered, so a midnight passed during the run counts.
  const int days = (now.Date() - date.Date()).Days();
  engine::Log::Info(date.ToString() + ":相差天数：" + std::to_string(days));
  return days >= n;
}

engine::DateTime VQToolTimeManager::DayTime(std::string_view name, std::string_view value) {
  if (value.empty()) return ParseOrMin(ZqPlayerPrefs::GetStr(name, ""));
  // The text is stored as given, without parsing; an unreadable one shows only at the next read,
  // as the minimum date.
  ZqPlayerPrefs::SetStr(name, value);
  return datetimeStart();
}

bool VQToolTimeManager::GetDayState() {
  const engine::DateTime today = DeviceNow().Date();
  const std::string stored = engine::SettingsStore::Current().GetString(kDayKey, "");
  // The stored text is tested first because GetDay answers today for a missing key, which would
  // make the very first ask look already marked. Any other day, earlier or later, is marked anew.
  if (!stored.empty() && GetDay() == today) return true;
  SetDay(today);
  return false;
}

engine::DateTime VQToolTimeManager::GetDay() {
  engine::SettingsStore& store = engine::SettingsStore::Current();
  const std::string text =
      store.HasKey(kDayKey) ? store.GetString(kDayKey, "") : DeviceNow().Date().ToString(kDayFormat);
  engine::Log::Info(text);
  engine::DateTime day;
  if (!engine::DateTime::TryParse(text, day)) return engine::DateTime::MinValue();
  engine::Log::Info(day.ToString(kDayFormat));
  return day;
}

void VQToolTimeManager::SetDay(engine::DateTime day) {
  engine::SettingsStore::Current().SetString(kDayKey, day.ToString(kDayFormat));
}

void VQToolTimeManager::ResetStatics() {
  State() = TimeState();
}

// The prefix test is case-sensitive. After a loopback name the text must end or go on with ':' or
// '/': "localhost:8080" passes, "localhost.example" does not.
bool VQToolTimeManager::UsableEndpoint(const std::string& url) {
  if (url.rfind("https://", 0) == 0) return true;
  if (url.rfind("http://", 0) == 0) {
    const std::string rest = url.substr(7);
    for (const char* host : {"127.0.0.1", "localhost", "[::1]"}) {
      const std::string h(host);
      if (rest.rfind(h, 0) == 0 &&
          (rest.size() == h.size() || rest[h.size()] == ':' || rest[h.size()] == '/'))
        return true;
    }
  }
  return false;
}

engine::Routine VQToolTimeManager::NetworkLoop() {
  engine::Log::Info("开始查时间");
  while (!hasDetectDateTime()) {
    // The requests run side by side and are not awaited here. Their timeout of 5 s is shorter than
    // the 6 s between rounds; keep that order so that rounds do not pile up.
    for (const std::string& url : dateUrls()) StartRoutine(Request(url));
    co_await engine::WaitSecondsRealtime{kRetrySeconds};
  }
}

// The address is taken by value because the coroutine lives on across its waits, when a referenced
// string could be gone.
engine::Routine VQToolTimeManager::Request(std::string url) {
  if (!UsableEndpoint(url)) {
    engine::Log::Error("Network time: " + url + " is not an https:// address; not asked");
    co_return;
  }
  std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(url, DATE_DETECT_TIMEOUT);
  // Polled a frame at a time: the transfer itself only moves in the frame's device poll.
  while (request->IsPending()) co_await engine::NextFrame{};
  if (request->IsError()) {
    engine::Log::Warning(request->ErrorText());
    co_return;
  }
  const std::optional<std::string> header = request->Header("Date");
  engine::DateTime utc;
  // Several requests can be under way; the first readable date wins and later answers leave the
  // reference alone. A missing or unreadable header changes nothing, so the loop asks again. For
  // example, 12:00:00 UTC at offset +8 h is 20:00:00 local; with 40 s of real time the reference
  // becomes 19:59:20.
  if (!hasDetectDateTime() && header && engine::DateTime::TryParseHttpDate(*header, utc)) {
    const engine::DateTime local =
        (utc + engine::Clock::Current().LocalOffset()).WithKind(engine::DateTimeKind::Unspecified);
    // The header tells the time of the answer; the reference is the time at real time 0, so that "now"
    // (reference + real time) does not count the wait before the answer twice.
    State().reference = local.AddSeconds(-RealTime());
    engine::Log::Info("真实时间：" + local.ToString());
    State().seeded = true;
    State().detected = true;
  }
}

}  // namespace game
