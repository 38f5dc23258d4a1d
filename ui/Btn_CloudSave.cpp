/*
 * Forwards a press to the remote save it refers to, and swaps two indicator objects when that
 * save's activated flag changes.
 */
#include "ui/Btn_CloudSave.h"

#include "core/GameCenterRemoteSave.h"

namespace game {

ENGINE_REGISTER(Btn_CloudSave, engine::Component, "Btn_CloudSave")

void Btn_CloudSave::Reflect(engine::FieldsBuilder<Btn_CloudSave>& b) {
  b.Field("hasRemoteSave", &Btn_CloudSave::hasRemoteSave)
      .Field("hasNotRemoteSave", &Btn_CloudSave::hasNotRemoteSave)
      .Field("gameCenter", &Btn_CloudSave::gameCenter);
}

void Btn_CloudSave::OnStart() {
  object().SetActive(false);
}

void Btn_CloudSave::SwitchCloudSaveState() {
  if (GameCenterRemoteSave* cloud = gameCenter.get()) cloud->SwitchRemoteSave();
}

void Btn_CloudSave::CheckHasRemoteSaveState() {
  GameCenterRemoteSave* cloud = gameCenter.get();
  // Acts on a change only. lastHasRemoteState begins false, so a first reading of false leaves
  // both indicators as they were.
  if (cloud == nullptr || cloud->hasRemoteSaveActivated == lastHasRemoteState) return;
  lastHasRemoteState = cloud->hasRemoteSaveActivated;
  if (engine::Object* on = hasRemoteSave.get()) on->SetActive(lastHasRemoteState);
  if (engine::Object* off = hasNotRemoteSave.get()) off->SetActive(!lastHasRemoteState);
}

}  // namespace game
