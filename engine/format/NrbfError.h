#pragma once
// The one error the binary object-stream codec raises: what went wrong and, when reading, at which byte.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace engine::nrbf {

class FormatError : public std::runtime_error {
 public:
  static constexpr std::size_t kNoOffset = static_cast<std::size_t>(-1);

  // `offset` is the byte position in the stream the problem was found at; kNoOffset when the error is about
  // an already decoded value (a wrong member type asked for by a caller, say).
  explicit FormatError(const std::string& what, std::size_t offset = kNoOffset);

  std::size_t Offset() const { return offset_; }
  bool HasOffset() const { return offset_ != kNoOffset; }

 private:
  std::size_t offset_;
};

}  // namespace engine::nrbf
