/*
 * Sends each message to the console if its level passes the threshold, then to every registered
 * sink whatever the level. Threshold, sinks and the next sink number live in one function-local
 * state that all the static methods share. LogCapture builds on this: it registers a sink that
 * stores lines, optionally turns the console off, and undoes both when destroyed.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {
struct LogState {
  LogLevel console = LogLevel::Info;
  int nextSink = 1;
  std::map<int, Log::Sink> sinks;
};
// Built on first call, so code that logs during static initialisation still finds it ready.
LogState& State() {
  static LogState state;
  return state;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  // Off is the highest value, so a threshold of Off stops every real level; the second test keeps
  // a line written at level Off itself from passing.
  if (level >= s.console && level != LogLevel::Off) {
    std::FILE* out = level >= LogLevel::Warning ? stderr : stdout;
    // A string_view need not end in a zero byte, so the length goes in as the precision.
    std::fprintf(out, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
  }
  if (s.sinks.empty()) return;
  LogLine line{level, std::string(text)};
  // A sink may remove itself while it runs.
  auto copy = s.sinks;
  for (auto& [id, sink] : copy) sink(line);
}

void Log::SetConsoleLevel(LogLevel level) { State().console = level; }
LogLevel Log::ConsoleLevel() { return State().console; }

// Matches exactly, case included; on an unknown name out keeps its old value.
bool Log::ParseLevel(std::string_view name, LogLevel& out) {
  static const std::pair<const char*, LogLevel> kNames[] = {{"debug", LogLevel::Debug},
                                                            {"info", LogLevel::Info},
                                                            {"warning", LogLevel::Warning},
                                                            {"error", LogLevel::Error},
                                                            {"off", LogLevel::Off}};
  for (auto& [n, l] : kNames) {
    if (name == n) {
      out = l;
      return true;
    }
  }
  return false;
}

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Off: return "off";
  }
  return "?";
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  // Numbers only count up, so a removed sink's id is not handed out again.
  int id = s.nextSink++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }

LogCapture::LogCapture(bool keepConsole) : previousConsole_(Log::ConsoleLevel()) {
  if (!keepConsole) Log::SetConsoleLevel(LogLevel::Off);
  // The sink holds this, which is why the class cannot be copied.
  sink_ = Log::AddSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
  // The sink must go before lines_ is destroyed, or a later message would write into a dead
  // object.
  Log::RemoveSink(sink_);
  Log::SetConsoleLevel(previousConsole_);
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  for (auto& l : lines_)
    if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
  return false;
}

// Counts lines, not occurrences: a fragment found twice in one line adds one.
int LogCapture::Count(std::string_view fragment) const {
  int n = 0;
  for (auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
