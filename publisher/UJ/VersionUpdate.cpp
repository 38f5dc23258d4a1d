/*
 * Asks the core manager for update information, keeps the answer in static fields and then tells
 * subscribers whether a new version exists. The fields are filled before the event is raised, so
 * handlers can read them directly.
 */
#include "publisher/UJ/VersionUpdate.h"

#include "engine/log/Log.h"
#include "publisher/Zq/CoreManager.h"

namespace game::UJ {

namespace {
bool Blank(const std::string& text) {
  // Empty text counts as blank too, so missing tips fall back to the default description.
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}
}  // namespace

void VersionUpdate::CheckVersionUpdate() {
  if (isChecking) return;
  isChecking = true;
  Zq::CoreManager* core = Zq::CoreManager::Instance();
  currVersion = core->GetVerName();
  const Zq::UpdateInfo info = core->GetUpdateInfo();
  engine::Log::Info("GetUpdateInfo:  " + info.ToString());
  haveNewVersion = info.CanUpdate();
  engine::Log::Info(std::string("haveNewVersion:") + (haveNewVersion ? "True" : "False"));
  // Without an update, the details below keep their earlier values; check haveNewVersion before
  // using them.
  if (haveNewVersion) {
    newVersion = info.version;
    newVersionDesc = Blank(info.tips) ? std::string(DefVersionDesc) : info.tips;
    newVersionUrl = info.downurl;
    forceUpdate = info.UpdateFlag() == Zq::UpdateFlag::Force;
  }
  // Cleared before the event, so a handler may start another check.
  isChecking = false;
  onVersionChecked.Raise(haveNewVersion);
}

void VersionUpdate::ResetStatics() {
  currVersion.clear();
  haveNewVersion = false;
  newVersion.clear();
  newVersionDesc.clear();
  newVersionUrl = "about:blank";
  forceUpdate = false;
  isChecking = false;
  onVersionChecked = engine::Event<bool>();
}

}  // namespace game::UJ
