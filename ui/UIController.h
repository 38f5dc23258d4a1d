#pragma once
// The interface frame of a scene: the one way any part of the game opens, closes or re-opens a screen. It
// keeps the scene's panels by name, a screen history for "back" (every show of a panel other than the top
// pushes it, only "previous" pops), and shows or hides panels at once or with a short alpha fade on unscaled
// time. It also owns the heads-up services the rest of the game drives: the room and boss bars, the room
// texts, the endless timer and kill counter, the white flash, the black fade, the input blocker and the
// loading lock; in the menu, the world and room numbers, the play button and the world's island.
#include <map>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextBase.h"
#include "ui/UIPanel.h"
#include "ui/UIPanelName.h"

namespace game {

class DirectionMarkerController;
class HeroMenu_Script;
class LotteryManager;
enum class SeasonalEventType;
enum class SeasonalEventMode;

class UIController : public engine::Component {
  ENGINE_TYPE(UIController)
 public:
  static void Reflect(engine::FieldsBuilder<UIController>& b);

  enum class UIType { Menu = 0, HUD = 1 };

  static constexpr const char* kPanelNotFound = "[UIController] Panel not found : ";
  static constexpr const char* kNotEnoughHistory = "Not enough screens in history";
  static constexpr int kNoPerkPrice = 999999;

  static inline engine::Ref<UIController> Instance;

  UIType type = UIType::Menu;
  std::vector<engine::Ref<UIPanel>> UIPanels;
  std::map<UIPanelName, engine::Ref<UIPanel>> dicoPanels;
  // Top at the back.
  std::vector<engine::Ref<UIPanel>> screenHistory;
  float AnimationDuration = 0.25f;
  engine::Ease AnimationEase = engine::Ease::Unset;
  bool isDemo = false;

  // Overlays and blockers.
  engine::Ref<engine::CanvasGroup> CashOverlay;
  engine::Ref<engine::Object> RaycastBlock;
  engine::Ref<engine::Object> RewardedLoadingLockGo;
  engine::Ref<engine::Image> FlashImage;
  float FlashDuration = 0.15f;
  engine::Ease FlashEase = engine::Ease::Unset;
  engine::Ref<engine::Image> fadeImage;
  float fadeInDuration = 0.25f;
  float fadeOutDuration = 0.25f;
  engine::Ease fadeInEase = engine::Ease::Unset;
  engine::Ease fadeOutEase = engine::Ease::Unset;

  // Game-scene widgets.
  engine::Ref<engine::Object> progressWidget;
  engine::Ref<engine::Slider> progressBar;
  engine::Ref<engine::Image> progressBarTip;
  engine::Ref<engine::Image> progressBarTipShadow;
  engine::Ref<engine::Object> bossWidget;
  engine::Ref<engine::Image> bossLifeBar;
  engine::Ref<engine::TextBase> bossName;
  engine::Ref<engine::Object> endlessWidget;
  engine::Ref<engine::TextBase> endlessKillCount;
  engine::Ref<engine::TextBase> endlessTimer;
  engine::Ref<engine::Object> endlessRevivePopup;
  engine::Ref<engine::Object> soloRunRevivePopup;
  engine::Ref<engine::Object> waveRoomAnimation;
  engine::Ref<engine::TextBase> wavesText;
  engine::Ref<engine::Object> roomClearedMinigame;
  engine::Ref<engine::TextBase> roomCompleteText;
  engine::Ref<engine::TextBase> roomProgressText;
  engine::Ref<LotteryManager> squadIncrementLottery;
  engine::Ref<LotteryManager> squadUpgradeLottery;
  // The screen-edge markers a wave hands its doors to, one per group position of the largest wave.
  std::vector<engine::Ref<DirectionMarkerController>> directionMarkers;
  engine::Ref<engine::Object> pauseButton;
  engine::Ref<engine::Object> guidePauseBut;

  // Menu widgets.
  std::vector<engine::Ref<engine::TextBase>> worldNumberDisplayers;
  std::vector<engine::Ref<engine::TextBase>> roomNumberDisplayers;
  engine::Ref<engine::TextBase> playButtonText;
  engine::Ref<engine::Object> gotKeyAnimation;
  engine::Ref<engine::Object> tutoIsland;
  // One per world name, in the order of kWorldNames.
  std::vector<engine::Ref<engine::Object>> islands;
  engine::Ref<engine::TextBase> worldName;
  // The hero standing on the shown island.
  engine::Ref<HeroMenu_Script> heroMenu;
  // The seasonal widget's object: shown exactly while a seasonal event runs.
  engine::Ref<engine::Object> seasonalEventWidgetController;

