#pragma once
// Strict reader of the binary object stream. It accepts the record kinds our writer produces (plus the
// equivalent forms the standard serializer may use: BinaryArray of any single-dimension element type,
// libraries announced anywhere before use, forward references, in-place or referenced objects) and refuses
// everything else with a FormatError naming the problem and the byte it was found at.
//
// Guarantees on any input: every length and count is checked against the bytes left before anything is
// allocated for it; the memory spent on the decoded graph is capped relative to the input size; nesting (in
// place, and through references from the root) deeper than kMaxDepth is refused; work is linear in the input.
// Libraries may be named by simple or display name; callers compare them with SameLibrary.
//
// The decoded graph lives in one arena; the reader's own bookkeeping stays with the thread between reads,
// so reading records one after the other allocates next to nothing.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/format/NrbfGraph.h"

namespace engine::nrbf {

class Reader {
 public:
  // Memory the decoded graph may take: kAllocationFactor bytes per input byte plus kAllocationSlack, and
  // never more than kAllocationCeiling.
  static constexpr std::size_t kAllocationFactor = 128;
  static constexpr std::size_t kAllocationSlack = 64 * 1024;
  static constexpr std::size_t kAllocationCeiling = 256u * 1024 * 1024;

  // Decodes one whole stream (header to MessageEnd, nothing after it). The returned graph's Root() is the
  // header's root object; references are resolved into shared objects (cycles are kept as they are).
  static Graph Read(std::span<const std::uint8_t> bytes);
};

}  // namespace engine::nrbf
