/*
 * Runs one scene's interface: it switches between named panels, remembers the order they were
 * shown in, and writes the heads-up and menu widgets. OnCreate builds the name lookup dicoPanels
 * from UIPanels, while the show and hide calls find their panel by scanning UIPanels. A show
 * activates its target, hides the others if asked, records the target in screenHistory and then
 * plays the panel's own show; the previous-panel calls pop that history and show the new top. In a
 * Menu frame each show ends with UpdateMenuElements, which reads the active panel to pick the
 * island, hero and texts.
 */
#include "ui/UIController.h"

#include "economy/LootBoxOpenPopUpManager.h"
#include "economy/LotteryManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/EnemiesManager.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/CurrencyManager.h"
#include "economy/SeasonalEventManager.h"
#include "engine/kernel/Resources.h"
#include "engine/kernel/SceneManager.h"
#include "engine/kernel/Screen.h"
#include "engine/log/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PersistentCall.h"
#include "flow/DirectionMarkerController.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "flow/LevelManager.h"
#include "flow/RoomController.h"
#include "publisher/GameLog.h"
#include "publisher/RUZURE/AdManager.h"
#include "publisher/RUZURE/DurodHTPanel.h"
#include "publisher/TJ.h"
#include "publisher/Zq/CoreManager.h"
#include "squad/HeroMenu_Script.h"
#include "squad/UIPanel_Hero.h"
#include "ui/TranslationManager.h"
#include "ui/WorldMenu_Script.h"

