#pragma once
// Switches the publisher's activity answers by name: booleans ("LOGENABLE", "ISADDEBUG", "ISDEBGMENU",
// "ISYUANS", "GetEmialState"), a text ("DebugVersions") and a float ("CameraMoveRateSpeed"). An unknown name,
// or one that holds another kind of value, answers false, "" or 0, as an unbound activity does.
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/device/PublisherSdk.h"

namespace game::Zq {

class AndroidBridge {
 public:
  template <class T>
  static T CallActivityFun(std::string_view name) {
    if constexpr (std::is_same_v<T, bool>) {
      return engine::PublisherSdk::CallActivityBool(name);
    } else if constexpr (std::is_same_v<T, std::string>) {
      return engine::PublisherSdk::CallActivityText(name);
    } else {
      static_assert(std::is_floating_point_v<T>, "activity answers are bool, std::string or a float");
      return static_cast<T>(engine::PublisherSdk::CallActivityFloat(name));
    }
  }
};

}  // namespace game::Zq
