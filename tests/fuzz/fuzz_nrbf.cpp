// Feeds arbitrary bytes to the strict stream reader: it must refuse or accept, never crash, hang or blow up
// memory. What it accepts must also survive being written and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/format/Nrbf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace engine::nrbf;
  try {
    const Graph graph = Reader::Read(std::span<const std::uint8_t>(data, size));
    // Our writer may lay an accepted stream out differently (ids, in-place forms), but its output must be
    // readable and stable from then on.
    const std::vector<std::uint8_t> once = Writer::Write(graph);
    const std::vector<std::uint8_t> twice = Writer::Write(Reader::Read(once));
    if (once != twice) std::abort();
  } catch (const FormatError&) {
  }
  return 0;
}