namespace game {

ENGINE_REGISTER(UIController, engine::Component, "UIController")

void UIController::Reflect(engine::FieldsBuilder<UIController>& b) {
  b.Field("type", &UIController::type);
  b.Field("UIPanels", &UIController::UIPanels);
  b.Field("AnimationDuration", &UIController::AnimationDuration);
  b.Field("AnimationEase", &UIController::AnimationEase);
  b.Field("isDemo", &UIController::isDemo);
  b.Field("CashOverlay", &UIController::CashOverlay);
  b.Field("RaycastBlock", &UIController::RaycastBlock);
  b.Field("RewardedLoadingLockGo", &UIController::RewardedLoadingLockGo);
  b.Field("FlashImage", &UIController::FlashImage);
  b.Field("FlashDuration", &UIController::FlashDuration);
  b.Field("FlashEase", &UIController::FlashEase);
  b.Field("fadeImage", &UIController::fadeImage);
  b.Field("fadeInDuration", &UIController::fadeInDuration);
  b.Field("fadeOutDuration", &UIController::fadeOutDuration);
  b.Field("fadeInEase", &UIController::fadeInEase);
  b.Field("fadeOutEase", &UIController::fadeOutEase);
  b.Field("progressWidget", &UIController::progressWidget);
  b.Field("progressBar", &UIController::progressBar);
  b.Field("progressBarTip", &UIController::progressBarTip);
  b.Field("progressBarTipShadow", &UIController::progressBarTipShadow);
  b.Field("bossWidget", &UIController::bossWidget);
  b.Field("bossLifeBar", &UIController::bossLifeBar);
  b.Field("bossName", &UIController::bossName);
  b.Field("endlessWidget", &UIController::endlessWidget);
  b.Field("endlessKillCount", &UIController::endlessKillCount);
  b.Field("endlessTimer", &UIController::endlessTimer);
  b.Field("endlessRevivePopup", &UIController::endlessRevivePopup);
  b.Field("soloRunRevivePopup", &UIController::soloRunRevivePopup);
  b.Field("waveRoomAnimation", &UIController::waveRoomAnimation);
  b.Field("wavesText", &UIController::wavesText);
  b.Field("roomClearedMinigame", &UIController::roomClearedMinigame);
  b.Field("roomCompleteText", &UIController::roomCompleteText);
  b.Field("roomProgressText", &UIController::roomProgressText);
  b.Field("squadIncrementLottery", &UIController::squadIncrementLottery);
  b.Field("squadUpgradeLottery", &UIController::squadUpgradeLottery);
  b.Field("directionMarkers", &UIController::directionMarkers);
  b.Field("pauseButton", &UIController::pauseButton);
  b.Field("guidePauseBut", &UIController::guidePauseBut);
  b.Field("worldNumberDisplayers", &UIController::worldNumberDisplayers);
  b.Field("roomNumberDisplayers", &UIController::roomNumberDisplayers);
  b.Field("playButtonText", &UIController::playButtonText);
  b.Field("gotKeyAnimation", &UIController::gotKeyAnimation);
  b.Field("tutoIsland", &UIController::tutoIsland);
  b.Field("islands", &UIController::islands);
  b.Field("worldName", &UIController::worldName);
  b.Field("heroMenu", &UIController::heroMenu);
  b.Field("seasonalEventWidgetController", &UIController::seasonalEventWidgetController);
  b.Field("ScreenOffset", &UIController::ScreenOffset);
}

// The panel calls go through lambdas because a member pointer carries no default argument and
// cannot choose between the HidePanel overloads by itself. ShowPanel and ShowPanelInstantly
// therefore run with their declared default for hiding the others.
ENGINE_OPERATIONS(UIController, ENGINE_OP(ShowSettingsPanel), ENGINE_OP(ToggleSettingsPanel),
                  ENGINE_OP(ShowPreviousPanel), ENGINE_OP(ShowPreviousPanelInstantly), ENGINE_OP(Flash),
                  ENGINE_OP(Fade), ENGINE_OP(ShowCashOverlay), ENGINE_OP(HideCashOverlay),
                  ENGINE_OP(OpenPrivacyPolicy), ENGINE_OP(OpenUserAgreementByWeb),
                  ::engine::Operations::AddCall<UIController, UIPanelName>(
                      "ShowPanel", [](UIController& ui, UIPanelName name) { ui.ShowPanel(name); }),
                  ::engine::Operations::AddCall<UIController, UIPanelName>(
                      "ShowPanelInstantly",
                      [](UIController& ui, UIPanelName name) { ui.ShowPanelInstantly(name); }),
                  ::engine::Operations::AddCall<UIController, UIPanelName>(
                      "HidePanel", [](UIController& ui, UIPanelName name) { ui.HidePanel(name); }))

namespace {

constexpr int kMenuScene = 1;
constexpr int kGameScene = 2;

// A whole number with at least `digits` digits.
std::string Digits(long long value, int digits) {
  // The padding counts digits only, and the sign is put in front afterwards: 5 with two digits
  // gives 05, -5 gives -05, and 123 stays 123.
  std::string text = std::to_string(value < 0 ? -value : value);
  if (static_cast<int>(text.size()) < digits) text.insert(0, static_cast<size_t>(digits) - text.size(), '0');
  return value < 0 ? "-" + text : text;
}

LevelsData* Levels() {
  if (LevelManager* manager = LevelManager::Instance.get(); manager && manager->levelsData)
    return manager->levelsData.get();
  return engine::Resources::Load<LevelsData>("LevelsData");
}

// The search resumes after the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty: an empty string is found at every position and the
// loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

void UIController::OnCreate() {
  // The frame of the scene that woke last: a new scene's frame replaces the one of the scene it follows.
  Instance = this;
  if (engine::Image* flash = FlashImage.get()) flash->color = {1, 1, 1, 0};
  SetLoadingLockScreenState(false);
  if (engine::SceneManager::GetActiveScene().buildIndex() != kMenuScene) {
    if (RUZURE::DurodHTPanel* slots = RUZURE::DurodHTPanel::Instance.get()) {
      slots->SetHTState(false);
      slots->htNumber = 0;
    }
  }

  // The pack opening popup is kept across loads; every scene's frame shows it as its loot-box panel.
  if (LootBoxOpenPopUpManager* packs = LootBoxOpenPopUpManager::Instance.get(); packs && packs->uiPanel) {
    // This comes before dicoPanels is filled, so the popup is registered under its name too. A
    // scene that lists its own LOOT_BOX panel keeps that one.
    bool listed = false;
    for (const auto& ref : UIPanels)
      if (const UIPanel* panel = ref.get(); panel && panel->PanelName == UIPanelName::LOOT_BOX) listed = true;
    if (!listed) UIPanels.push_back(packs->uiPanel);
  }
  dicoPanels.clear();
  for (const auto& ref : UIPanels) {
    UIPanel* panel = ref.get();
    if (panel == nullptr) continue;
    // One frame lists each name once; a second one is a scene error and the first stays registered.
    if (!dicoPanels.emplace(panel->PanelName, panel).second)
      engine::Log::Error("[UIController] Two panels are named " + UIPanelNameText(panel->PanelName));
  }
  if (engine::SceneManager::GetActiveScene().buildIndex() == kGameScene)
    RUZURE::AdManager::Instance().OpenAd(RUZURE::ADNAME::banner);
}

// During a scene change the new frame may already have put itself in Instance, so the old one
// clears it only while it is still the registered frame.
void UIController::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void UIController::OnStart() {
  SeasonalEventManager::WhenAnnounced(this, [this](SeasonalEventType type, SeasonalEventMode mode) {
    SetSeasonalContent(type, mode);
  });

  // The count is compared with the one stored at the previous start, then stored whatever the
  // type. If a HUD starts with 1 key and the following Menu with 3, the animation shows; a further
  // start with 3 does not trigger it.
  const int keys = ZqPlayerPrefs::GetInt(kGoldRoomKeysKey, 0);
  if (type == UIType::Menu && keys > ZqPlayerPrefs::GetInt(kPreviousKeysKey, 0))
    if (engine::Object* animation = gotKeyAnimation.get()) animation->SetActive(true);
  ZqPlayerPrefs::SetInt(kPreviousKeysKey, keys);

  // Until a first level has been completed, when the cumulative level is 0, the guide button
  // stands in for the pause button. guidePauseBut is touched only when pauseButton is set.
  if (engine::Object* pause = pauseButton.get()) {
    const bool played = LevelManager::GetPlayerPrefCumulativeLevel() > 0;
    pause->SetActive(played);
    if (engine::Object* guide = guidePauseBut.get()) guide->SetActive(!played);
  }
  SetScreenBottomOffset(lastBottomOffsetPIXELS);
}

void UIController::OnUpdate() {
  if (type == UIType::HUD && GameManager::gameMode == GameMode::Endless) UpdateEndlessWidgets();
}

// Runs every frame for an Endless HUD. A seasonal variant counts the wallet's TMPCurrency,
// labelled 糖果 (candy); otherwise the counter is the saved EnemiesKilled of the current mode,
// labelled 击杀 (kills).
void UIController::UpdateEndlessWidgets() {
  const GameManager* run = GameManager::Instance.get();
  if (engine::TextBase* timer = endlessTimer.get())
    timer->text = FloatToTime(run ? run->timeSinceSessionStarted : 0.0f, "#00:00");
  engine::TextBase* counter = endlessKillCount.get();
  if (counter == nullptr) return;
  std::string kills;
  if (GameManager::isSeasonalVariant) {
    const CurrencyManager* wallet = CurrencyManager::Instance.get();
    kills = std::to_string(wallet ? wallet->TMPCurrency : 0) + " 糖果";
  } else {
    kills = std::to_string(ZqPlayerPrefs::GetInt(GameManager::ModeKey("EnemiesKilled"), 0)) + " 击杀";
  }
  // Without this return the punch below would restart on every frame and never play out.
  if (counter->text == kills) return;
  counter->text = kills;
  engine::Transform& scale = counter->transform();
  // The running punch is stopped before the scale is reset: left alive it would overwrite the
  // reset, and without the reset a punch cut short would leave its enlarged scale as the start of
  // the next.
  engine::Tweens::Kill(scale);
  scale.SetLocalScale(glm::vec3(1.0f));
  engine::DOPunchScale(scale, glm::vec3(0.125f), 0.125f, 0, 0.0f);
}

// Matches the format against a fixed list instead of parsing it; an unknown one gives "error".
// Take 75.25 seconds: m is 1, sec is 15 and the hundredths are 25, so "#00:00" gives 01:15,
// "0:00.00" gives 1:15.25 and "00.00" gives 15:25. The seconds wrap at 60 in every form, so those
// without minutes drop the full minutes.
std::string UIController::FloatToTime(float toConvert, const std::string& format) {
  const double t = toConvert;
  const long long m = static_cast<long long>(std::floor(t / 60.0));
  const long long sec = static_cast<long long>(std::floor(t)) % 60;
  // For 75.25 and d = 100, 7525 modulo 100 is 25. The result is cut off, not rounded, so it stays
  // below d and needs no carry into the seconds.
  auto fraction = [t](double d) { return static_cast<long long>(std::floor(std::fmod(t * d, d))); };
  struct Shape {
    const char* key;
    int minuteDigits;    // 0: no minutes
    int fractionDigits;  // 0: no fraction
  };
  static constexpr Shape kShapes[] = {
      {"#00:00", 2, 0},  {"#0:00", 1, 0},    {"0:00.0", 1, 1},    {"0:00.00", 1, 2}, {"0:00.000", 1, 3},
      {"#0:00.0", 1, 1}, {"#0:00.00", 1, 2}, {"#0:00.000", 1, 3}, {"00.0", 0, 1},    {"00.00", 0, 2},
      {"00.000", 0, 3},  {"#0.0", 0, 1},     {"#00.000", 0, 3}};
  for (const Shape& shape : kShapes) {
    if (format != shape.key) continue;
    const long long scale = shape.fractionDigits == 1 ? 10 : shape.fractionDigits == 2 ? 100 : 1000;
    if (shape.minuteDigits > 0) {
      std::string text = Digits(m, shape.minuteDigits) + ":" + Digits(sec, 2);
      if (shape.fractionDigits > 0)
        text += "." + Digits(fraction(static_cast<double>(scale)), shape.fractionDigits);
      return text;
    }
    // The seconds-only forms print a colon between the seconds and the fraction.
    const int secondDigits = std::string_view(shape.key).starts_with("#0.") ? 1 : 2;
    return Digits(sec, secondDigits) + ":" +
           Digits(fraction(static_cast<double>(scale)), shape.fractionDigits);
  }
  return "error";
}

// ---- lookups -------------------------------------------------------------------------------------------

int UIController::GetPanelIndex(UIPanelName name) const {
  // The scan runs on after a hit, so the last entry of that name counts; -1 means none, which
  // PanelAt turns into null and the hide calls test themselves.
  int found = -1;
  for (std::size_t i = 0; i < UIPanels.size(); ++i)
    if (UIPanel* panel = UIPanels[i].get(); panel && panel->PanelName == name) found = static_cast<int>(i);
  return found;
}

// Judged by the objects' active flags, not by screenHistory: among several active panels the last
// in UIPanels order is answered, and null when none is active.
UIPanel* UIController::GetCurrentPanel() const {
  UIPanel* current = nullptr;
  for (const auto& ref : UIPanels)
    if (UIPanel* panel = ref.get(); panel && panel->object().activeSelf()) current = panel;
  return current;
}

int UIController::GetPricePerks() const {
  auto found = dicoPanels.find(UIPanelName::HERO);
  UIPanel* panel = found == dicoPanels.end() ? nullptr : found->second.get();
  if (auto* hero = dynamic_cast<UIPanel_Hero*>(panel)) return hero->GetPricePerks();
  return kNoPerkPrice;
}

UIPanel* UIController::PanelAt(int index) const {
  if (index < 0 || index >= static_cast<int>(UIPanels.size())) return nullptr;
  return UIPanels[static_cast<std::size_t>(index)].get();
}

void UIController::LogNotFound(UIPanelName name) const {
  engine::Log::Error(kPanelNotFound + UIPanelNameText(name));
}

// A panel already on top is not added again. ShowPreviousPanel relies on it: from TITLE_SCREEN,
// SETTINGS it pops SETTINGS and shows TITLE_SCREEN, whose push finds itself on top and leaves one
// entry.
void UIController::PushHistory(UIPanel* panel) {
  if (screenHistory.empty() || screenHistory.back().get() != panel) screenHistory.emplace_back(panel);
}

// ---- showing -------------------------------------------------------------------------------------------

void UIController::ShowPanel(UIPanelName name, bool HideOtherPanels) {
  const int index = GetPanelIndex(name);
  UIPanel* panel = PanelAt(index);
  if (panel == nullptr) return LogNotFound(name);
  panel->object().SetActive(true);
  // The others are hidden with playSound false, so switching panels asks for no hide sound. The
  // target is skipped, since a hide started here would work against the show that follows.
  if (HideOtherPanels) {
    for (int i = 0; i < static_cast<int>(UIPanels.size()); ++i) {
      UIPanel* other = PanelAt(i);
      if (i != index && other && other->object().activeSelf()) HidePanel(i, false);
    }
  }
  PushHistory(panel);
  panel->Show(AnimationDuration);
  if (type == UIType::Menu) UpdateMenuElements();
}

void UIController::ShowPanelInstantly(UIPanelName name, bool hideOtherPanels) {
  const int index = GetPanelIndex(name);
  UIPanel* panel = PanelAt(index);
  if (panel == nullptr) return LogNotFound(name);
  panel->object().SetActive(true);
  if (hideOtherPanels) {
    // The target is visited too: it goes inactive and comes back below, so its enable step runs again and
    // panels that refresh on enable are refreshed by every instant show.
    for (int i = 0; i < static_cast<int>(UIPanels.size()); ++i) {
      UIPanel* other = PanelAt(i);
      if (other && other->object().activeSelf()) HidePanelInstantly(i, false);
    }
  }
  PushHistory(panel);
  panel->ShowInstantly();
  // Must follow the show: UpdateMenuElements picks its content from the panel that is active at
  // that moment.
  if (type == UIType::Menu) UpdateMenuElements();
}

// Needs two entries, the panel being left and the one to return to; with fewer it logs and changes
// nothing. If the new top no longer exists, the pop still stands and nothing is shown.
void UIController::ShowPreviousPanel() {
  if (screenHistory.size() < 2) return engine::Log::Error(kNotEnoughHistory);
  screenHistory.pop_back();
  if (UIPanel* top = screenHistory.back().get()) ShowPanel(top->PanelName, true);
}

void UIController::ShowPreviousPanelInstantly() {
  if (screenHistory.size() < 2) return engine::Log::Error(kNotEnoughHistory);
  screenHistory.pop_back();
  if (UIPanel* top = screenHistory.back().get()) ShowPanelInstantly(top->PanelName, true);
}

// Only runs the panel's ReOpenAction: the second argument is ignored, and active states and
// screenHistory are not touched here.
void UIController::ReOpen(UIPanelName name, bool /*hideOtherPanels*/) {
  UIPanel* panel = PanelAt(GetPanelIndex(name));
  if (panel == nullptr) return LogNotFound(name);
  panel->ReOpenAction();
}

void UIController::ShowSettingsPanel() {
  ShowPanelInstantly(UIPanelName::SETTINGS, true);
}

// Leaving settings goes through the history, so when SETTINGS is the only entry the call logs an
// error and leaves the panel open.
void UIController::ToggleSettingsPanel() {
  UIPanel* current = GetCurrentPanel();
  if (current && current->PanelName == UIPanelName::SETTINGS) {
    ShowPreviousPanelInstantly();
  } else {
    ShowPanelInstantly(UIPanelName::SETTINGS, true);
  }
}

// ---- hiding --------------------------------------------------------------------------------------------

void UIController::HidePanel(UIPanelName name) {
  // The by-name form logs an unknown name and asks for the hide sound. Hiding does not edit
  // screenHistory, so the panel keeps its place there and ShowPreviousPanel still counts it.
  const int index = GetPanelIndex(name);
  if (index < 0) return LogNotFound(name);
  HidePanel(index, true);
}

void UIController::HidePanel(int i, bool playSound) {
  // Hidden whether or not it is showing: an inactive panel still ends inactive after its fade.
  if (UIPanel* panel = PanelAt(i)) panel->Hide(AnimationDuration, playSound);
}

void UIController::HidePanelInstantly(UIPanelName name) {
  const int index = GetPanelIndex(name);
  if (index < 0) return LogNotFound(name);
  HidePanelInstantly(index, true);
}

void UIController::HidePanelInstantly(int n, bool playSound) {
  UIPanel* panel = PanelAt(n);
  if (panel == nullptr || !panel->object().activeSelf()) return;
  panel->HideInstantly(playSound);
}

void UIController::Debug_PrintScreenHistoryPeek() const {
  // A debugging aid that reads the top once per entry; it shows nothing.
  for (std::size_t i = 0; i < screenHistory.size(); ++i) {
    if (const UIPanel* top = screenHistory.back().get()) static_cast<void>(top->PanelName);
  }
}

// ---- heads-up services ---------------------------------------------------------------------------------

void UIController::UpdateProgressBar() {
  engine::Slider* bar = progressBar.get();
  if (bar == nullptr) return;
  LevelController* level = LevelController::Instance.get();
  RoomController* room = level ? level->currentRoom.get() : nullptr;
  const bool normal = GameManager::gameMode == GameMode::Normal;
  // Enemies are counted in Normal and Wave rooms in normal mode, and in SoloRun rooms in every
  // other mode. With another room type, or no room at all, the bar is simply full.
  const bool counting =
      room && (normal ? (room->roomType == RoomType::Normal || room->roomType == RoomType::Wave)
                      : room->roomType == RoomType::SoloRun);
  if (!counting) {
    bar->SetValue(1);
  } else if (ZqPlayerPrefs::GetInt(GameManager::ModeKey("HasClearedRoom"), 0) == 1) {
    bar->SetValue(1);
  } else {
    EnemiesManager* enemies = room->enemiesManager.get();
    float target = 1;
    // A room that starts with no enemy counts as cleared rather than dividing by zero.
    if (enemies && enemies->initialEnemiesAmount > 0) {
      // With 10 enemies at the start and 4 left, the bar heads for 1 - 4/10 = 0.6. The clamp keeps
      // it at 0 when more enemies are present than were counted at the start.
      target = std::clamp(1.0f - static_cast<float>(enemies->currentEnemiesAmount) /
                                     static_cast<float>(enemies->initialEnemiesAmount),
                          0.0f, 1.0f);
    }
    // An earlier tween is killed so that the new one starts from the value now shown. On
    // completion the method runs again to recolour the tip and pick up enemies lost meanwhile;
    // once the value equals the target no further tween starts, which ends the cycle. The Ref lets
    // the callback do nothing if the frame is gone.
    if (bar->value() != target) {
      engine::Tweens::Kill(bar);
      engine::Ref<UIController> self(this);
      engine::DOValue(*bar, target, 0.5f).OnComplete([self] {
        if (UIController* frame = self.get()) frame->UpdateProgressBar();
      });
    }
  }
  // Uses the value shown, not the target: while the bar still moves towards 1 the tip stays white,
  // and the completion call above recolours it.
  const bool full = bar->value() >= 1.0f;
  if (engine::Image* tip = progressBarTip.get())
    tip->color = full ? glm::vec4(1, 0.84765625f, 0.015625f, 1) : glm::vec4(1, 1, 1, 1);
  if (engine::Image* shadow = progressBarTipShadow.get())
    shadow->color =
        full ? glm::vec4(0.95703125f, 0.55859375f, 0, 1) : glm::vec4(0.9375f, 0.9375f, 0.9375f, 1);
}

void UIController::UpdateBossLifeBar(float health, float maxHealth) {
  // A maximum of 0 or less gives an empty bar instead of a division by zero.
  if (engine::Image* bar = bossLifeBar.get())
    bar->SetFillAmount(maxHealth > 0 ? std::clamp(health / maxHealth, 0.0f, 1.0f) : 0.0f);
}

// Takes the zero-based index, so 4 is written as ROOM 5. Each template is translated before its
// placeholder is filled, because a filled-in text would need a table row for every number.
void UIController::UpdateRoomNumber(int currentRoomIndex) {
  const std::string n = std::to_string(currentRoomIndex + 1);
  for (const auto& ref : roomNumberDisplayers) {
    if (engine::TextBase* text = ref.get()) {
      std::string value = WriteTranslated(*text, "ROOM *");
      ReplaceAll(value, "*", n);
      text->text = value;
    }
  }
  if (engine::TextBase* text = roomCompleteText.get()) {
    std::string value = WriteTranslated(*text, "ROOM * <size=105>CLEARED</size>");
    ReplaceAll(value, "*", n);
    text->text = value;
  }
  if (engine::TextBase* text = roomProgressText.get()) {
    std::string value = WriteTranslated(*text, "ROOM */μ");
    ReplaceAll(value, "*", n);
    ReplaceAll(value, "μ", std::to_string(ProgressRoomCount()));
    text->text = value;
    // Writing the progress text also reports a level start, so a frame without that text reports
    // none and every further call reports again.
    StartGame();
  }
}

// Picks the level whose rooms are counted: the solo run level in SoloRun mode, else the level at
// the saved position, else the first tutorial level while none has been completed. The answer is 0
// when neither the data nor a running LevelController supplies a level.
int UIController::ProgressRoomCount() const {
  LevelsData* data = Levels();
  const LevelController* level = nullptr;
  if (data != nullptr) {
    if (GameManager::gameMode == GameMode::SoloRun) {
      level = data->soloRunLevel();
    } else if (LevelManager::GetPlayerPrefCumulativeLevel() > 0) {
      level = data->LevelAtSavedPosition(LevelManager::GetPlayerPrefCurrentTheme(),
                                         LevelManager::GetPlayerPrefCurrentLevel());
    } else if (const auto& tutorial = data->tutoTheme.vanillaLevels(); !tutorial.empty()) {
      level = tutorial.front().get();
    }
  }
  // Without level data the level being played answers.
  if (level == nullptr) level = LevelController::Instance.get();
  return level ? static_cast<int>(level->roomsSetup.size()) : 0;
}

void UIController::StartGame() {
  GameLog::Log(std::to_string(TJ::worldNum()) + "开始游戏" + std::to_string(TJ::levelNum()));
  TJ::StartLevel();
}

void UIController::UpdateWorldNumber() {
  const std::string world = std::to_string(LevelManager::GetPlayerPrefCurrentTheme() + 1);
  for (const auto& ref : worldNumberDisplayers) {
    if (engine::TextBase* text = ref.get()) {
      std::string value = WriteTranslated(*text, "WORLD *");
      ReplaceAll(value, "*", world);
      text->text = value;
    }
  }
}

void UIController::UpdatePlayButton() {
  engine::TextBase* text = playButtonText.get();
  if (text == nullptr) return;
  const int room = ZqPlayerPrefs::GetInt("CurrentRoomIndex", 0);
  // A run counts as started when the saved room is not the first, or when the first has been
  // cleared: room 0 with HasClearedRoom 1 offers RESUME ROOM 1. Only an uncleared room 0 offers
  // PLAY.
  if (room != 0 || ZqPlayerPrefs::GetInt("HasClearedRoom", 0) != 0) {
    std::string value = WriteTranslated(*text, "<size=60>RESUME</size> <size=50>ROOM *</size>");
    ReplaceAll(value, "*", std::to_string(room + 1));
    text->text = value;
  } else {
    WriteTranslated(*text, "<size=70>PLAY</size>");
  }
}

void UIController::UpdateMenuElements() {
  Invoke("UpdateWorldNumber", 0.25f, [this] { UpdateWorldNumber(); });
  const UIPanel* current = GetCurrentPanel();
  const bool titleOrNewWorld = current && (current->PanelName == UIPanelName::TITLE_SCREEN ||
                                           current->PanelName == UIPanelName::NEW_WORLD);
  if (!titleOrNewWorld) {
    for (const auto& island : islands)
      if (engine::Object* o = island.get(); o && o->activeSelf()) o->SetActive(false);
    if (HeroMenu_Script* hero = heroMenu.get()) hero->Disable();
  } else {
    for (const auto& island : islands)
      if (engine::Object* o = island.get()) o->SetActive(false);
    engine::Object* shown = nullptr;
    std::string name;
    if (LevelManager::GetPlayerPrefCumulativeLevel() == 0) {
      shown = tutoIsland.get();
      name = kTutoIslandName;
    } else {
      if (engine::Object* tuto = tutoIsland.get()) tuto->SetActive(false);
      // Theme 1 stands for the first island, and later themes start over: with 5 islands theme 1
      // gives index 0, theme 5 gives 4 and theme 6 gives 0 again. Adding count before the second
      // remainder keeps the index from going negative, since % keeps the sign of its left side.
      const int count = static_cast<int>(islands.size());
      if (count > 0) {
        // A theme below 1 after a completed level cannot be reached; it wraps like any other index.
        const int index = ((LevelManager::GetPlayerPrefCurrentTheme() - 1) % count + count) % count;
        shown = islands[static_cast<size_t>(index)].get();
        name = kWorldNames[static_cast<size_t>(index) % kWorldNames.size()];
      }
    }
    if (engine::TextBase* title = worldName.get()) title->text = name;
    if (shown) {
      shown->SetActive(true);
      // The hero is placed only when the island has a WorldMenu_Script with a SpawnHero spot and
      // the menu has a hero; otherwise the island shows and the hero stays as it was.
      const WorldMenu_Script* island = shown->GetComponent<WorldMenu_Script>();
      HeroMenu_Script* hero = heroMenu.get();
      if (engine::Object* spot = island ? island->SpawnHero.get() : nullptr; spot && hero) hero->Enable(*spot);
    }
  }
  Invoke("UpdatePlayButton", 0.25f, [this] { UpdatePlayButton(); });
  UpdateRoomNumber(ZqPlayerPrefs::GetInt("CurrentRoomIndex", 0));
}

void UIController::ResetTopStage() {
  ZqPlayerPrefs::SetInt("TopStageIndex", 0);
}

// Jumps to opaque white and fades out. The old tween is killed first, or a flash still fading
// would go on lowering the alpha just set. The image object stays active afterwards, only
// transparent.
void UIController::Flash() {
  engine::Image* image = FlashImage.get();
  if (image == nullptr) return engine::Log::Error("Can't flash because FlashImage is null");
  engine::Tweens::Kill(image);
  image->object().SetActive(true);
  image->color = {1, 1, 1, 1};
  engine::DOFade(*image, 0.0f, FlashDuration).SetEase(FlashEase);
}

void UIController::Fade() {
  if (fadeImage.get() == nullptr) return engine::Log::Error("Can't fade because fade image is null");
  FadeIn();
}

// First half of Fade: it starts from the image's present alpha, and its completion starts FadeOut.
// Killing the image's tweens first also stops a FadeOut still running, so a new Fade takes over
// from the alpha reached.
void UIController::FadeIn() {
  engine::Image* image = fadeImage.get();
  if (image == nullptr) return;
  engine::Tweens::Kill(image);
  engine::Ref<UIController> self(this);
  engine::DOFade(*image, 1.0f, fadeInDuration).SetEase(fadeInEase).OnComplete([self] {
    if (UIController* frame = self.get()) frame->FadeOut();
  });
}

void UIController::FadeOut() {
  engine::Image* image = fadeImage.get();
  if (image == nullptr) return;
  engine::Tweens::Kill(image);
  engine::DOFade(*image, 0.0f, fadeOutDuration).SetEase(fadeOutEase);
}

void UIController::DisplayBlocKRaycast(bool display) {
  if (engine::Object* blocker = RaycastBlock.get()) blocker->SetActive(display);
}

// Pass a real float: an int or a double fits this overload and the bool one equally well, so the
// call would not compile.
void UIController::DisplayBlocKRaycast(float timeDisplay) {
  DisplayBlocKRaycast(true);
  Invoke("UnDisplayBlocKRaycast", timeDisplay, [this] { UnDisplayBlocKRaycast(); });
}

void UIController::UnDisplayBlocKRaycast() {
  DisplayBlocKRaycast(false);
}

void UIController::ShowCashOverlay() {
  if (engine::CanvasGroup* overlay = CashOverlay.get()) {
    engine::Tweens::Kill(overlay);
    engine::DOFade(*overlay, 1.0f, AnimationDuration).SetEase(AnimationEase).SetUpdate(true);
  }
}

void UIController::HideCashOverlay() {
  if (engine::CanvasGroup* overlay = CashOverlay.get()) {
    engine::Tweens::Kill(overlay);
    engine::DOFade(*overlay, 0.0f, AnimationDuration).SetEase(AnimationEase).SetUpdate(true);
  }
}

// Converts screen pixels into the root canvas's reference units: 100 pixels on a 2000 high screen
// with a reference height of 1000 become 50. Without a scaler the value stays 100. The raw value
// is kept as well, and OnStart feeds it back in. Without ScreenOffset nothing is stored.
void UIController::SetScreenBottomOffset(float pixels) {
  engine::RectTransform* offset = ScreenOffset.get();
  if (offset == nullptr) return engine::Log::Error("You must fill a RectTransform as ScreenOffset");
  scheduleUpdateOffset = true;
  lastBottomOffsetPIXELS = pixels;
  engine::Canvas* canvas = offset->object().GetComponentInParent<engine::Canvas>();
  engine::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
  const engine::CanvasScaler* scaler = root ? root->GetComponent<engine::CanvasScaler>() : nullptr;
  const float referenceHeight =
      scaler ? scaler->referenceResolution.y : static_cast<float>(engine::Screen::height());
  lastBottomOffset = pixels / static_cast<float>(engine::Screen::height()) * referenceHeight;
}

// Only the None type hides the widget; the mode plays no part.
void UIController::SetSeasonalContent(SeasonalEventType seasonalEventType, SeasonalEventMode) {
  if (engine::Object* widget = seasonalEventWidgetController.get())
    widget->SetActive(seasonalEventType != SeasonalEventType::None);
}

void UIController::OpenPrivacyPolicy() {
  GameLog::Log("隐私政策");
  Zq::CoreManager::Instance()->OpenPrivacyPolicy();
}

void UIController::OpenUserAgreementByWeb() {
  GameLog::Log("用户协议");
  Zq::CoreManager::Instance()->OpenUserAgreementByWeb();
}

// The flag is stored even when the frame has no lock object. OnCreate calls this with false, so a
// lock left on in the scene starts switched off.
void UIController::SetLoadingLockScreenState(bool state) {
  loadingLock_ = state;
  if (engine::Object* lock = RewardedLoadingLockGo.get()) lock->SetActive(state);
}

}  // namespace game
