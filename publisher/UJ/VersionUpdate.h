#pragma once
// Whether the publisher offers a newer version, asked once when the update notice starts. The values stay
// for the process; a second check overwrites them.
#include <string>

#include "engine/kernel/Event.h"

namespace game::UJ {

class VersionUpdate {
 public:
  static constexpr const char* DefVersionDesc = "检测到新版本，更多有趣内容等你来更新！";

  static inline std::string currVersion;
  static inline bool haveNewVersion = false;
  static inline std::string newVersion;
  static inline std::string newVersionDesc;
  static inline std::string newVersionUrl = "about:blank";
  static inline bool forceUpdate = false;
  static inline bool isChecking = false;
  // Raised with haveNewVersion at the end of every check.
  static inline engine::Event<bool> onVersionChecked;

  static void CheckVersionUpdate();
  // The values of a fresh process, for tests.
  static void ResetStatics();
};

}  // namespace game::UJ
