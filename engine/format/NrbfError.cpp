/*
 * Composes the whole message at construction, so the base class's what() already carries the
 * position: "bad tag" at 17 reads "bad tag (at byte 17)".
 */
#include "engine/format/NrbfError.h"

namespace engine::nrbf {

namespace {
std::string Compose(const std::string& what, std::size_t offset) {
  if (offset == FormatError::kNoOffset) return what;
  return what + " (at byte " + std::to_string(offset) + ")";
}
}  // namespace

FormatError::FormatError(const std::string& what, std::size_t offset)
    : std::runtime_error(Compose(what, offset)), offset_(offset) {}

}  // namespace engine::nrbf
