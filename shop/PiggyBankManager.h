#pragma once
// The piggy bank: one global kill count, raised by every enemy death, and the menu's popup of banks. Each
// bank pays, once bought as a premium offer, the gems of the highest step its kill threshold reached; the
// count then starts again from 0 and the next bank is offered.
//
// The count lives for the application run. It joins the stored count the first time it is saved or read
// (so kills made before anything read the store, as in a first run that goes straight to the game, add to
// it instead of replacing it), and is stored only by SaveKillCount: the run flow calls it at the ends of
// runs, on pause and on quit.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"

namespace game {

class PiggyBank;
class UIPanel;

class PiggyBankManager : public engine::Component {
 public:
  ENGINE_TYPE(PiggyBankManager)

 public:
  static void Reflect(engine::FieldsBuilder<PiggyBankManager>& b);

  static constexpr const char* KillCountKey = "KillCount";
  static constexpr float kSmallVideoBackDelay = 0.4f;
  static inline engine::Ref<PiggyBankManager> Instance;
  // Kills of this application run; once joined with the store (killCountLoaded), the whole count.
  static inline int killCount = 0;
  static inline bool killCountLoaded = false;

  std::vector<engine::Ref<PiggyBank>> piggyBanks;
  engine::Ref<UIPanel> piggyBankPanel;
  engine::Ref<engine::Object> openPanelButton;

  // Callable from any scene, with or without a manager.
  static void IncrementKillCount(bool shallSave, int quantity);
  static void SaveKillCount();
  // The whole count, the stored part included.
  static int GetKillCount();
  // A fresh application run: nothing counted, nothing read from the store yet.
  static void ResetStatics();

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void Initialize();
  void UpdateDisplay();
  // The first bank whose offer is not owned, or none.
  PiggyBank* GetCurrentPiggyBank() const;
  void OpenPanel();
  void ClosePanel();
  void ResetKillCount();
  void SwitchPiggyBank();

 private:
  static void JoinStoredCount();
};

}  // namespace game
