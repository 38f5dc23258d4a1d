#pragma once
// A script of timed input, one JSON object a line, played into the world's input queue:
//   {"frame": 12, "touch": {"id": 0, "phase": "began", "x": 540, "y": 960}}
//   {"t": 1.5, "key": "Escape", "down": true}
//   {"t": 2.0, "mouse": {"button": 0, "down": true, "x": 10, "y": 20}}   (without "button": a move)
// "frame" is the frame number (the first frame is 1); "t" is unscaled seconds since the start. Blank lines
// and lines starting with '#' are skipped. Anything else is refused with the line number, before any
// event is queued.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputState.h"

namespace engine {

class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class InputScript {
 public:
  // `source` names the script in errors ("input.jsonl:3: ...").
  static InputScript Parse(std::string_view text, const std::string& source = "input");
  static InputScript Load(const std::filesystem::path& file);

  const std::vector<InputEvent>& events() const { return events_; }
  // Queues every event into the current world's input.
  void Play() const;

 private:
  std::vector<InputEvent> events_;
};

}  // namespace engine
