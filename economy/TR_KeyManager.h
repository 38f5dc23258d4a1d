#pragma once
// The treasure keys and the treasure room's events. The room opens only from a developer key; each chest
// opened there uses one key. The count is stored when a key is used, not when keys are added.
#include "engine/kernel/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class TR_KeyManager : public engine::Component {
  ENGINE_TYPE(TR_KeyManager)

 public:
  static void Reflect(engine::FieldsBuilder<TR_KeyManager>& b);

  static constexpr const char* CURRENT_TREASURE_KEY_NUMBER_KEY = "CurrentTreasureKeyNumber";

  // Raised whenever the count changes, up or down.
  static inline engine::Event<> OnKeyUsedEvent;
  static inline engine::Event<> OnChestRoomOpenedEvent;
  static inline engine::Event<> OnChestRoomClosedEvent;

  int _maxKeyNumber = 3;
  int _currentKeyNumber = 0;

  // The scene's manager, found or made the first time it is asked for (see SceneSingleton).
  static TR_KeyManager* Instance();

  void OnCreate() override;
  void OnStart() override;

  int MaxKeyNumber() const { return _maxKeyNumber; }
  int CurrentKeyNumber() const { return _currentKeyNumber; }
  bool HasKeyLeft() const { return _currentKeyNumber > 0; }
  bool canOpenChestRoom() const { return _currentKeyNumber >= _maxKeyNumber; }

  void AddKey(int keysToAdd);
  void UseKey();
  void SaveKeyPrefab();
  void OpenChestRoom();
  // Loads the current scene again.
  void CloseChestRoom();

 private:
  static inline engine::Ref<TR_KeyManager> instance_;
};

}  // namespace game
