/*
 * Reads a text of one JSON object per line into input events and queues them for playback. Parse
 * splits the text and skips blank and comment lines, ParseLine turns each remaining object into
 * one event, and LineReader supplies the checked field access. Anything unexpected throws
 * InputScriptError with the source and line number, so a script loads whole or not at all. Play
 * then hands the stored events to InputInjector.
 */
#include "engine/input/InputScript.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/input/InputInjector.h"
#include "engine/log/Quote.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Checked access to the fields of one line, with errors that point at that line. It keeps a
// reference to the source name, so it must not outlive that string.
class LineReader {
 public:
  LineReader(const std::string& source, size_t line) : source_(source), line_(line) {}
  // Never returns, which is why callers can use an iterator or an optional right after testing it.
  [[noreturn]] void Fail(const std::string& what) const {
    throw InputScriptError(source_ + ":" + std::to_string(line_) + ": " + what);
  }
  double Number(const Json& obj, const char* key, const char* where) const {
    auto it = obj.find(key);
    if (it == obj.end()) Fail(std::string(where) + " needs " + Quote(key));
    if (!it->is_number()) Fail(std::string(where) + ": " + Quote(key) + " must be a number");
    double v = it->get<double>();
    if (!std::isfinite(v)) Fail(std::string(where) + ": " + Quote(key) + " must be finite");
    return v;
  }
  bool Bool(const Json& obj, const char* key, const char* where) const {
    auto it = obj.find(key);
    if (it == obj.end()) Fail(std::string(where) + " needs " + Quote(key));
    if (!it->is_boolean()) Fail(std::string(where) + ": " + Quote(key) + " must be true or false");
    return it->get<bool>();
  }
  // A number written with a fraction, such as 5.0, is refused even when its value is whole. The
  // range is tested in 64 bits before narrowing, so an oversized value cannot wrap into range.
  int Int(const Json& obj, const char* key, const char* where, int lo, int hi) const {
    auto it = obj.find(key);
    if (it == obj.end()) Fail(std::string(where) + " needs " + Quote(key));
    if (!it->is_number_integer()) Fail(std::string(where) + ": " + Quote(key) + " must be a whole number");
    auto v = it->get<int64_t>();
    if (v < lo || v > hi)
      Fail(std::string(where) + ": " + Quote(key) + " must be from " + std::to_string(lo) + " to " +
           std::to_string(hi));
    return static_cast<int>(v);
  }
  // Refuses keys outside the list, so a misspelt name is reported instead of being ignored.
  void OnlyKeys(const Json& obj, std::initializer_list<const char*> allowed, const char* where) const {
    for (auto& [key, value] : obj.items()) {
      bool ok = false;
      for (const char* a : allowed) ok = ok || key == a;
      if (!ok) Fail(std::string(where) + ": unknown key " + Quote(key));
    }
  }

 private:
  const std::string& source_;
  size_t line_;
};

// Accepts both spellings of cancelled; matching is case-sensitive.
TouchPhase ParsePhase(const std::string& name, const LineReader& r) {
  if (name == "began") return TouchPhase::Began;
  if (name == "moved") return TouchPhase::Moved;
  if (name == "stationary") return TouchPhase::Stationary;
  if (name == "ended") return TouchPhase::Ended;
  if (name == "canceled" || name == "cancelled") return TouchPhase::Canceled;
  r.Fail("touch: unknown phase " + Quote(name) + " (began, moved, stationary, ended, canceled)");
}

