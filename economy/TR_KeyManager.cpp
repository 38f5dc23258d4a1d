/*
 * Holds the treasure key count, loads it from the player prefs at start, and raises an event when
 * AddKey or UseKey changes it. Displays listen to that event and read the new count back through
 * Instance.
 */
#include "economy/TR_KeyManager.h"

#include <algorithm>
#include <string>

#include "core/SceneSingleton.h"
#include "core/ZqPlayerPrefs.h"
#include "engine/kernel/SceneManager.h"
#include "engine/log/Log.h"
#include "ui/UIController.h"
#include "ui/UIPanelName.h"

namespace game {

ENGINE_REGISTER(TR_KeyManager, engine::Component, "TR_KeyManager")

void TR_KeyManager::Reflect(engine::FieldsBuilder<TR_KeyManager>& b) {
  b.Field("_maxKeyNumber", &TR_KeyManager::_maxKeyNumber);
}

TR_KeyManager* TR_KeyManager::Instance() {
  return FindSceneSingleton(instance_);
}

void TR_KeyManager::OnCreate() {
  // The manager sits on the room's panel, which hides itself before anything asks for the manager.
  if (!instance_ || instance_->isDestroying()) instance_ = this;
}

void TR_KeyManager::OnStart() {
  _currentKeyNumber = ZqPlayerPrefs::GetInt(CURRENT_TREASURE_KEY_NUMBER_KEY, 0);
}

void TR_KeyManager::AddKey(int keysToAdd) {
  if (_currentKeyNumber >= _maxKeyNumber) {
    engine::Log::Error("Can't add more key : current key number would be higher than max key number");
    return;
  }
  // A grant may be taken in part: with 2 keys and a maximum of 3, adding 3 gives min(3, 5) = 3.
  _currentKeyNumber = std::min(_maxKeyNumber, _currentKeyNumber + keysToAdd);
  OnKeyUsedEvent.Raise();
}

void TR_KeyManager::UseKey() {
  if (!HasKeyLeft()) {
    engine::Log::Error("Can't use any key : current key number = 0");
    return;
  }
  --_currentKeyNumber;
  // Listeners read the count from the manager, so it must be lowered before the event is raised.
  OnKeyUsedEvent.Raise();
  SaveKeyPrefab();
}

void TR_KeyManager::SaveKeyPrefab() {
  ZqPlayerPrefs::SetInt(CURRENT_TREASURE_KEY_NUMBER_KEY, _currentKeyNumber);
}

void TR_KeyManager::OpenChestRoom() {
  // The panel is asked to show before AddKey, because its key display ignores count changes while
  // it is inactive.
  if (UIController* frame = UIController::Instance.get())
    frame->ShowPanelInstantly(UIPanelName::TREASURE_ROOM, true);
  OnChestRoomOpenedEvent.Raise();
  AddKey(3);
}

void TR_KeyManager::CloseChestRoom() {
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
}

}  // namespace game
