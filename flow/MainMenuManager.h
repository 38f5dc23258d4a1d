#pragma once
// The menu scene's conductor. Its start step returns the play mode to Normal, applies the sound setting,
// runs the save migrations, sends a player who never completed a level straight into the game scene, and
// then picks what the menu shows on top of the title screen: at most one call-to-action popup by the saved
// room and world, the new-world screen once per world, the loaned premium units handed back. Its launchers,
// bound to the menu's controls, set the mode of the next run and load the game scene.
//
// The call-to-action popups, prestige, the daily shop and the full-slots popup belong to screens this build
// does not have yet: the menu still decides which one is due, and logs that it has nothing to show it with.
#include <string>

#include "engine/kernel/Routine.h"
#include "engine/kernel/SceneManager.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "flow/GameManager.h"
#include "flow/LevelsData.h"

namespace game {

class MainMenuManager : public engine::Component {
  ENGINE_TYPE(MainMenuManager)
 public:
  static void Reflect(engine::FieldsBuilder<MainMenuManager>& b);

  static constexpr const char* kPlayedV11Key = "PlayedV11.0";
  static constexpr const char* kNewWorldKey = "HasSeenNewWorldScreen_";
  static constexpr const char* kBonusPlaysKey = "KEY_numberOfTimesPlayedBonus";
  static constexpr float kCheckForTutoDelay = 0.125f;
  static constexpr float kEndlessDoubleGuardSeconds = 2.0f;

  // What the menu offers on top of the title screen when it starts (the first rule that matches).
  enum class CallToAction {
    None,
    StarterPack,
    ThreePremiumUnits,
    BattlePass,
    VIP,
    Christmas,
    Halloween,
    // No popup: the first one-run loan of a premium unit is handed back.
    ReturnLoanedUnit
  };
  // The tutorial sequence the menu would start (the first rule that matches), or None.
  enum class Tutorial { None, Lootbox, HeroPerks, Shop, SeasonPass, Events, Achievements };
  // What the tutorial rules look at besides the progress and the once-only flags.
  struct TutorialFacts {
    bool ftueLootboxUnlockable = false;  // a slot holds the first run's box, ready to unlock
    int perkLevelsBought = 0;
    bool freeGemsItemAvailable = false;  // the shop's free item is available and is gems
  };

  static inline engine::Ref<MainMenuManager> Instance;

  bool showTutorial = true;
  engine::Ref<engine::Object> slotsFullPopUpManager;
  engine::Ref<engine::Object> adventCalendarManager;
  engine::Ref<engine::Object> eventsPanel;
  // The worlds, for the migration and the prestige loops.
  engine::Ref<LevelsData> levelsData;
  std::shared_ptr<engine::AsyncOperation> asyncLoad;
  bool endlessDouble = false;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void SetGameMode(GameMode gameModeToSet);
  void SetSeasonalVariant(bool value);
  void AdaptFlow();
  void Reset();
  void CheckForTuto();
  void ActivateGameScene(bool isTuto);

  void PlayBonusLevel();
  void PlaySoloRunLevel();
  void PlayEndlessLevel(bool isSeasonalVariant);
  void PlayEndlessDouble();

  // The call to action for world w and saved room r, from the season pass, VIP and seasonal-event state.
  CallToAction ChooseCallToAction(int w, int r) const;
  // The tutorial for c completed levels and saved room r, from the once-only flags and the facts.
  static Tutorial ChooseTutorial(int c, int r, const TutorialFacts& facts);
  // The once-only flag of a tutorial rule ("HasSeenLootboxTuto", ...); empty for None.
  static const char* TutorialFlag(Tutorial tutorial);
  // Whether a loot-box slot's saved record holds the first run's box, ready to be unlocked.
  static bool HasUnlockableFtueBox();
  static constexpr int kLootSlotsCount = 4;

 private:
  void ApplyCallToAction(CallToAction choice);
  void ShowNewWorldScreen(int w, int r);
  engine::Routine EndlessDoubleGuard();
};

}  // namespace game
