/*
 * Converts between key names and KeyCode values by searching a table generated from the same macro
 * list as the enum.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>

namespace engine {

namespace {
// An entry's index equals its enum value.
constexpr std::array<const char*, static_cast<size_t>(KeyCode::Count)> kNames = {
#define ENGINE_KEY_NAME(name) #name,
    ENGINE_KEY_CODES(ENGINE_KEY_NAME)
#undef ENGINE_KEY_NAME
};

// The unsigned char casts matter: tolower is undefined for negative values.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}
}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  // "7" gives Alpha0 + 7, so Alpha0 to Alpha9 must stay consecutive.
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
  // Starts at 1, so "None" is not accepted as a key.
  for (size_t i = 1; i < kNames.size(); ++i)
    if (SameIgnoringCase(name, kNames[i])) return static_cast<KeyCode>(i);
  return std::nullopt;
}

const char* KeyCodeName(KeyCode key) {
  auto i = static_cast<size_t>(key);
  return i < kNames.size() ? kNames[i] : "None";
}

}  // namespace engine
