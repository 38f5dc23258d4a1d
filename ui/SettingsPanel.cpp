/*
 * Fills the settings screen in two steps: OnCreate handles what depends on the publisher channel
 * and wires the update button, then OnStart shows the version and the button according to the
 * result of the version check. That result lives in the static fields of UJ::VersionUpdate. The
 * remaining methods hand their links to the publisher's managers.
 */
#include "ui/SettingsPanel.h"

#include "publisher/GameLog.h"
#include "publisher/UJ/VersionUpdate.h"
#include "publisher/Zq/AndroidBridge.h"
#include "publisher/Zq/CoreManager.h"
#include "publisher/Zq/PayManager.h"

namespace game {

ENGINE_REGISTER(SettingsPanel, engine::Component, "SettingsPanel")

void SettingsPanel::Reflect(engine::FieldsBuilder<SettingsPanel>& b) {
  b.Field("updateApk", &SettingsPanel::updateApk)
      .Field("butUpdateText", &SettingsPanel::butUpdateText)
      .Field("versionText", &SettingsPanel::versionText)
      .Field("ovEmail", &SettingsPanel::ovEmail)
      .Field("OpenGDJC", &SettingsPanel::OpenGDJC)
      .Field("customerServiceEmail", &SettingsPanel::customerServiceEmail)
      .Field("customerServiceQQ", &SettingsPanel::customerServiceQQ);
}

void SettingsPanel::OnCreate() {
  const std::string channel = Zq::CoreManager::Instance()->GetChannel();
  engine::TextBase* support = ovEmail.get();
  // Cleared first, so the line stays blank when neither branch below applies.
  if (support) support->text = "";
  if (engine::Object* gdjc = OpenGDJC.get()) gdjc->SetActive(channel == "oppo");
  if (support) {
    // The channel test comes first: on that channel the email address is shown and the Android
    // activity is not asked. Elsewhere the activity's answer decides whether the QQ contact
    // appears.
    if (channel == "vivo")
      support->text = "邮箱地址：" + customerServiceEmail;
    else if (Zq::AndroidBridge::CallActivityFun<bool>("GetEmialState"))
      support->text = "客服QQ：" + customerServiceQQ;
  }
  if (engine::Button* update = updateApk.get()) update->onClick.Add([this] { OpenUpdate(); }, this);
}

void SettingsPanel::OnStart() {
  SetButActive(UJ::VersionUpdate::haveNewVersion);
}

// The address is read at the time of the press, not when the button was wired.
void SettingsPanel::OpenUpdate() {
  GameLog::Log("立即更新地址：" + UJ::VersionUpdate::newVersionUrl);
  Zq::CoreManager::Instance()->OpenUrl(UJ::VersionUpdate::newVersionUrl);
}

// The installed version is written whatever the state; the update label is filled only when the
// button is to be shown, since it sits idle otherwise.
void SettingsPanel::SetButActive(bool state) {
  if (engine::Button* update = updateApk.get()) update->object().SetActive(state);
  const std::string version = Zq::CoreManager::Instance()->GetVerName();
  GameLog::Log(kVersionPrefix + version);
  GameLog::Log(kUpdatePrefix + UJ::VersionUpdate::newVersion);
  if (engine::TextBase* text = versionText.get()) text->text = kVersionPrefix + version;
  // The label joins prefix and number, and the prefix holds a line break, so the text takes two
  // lines.
  if (state)
    if (engine::TextBase* text = butUpdateText.get())
      text->text = kUpdatePrefix + UJ::VersionUpdate::newVersion;
}

void SettingsPanel::PriacyPolicy() {
  Zq::CoreManager::Instance()->OpenPrivacyPolicy();
}

void SettingsPanel::User() {
  Zq::CoreManager::Instance()->OpenUserAgreementByWeb();
}

void SettingsPanel::OpenMoreGame() {
  Zq::PayManager::Instance()->OpenMoreGame();
}

}  // namespace game
