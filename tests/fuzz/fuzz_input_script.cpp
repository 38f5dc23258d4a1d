// Feeds arbitrary text to the input-script reader: it must read the events or refuse with an error naming
// the line, never crash or hang, and the error must stay short whatever the line holds. What it reads must
// queue into a world without trouble.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/input/InputScript.h"
#include "engine/log/Log.h"
#include "engine/kernel/World.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Off);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const engine::InputScript script = engine::InputScript::Parse(text, "fuzz.jsonl");
    engine::World world;
    script.Play();
    world.Steps(2);
  } catch (const engine::InputScriptError& e) {
    if (std::string_view(e.what()).size() > 1000) std::abort();
  }
  return 0;
}