// Settles when the event happens, then which kind it is, then reads that kind's fields. For
// example, frame 3 with key "Escape" and down true becomes a Key event for frame 3.
InputEvent ParseLine(const Json& j, const LineReader& r) {
  if (!j.is_object()) r.Fail("each line must be a JSON object");
  InputEvent e;
  const bool hasFrame = j.contains("frame"), hasTime = j.contains("t");
  // Equal flags mean that both or neither were given.
  if (hasFrame == hasTime) r.Fail("give exactly one of \"frame\" and \"t\"");
  if (hasFrame) {
    e.frame = r.Int(j, "frame", "line", 0, std::numeric_limits<int>::max());
  } else {
    e.time = r.Number(j, "t", "line");
    if (e.time < 0) r.Fail("\"t\" must not be negative");
  }
  // Counting the kinds catches a line with none and a line with several in one test.
  const int kinds = int(j.contains("touch")) + int(j.contains("key")) + int(j.contains("mouse"));
  if (kinds != 1) r.Fail("give exactly one of \"touch\", \"key\" and \"mouse\"");
  if (j.contains("touch")) {
    r.OnlyKeys(j, {"frame", "t", "touch"}, "line");
    const Json& t = j["touch"];
    if (!t.is_object()) r.Fail("\"touch\" must be an object");
    r.OnlyKeys(t, {"id", "phase", "x", "y"}, "touch");
    e.kind = InputEvent::Kind::Touch;
    e.fingerId = r.Int(t, "id", "touch", 0, 63);
    auto phase = t.find("phase");
    if (phase == t.end() || !phase->is_string()) r.Fail("touch needs \"phase\" as a text");
    e.phase = ParsePhase(phase->get<std::string>(), r);
    e.position = {static_cast<float>(r.Number(t, "x", "touch")), static_cast<float>(r.Number(t, "y", "touch"))};
  } else if (j.contains("key")) {
    r.OnlyKeys(j, {"frame", "t", "key", "down"}, "line");
    const Json& k = j["key"];
    if (!k.is_string()) r.Fail("\"key\" must be a key name such as \"Escape\"");
    auto code = KeyCodeFromName(k.get<std::string>());
    // The None key is refused like an unknown name, since it stands for no key.
    if (!code || *code == KeyCode::None) r.Fail("unknown key " + Quote(k.get<std::string>()));
    e.kind = InputEvent::Kind::Key;
    e.key = *code;
    e.down = r.Bool(j, "down", "key line");
  } else {
    r.OnlyKeys(j, {"frame", "t", "mouse"}, "line");
    const Json& m = j["mouse"];
    if (!m.is_object()) r.Fail("\"mouse\" must be an object");
    r.OnlyKeys(m, {"button", "down", "x", "y"}, "mouse");
    e.position = {static_cast<float>(r.Number(m, "x", "mouse")), static_cast<float>(r.Number(m, "y", "mouse"))};
    // A button makes this a press or release at the position; without one it is a plain move.
    if (m.contains("button")) {
      e.kind = InputEvent::Kind::MouseButton;
      e.button = r.Int(m, "button", "mouse", 0, InputState::kMouseButtons - 1);
      e.down = r.Bool(m, "down", "mouse");
    } else {
      // Without a button, "down" would have nothing to act on, so it is an error and not ignored.
      if (m.contains("down")) r.Fail("mouse: \"down\" needs \"button\"");
      e.kind = InputEvent::Kind::MouseMove;
    }
  }
  return e;
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, const std::string& source) {
  InputScript script;
  size_t lineNo = 0, pos = 0;
  // For "a\nb" the position goes 0, 2, 4 and the loop stops, as 4 is past the size of 3. A text
  // ending in a newline gives one last empty line, which is skipped below.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // Counted before blank and comment lines are skipped, so errors give the line number seen in
    // an editor.
    ++lineNo;
    // Lets scripts with Windows line endings parse the same way.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') continue;
    LineReader reader(source, lineNo);
    // The last argument turns exceptions off: bad JSON comes back as a discarded value, which is
    // then reported with its line number.
    Json j = Json::parse(line.begin(), line.end(), nullptr, false);
    if (j.is_discarded()) reader.Fail("not valid JSON");
    script.events_.push_back(ParseLine(j, reader));
  }
  return script;
}

// Reads the whole file before parsing and uses its path as the source name in errors.
InputScript InputScript::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw InputScriptError(file.string() + ": cannot read the input script");
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

// Frames and times are queued as written, not shifted to the moment of the call. The script keeps
// its events, and a world must exist by now.
void InputScript::Play() const {
  for (const InputEvent& e : events_) InputInjector::Queue(e);
}

}  // namespace engine
