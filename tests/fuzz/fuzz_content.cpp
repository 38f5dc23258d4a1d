// Feeds arbitrary text to the content loader as a file of object nodes: it must build the objects or refuse
// with a content error, never crash, hang or run out of stack, and its message must stay short whatever the
// input holds. The nodes are built dormant (as templates are), so only loading runs, not the game's steps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/kernel/ContentLoader.h"
#include "engine/kernel/Paths.h"
#include "engine/store/SettingsStore.h"
#include "engine/kernel/World.h"

namespace {

void Prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::Log::SetConsoleLevel(engine::LogLevel::Off);
  // Templates named by the input come from the real content; nothing may be written outside a scratch folder.
  engine::Paths::SetContentPath(VELMORAND_SOURCE_DIR "/content");
  engine::Paths::SetPersistentDataPath(std::filesystem::temp_directory_path() / "velmorand-fuzz-content");
  engine::SettingsStore::SetCurrent(engine::SettingsStore::OpenInMemory());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Prepare();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::World world;
  try {
    const engine::Json doc = engine::ContentLoader::ParseJson(text, "fuzz.json");
    if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array()) {
      for (const engine::Json& node : doc["objects"])
        engine::ContentLoader::BuildDormant(node, world.templateScene(), "fuzz.json");
    } else {
      engine::ContentLoader::BuildDormant(doc, world.templateScene(), "fuzz.json");
    }
  } catch (const engine::ContentError& e) {
    if (std::string_view(e.what()).size() > 2000) std::abort();
  }
  return 0;
}
