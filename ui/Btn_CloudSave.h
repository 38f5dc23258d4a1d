#pragma once
// The cloud-save button. The cloud save is inactive on this platform, so the button hides itself when it
// starts; its press and its state display are kept for platforms that have one.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class GameCenterRemoteSave;

class Btn_CloudSave : public engine::Component {
  ENGINE_TYPE(Btn_CloudSave)
 public:
  static void Reflect(engine::FieldsBuilder<Btn_CloudSave>& b);
  engine::Ref<engine::Object> hasRemoteSave;
  engine::Ref<engine::Object> hasNotRemoteSave;
  engine::Ref<GameCenterRemoteSave> gameCenter;
  bool lastHasRemoteState = false;
  void OnStart() override;
  void SwitchCloudSaveState();
  void CheckHasRemoteSaveState();
};

}  // namespace game
