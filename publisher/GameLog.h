#pragma once
// The game's own debug log. It writes only while logging is on: always in an editor build, otherwise while
// the publisher's "LOGENABLE" switch answers true (asked at every call, so the switch takes effect at once).
#include <string_view>

namespace game {

class GameLog {
 public:
  static bool LogEnable();
  // The engine's log receives "<color=yellow>" + text + "</color>".
  static void Log(std::string_view text);
};

}  // namespace game