  // Banner space: the banner's height survives scene loads, each frame recomputes it in canvas units.
  engine::Ref<engine::RectTransform> ScreenOffset;
  static inline float lastBottomOffsetPIXELS = 0.0f;
  static inline float lastBottomOffset = 0.0f;
  bool scheduleUpdateOffset = false;

  static constexpr const char* kGoldRoomKeysKey = "KEY_GoldRoomKeys";
  static constexpr const char* kPreviousKeysKey = "Key_PreviousKeysAmount";
  static constexpr const char* kTutoIslandName = "Military base";
  static inline const std::vector<const char*> kWorldNames{
      "City center",   "Autumn forest", "Operation desert", "Nightlife suburbs", "Traditional outskirt",
      "Medieval town", "Winter planes", "The volcano",      "The keep",          "Eastern market",
      "Military base"};

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  // Seconds as a clock text in one of the formats named by its key ("#00:00", "0:00.0", "00.00" ...);
  // "error" for any other key.
  static std::string FloatToTime(float toConvert, const std::string& format);

  // ---- lookups ----
  // The last index of the list whose panel has that name, or -1.
  int GetPanelIndex(UIPanelName name) const;
  // The last panel in list order whose object is active (a panel still fading out counts), or none.
  UIPanel* GetCurrentPanel() const;
  // The perk price of the scene's hero panel; kNoPerkPrice without one.
  int GetPricePerks() const;

  // ---- showing ----
  void ShowPanel(UIPanelName name, bool HideOtherPanels = true);
  void ShowPanelInstantly(UIPanelName name, bool hideOtherPanels = true);
  void ShowPreviousPanel();
  void ShowPreviousPanelInstantly();
  void ReOpen(UIPanelName name, bool hideOtherPanels = false);
  void ShowSettingsPanel();
  void ToggleSettingsPanel();

  // ---- hiding (never touches the history) ----
  void HidePanel(UIPanelName name);
  void HidePanel(int i, bool playSound);
  void HidePanelInstantly(UIPanelName name);
  void HidePanelInstantly(int n, bool playSound);

  void Debug_PrintScreenHistoryPeek() const;

  // ---- heads-up services ----
  void UpdateProgressBar();
  void UpdateBossLifeBar(float health, float maxHealth);
  // Room texts "ROOM *", "ROOM * <size=105>CLEARED</size>" and "ROOM */μ"; with a progress text, the run's
  // level-start analytics.
  void UpdateRoomNumber(int currentRoomIndex);
  void UpdateWorldNumber();
  void UpdatePlayButton();
  void UpdateMenuElements();
  void StartGame();
  void ResetTopStage();
  void Flash();
  void Fade();
  void FadeIn();
  void FadeOut();
  void DisplayBlocKRaycast(bool display);
  // The blocker shows now and goes away after timeDisplay seconds of game time.
  void DisplayBlocKRaycast(float timeDisplay);
  void UnDisplayBlocKRaycast();
  // Shows or hides the full-screen lock that blocks input while the game waits on the platform.
  void SetLoadingLockScreenState(bool state);
  bool loadingLockShown() const { return loadingLock_; }
  void ShowCashOverlay();
  void HideCashOverlay();
  // Records the banner's height; the anchors of ScreenOffset are left to whoever shows the banner.
  void SetScreenBottomOffset(float pixels);
  void SetSeasonalContent(SeasonalEventType seasonalEventType, SeasonalEventMode seasonalEventMode);
  void OpenPrivacyPolicy();
  void OpenUserAgreementByWeb();

 private:
  UIPanel* PanelAt(int index) const;
  void PushHistory(UIPanel* panel);
  void LogNotFound(UIPanelName name) const;
  // The room count of the level the saved progress plays (the solo-run level in SoloRun mode).
  int ProgressRoomCount() const;
  void UpdateEndlessWidgets();
  bool loadingLock_ = false;
};

}  // namespace game

ENGINE_ENUM_NAMES(game::UIController::UIType, {"Menu", game::UIController::UIType::Menu},
                  {"HUD", game::UIController::UIType::HUD})
