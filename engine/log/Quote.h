#pragma once
// User text inside a message: keys, names and values that came from a file, a script or the command line.
// Such text may be huge or hold line breaks, so it is cut after a bounded length (at a whole UTF-8
// character, with its full size noted) and control characters are escaped: a broken or hostile input can
// neither flood the console nor forge log lines.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t kQuotedTextLimit = 80;

// The text in double quotes: Quote("abc") is "\"abc\"", a longer text "\"abc...\" (1234 bytes)".
std::string Quote(std::string_view text, std::size_t limit = kQuotedTextLimit);
// The same without the quotes, for texts that stand on their own (a segment of a path).
std::string Printable(std::string_view text, std::size_t limit = kQuotedTextLimit);

}  // namespace engine
