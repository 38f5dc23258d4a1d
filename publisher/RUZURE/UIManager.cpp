/*
 * Collects the tool panels under its object, publishes itself through Inst and polls the keys on
 * every update. OnCreate fills the registry, so typed Show and Hide calls find no panel before it
 * has run. The back key leads either to the payment SDK's exit or to an ad and the exit panel,
 * with isQuit_ blocking repeats until the player continues.
 */
#include "publisher/RUZURE/UIManager.h"

#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/media/AudioListener.h"
#include "engine/store/SettingsStore.h"
#include "publisher/RUZURE/AdManager.h"
#include "publisher/RUZURE/ExitPanel.h"
#include "publisher/TJ.h"
#include "publisher/Zq/AndroidBridge.h"
#include "publisher/Zq/PayManager.h"

namespace game::RUZURE {

ENGINE_REGISTER(UIManager, engine::Component, "UIManager")

void UIManager::Reflect(engine::FieldsBuilder<UIManager>& b) {
  b.Field("versionsText", &UIManager::versionsText);
}

bool UIManager::IsAdDebug() {
  // In an editor build the debug asset would answer; this build has none, so its flag reads false.
  if (engine::Application::IsEditor()) return false;
  return Zq::AndroidBridge::CallActivityFun<bool>("ISADDEBUG");
}

// The editor answer is fixed, so the Android bridge is not called there.
bool UIManager::DebugMenu() {
  if (engine::Application::IsEditor()) return true;
  return Zq::AndroidBridge::CallActivityFun<bool>("ISDEBGMENU");
}

std::string UIManager::DebugVersions() {
  if (engine::Application::IsEditor()) return "1.1.1.1.1.1";
  return Zq::AndroidBridge::CallActivityFun<std::string>("DebugVersions");
}

void UIManager::OnCreate() {
  Inst = this;
  Register();
}

void UIManager::Register() {
  std::vector<UIBase*> panels = object().GetComponentsInChildren<UIBase>(true);
  engine::Log::Info("uiBase:" + std::to_string(panels.size()));
  for (UIBase* panel : panels) {
    const std::string& type = panel->GetType().name();
    // The first panel of a type wins; later ones of the same type are left out of all three
    // containers.
    if (DicUIPanel.count(type) != 0) continue;
    DicUIPanel[type] = panel;
    typeName.push_back(type);
    uibase.push_back(panel);
    engine::Log::Info("添加");
  }
}

void UIManager::OnStart() {
  TJ::App_home_show();
  if (engine::Text* text = versionsText.get()) text->text = DebugVersions();
}

void UIManager::OnDestroy() {
  // Another root may have taken over Inst since, and its entry must survive this one's end.
  if (Inst.get() == this) Inst = nullptr;
}

UIBase* UIManager::Find(const std::string& type) const {
  auto found = DicUIPanel.find(type);
  // A panel destroyed since registration also reads as null through its handle, so callers need
  // just one test.
  return found == DicUIPanel.end() ? nullptr : found->second.get();
}

void UIManager::OnUpdate() {
  if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) OnBackKey();
  if (engine::Input::GetKeyUp(engine::KeyCode::B)) {
    engine::Log::Info(std::string("<<:") + (engine::AudioListener::pause() ? "True" : "False"));
    engine::AudioListener::SetPause(false);
  }
  if (engine::Input::GetKeyUp(engine::KeyCode::N)) {
    engine::Log::Info(std::string("<<:") + (engine::AudioListener::pause() ? "True" : "False"));
    engine::AudioListener::SetPause(true);
  }
}

void UIManager::OnBackKey() {
  if (Zq::PayManager::Instance()->IsSupportExit()) {
    Zq::PayManager::Instance()->OpenExitGame();
    return;
  }
  if (isQuit_) return;
  // Saved before the ad and the panel, so the settings are stored even if the player quits from
  // there.
  engine::SettingsStore::Current().Save();
  // Through the ad bridge, so a player who bought no ads is not shown it.
  AdManager::Instance().OpenAd(ADNAME::exit_game);
  // Stays set until ExitPanel::Continue clears it, so pressing back again opens neither a second
  // ad nor the panel.
  isQuit_ = true;
  Show<ExitPanel>();
}

}  // namespace game::RUZURE
