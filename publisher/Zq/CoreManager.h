#pragma once
// What the publisher's SDK says about the installation: channel, version, remote switches and the update
// record; and the few pages it opens. Answers come from the device layer's publisher SDK, which reads them
// from the publisher settings file.
#include <string>
#include <string_view>

#include "engine/device/PublisherSdk.h"

namespace game::Zq {

enum class UpdateFlag { None = 0, Force = 1, Optional = 2 };

// The SDK's answer to "is there a newer version"; every field is text, blank when unknown.
struct UpdateInfo : engine::PublisherUpdateInfo {
  ::game::Zq::UpdateFlag UpdateFlag() const;
  // An update can be offered only with a flag, a version and an address.
  bool CanUpdate() const;
  // One line for the log.
  std::string ToString() const;
};

class CoreManager {
 public:
  static CoreManager* Instance();

  std::string GetChannel();
  std::string GetVerName();
  // Blank until the SDK has the switch.
  std::string GetCustomSwitch(std::string_view key);
  // At once; an empty record when the platform has nothing.
  UpdateInfo GetUpdateInfo();
  void OpenUrl(std::string_view url);
  void OpenPrivacyPolicy();
  void OpenUserAgreementByWeb();
  void ShowQHDebugDialog();
};

}  // namespace game::Zq
