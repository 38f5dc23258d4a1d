#pragma once
// The tool layer's interface root: holds its own panels by type, answers the publisher's debug switches,
// and turns the device's back key into the exit flow (the SDK's own exit dialog when it has one, else an
// exit interstitial and the game's exit panel).
#include <map>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Text.h"
#include "publisher/RUZURE/UIBase.h"

namespace game::RUZURE {

class UIManager : public engine::Component {
 public:
  ENGINE_TYPE(UIManager)
 public:
  static void Reflect(engine::FieldsBuilder<UIManager>& b);

  static inline engine::Ref<UIManager> Inst;

  // Type name of the panel ("ExitPanel") to the one panel of that type among the root's children.
  std::map<std::string, engine::Ref<UIBase>> DicUIPanel;
  std::vector<std::string> typeName;
  std::vector<engine::Ref<UIBase>> uibase;
  engine::Ref<engine::Text> versionsText;

  bool IsQuit() const { return isQuit_; }
  void SetIsQuit(bool quit) { isQuit_ = quit; }

  // Publisher switches, asked at every read (fixed answers in an editor build).
  static bool IsAdDebug();
  static bool DebugMenu();
  static std::string DebugVersions();

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  // Show or hide the registered panel of T's type; nothing when none is registered.
  template <class T>
  void Show() {
    if (UIBase* panel = Find(T::StaticType().name())) panel->Show();
  }
  template <class T>
  void Hide() {
    if (UIBase* panel = Find(T::StaticType().name())) panel->Hide();
  }
  UIBase* Find(const std::string& type) const;

  // The back key's work: the SDK's exit dialog, or once the exit interstitial and the exit panel.
  void OnBackKey();

 private:
  void Register();
  bool isQuit_ = false;
};

}  // namespace game::RUZURE
