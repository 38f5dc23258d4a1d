/*
 * Forwards calls to the publisher SDK and turns the text flag of its update record into a
 * decision. GetUpdateInfo wraps the SDK's record in an UpdateInfo, whose CanUpdate then weighs
 * flag, version and address. The manager keeps no answers, so each call asks the SDK again.
 */
#include "publisher/Zq/CoreManager.h"

#include "engine/device/PublisherSdk.h"

namespace game::Zq {

namespace {
// Empty text is blank too, since the search then finds no other character either.
bool Blank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}
}  // namespace

UpdateFlag UpdateInfo::UpdateFlag() const {
  // The flag is compared as exact text, so "02" or " 2" counts as None.
  if (flag == "2") return UpdateFlag::Optional;
  if (flag == "1") return UpdateFlag::Force;
  return UpdateFlag::None;
}

bool UpdateInfo::CanUpdate() const {
  return UpdateFlag() != UpdateFlag::None && !Blank(version) && !Blank(downurl);
}

std::string UpdateInfo::ToString() const {
  return "server=" + server + " progressType=" + progressType + " flag=" + flag + " downurl=" + downurl +
         " domain=" + domain + " resultCode=" + resultCode + " notifyIcon=" + notifyIcon +
         " version=" + version + " tips=" + tips;
}

CoreManager* CoreManager::Instance() {
  static CoreManager manager;
  return &manager;
}

std::string CoreManager::GetChannel() {
  return engine::PublisherSdk::GetChannel();
}

std::string CoreManager::GetVerName() {
  return engine::PublisherSdk::GetVerName();
}

std::string CoreManager::GetCustomSwitch(std::string_view key) {
  return engine::PublisherSdk::GetCustomSwitch(key);
}

UpdateInfo CoreManager::GetUpdateInfo() {
  const engine::PublisherUpdateInfo sdk = engine::PublisherSdk::GetUpdateInfo();
  // Aggregate initialisation fills the base record; UpdateInfo has no fields of its own to set.
  return UpdateInfo{sdk};
}

void CoreManager::OpenUrl(std::string_view url) {
  engine::PublisherSdk::OpenUrl(url);
}

void CoreManager::OpenPrivacyPolicy() {
  engine::PublisherSdk::OpenPrivacyPolicy();
}

void CoreManager::OpenUserAgreementByWeb() {
  engine::PublisherSdk::OpenUserAgreementByWeb();
}

void CoreManager::ShowQHDebugDialog() {
  engine::PublisherSdk::ShowQHDebugDialog();
}

}  // namespace game::Zq
