#pragma once
// The piggy bank's kill count: one global integer raised by every enemy death and saved at the ends of
// runs. The banks' popup in the menu builds on this.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class PiggyBankManager : public engine::Component {
 public:
  ENGINE_TYPE(PiggyBankManager)

 public:
  static constexpr const char* KillCountKey = "KillCount";
  static inline engine::Ref<PiggyBankManager> Instance;
  // Survives scene loads; written to the store only by SaveKillCount.
  static inline int killCount = 0;

  // Callable from any scene, with or without a manager.
  static void IncrementKillCount(bool shallSave, int quantity);
  static void SaveKillCount();

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  // The count is read back from the store when the manager starts.
  void Initialize();
};

}  // namespace game
