#include "economy/LotteryManager.h"
#include "ui/UIController.h"

#include <algorithm>
#include <string>

#include "combat/EnemiesManager.h"
#include "core/ZqPlayerPrefs.h"
#include "engine/log/Log.h"
#include "engine/kernel/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "flow/DirectionMarkerController.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "flow/LevelManager.h"
#include "flow/RoomController.h"
#include "publisher/GameLog.h"
#include "publisher/RUZURE/AdManager.h"
#include "publisher/TJ.h"
#include "squad/UIPanel_Hero.h"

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
}

namespace {

constexpr int kGameScene = 2;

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

void UIController::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

// ---- lookups -------------------------------------------------------------------------------------------

int UIController::GetPanelIndex(UIPanelName name) const {
  int found = -1;
  for (std::size_t i = 0; i < UIPanels.size(); ++i)
    if (UIPanel* panel = UIPanels[i].get(); panel && panel->PanelName == name) found = static_cast<int>(i);
  return found;
}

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

void UIController::PushHistory(UIPanel* panel) {
  if (screenHistory.empty() || screenHistory.back().get() != panel) screenHistory.emplace_back(panel);
}

// ---- showing -------------------------------------------------------------------------------------------

void UIController::ShowPanel(UIPanelName name, bool HideOtherPanels) {
  const int index = GetPanelIndex(name);
  UIPanel* panel = PanelAt(index);
  if (panel == nullptr) return LogNotFound(name);
  panel->object().SetActive(true);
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
  if (type == UIType::Menu) UpdateMenuElements();
}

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

void UIController::ReOpen(UIPanelName name, bool /*hideOtherPanels*/) {
  UIPanel* panel = PanelAt(GetPanelIndex(name));
  if (panel == nullptr) return LogNotFound(name);
  panel->ReOpenAction();
}

void UIController::ShowSettingsPanel() {
  ShowPanelInstantly(UIPanelName::SETTINGS, true);
}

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
      target = std::clamp(1.0f - static_cast<float>(enemies->currentEnemiesAmount) /
                                     static_cast<float>(enemies->initialEnemiesAmount),
                          0.0f, 1.0f);
    }
    if (bar->value() != target) {
      engine::Tweens::Kill(bar);
      engine::Ref<UIController> self(this);
      engine::DOValue(*bar, target, 0.5f).OnComplete([self] {
        if (UIController* frame = self.get()) frame->UpdateProgressBar();
      });
    }
  }
  const bool full = bar->value() >= 1.0f;
  if (engine::Image* tip = progressBarTip.get())
    tip->color = full ? glm::vec4(1, 0.84765625f, 0.015625f, 1) : glm::vec4(1, 1, 1, 1);
  if (engine::Image* shadow = progressBarTipShadow.get())
    shadow->color =
        full ? glm::vec4(0.95703125f, 0.55859375f, 0, 1) : glm::vec4(0.9375f, 0.9375f, 0.9375f, 1);
}

void UIController::UpdateBossLifeBar(float health, float maxHealth) {
  if (engine::Image* bar = bossLifeBar.get())
    bar->SetFillAmount(maxHealth > 0 ? std::clamp(health / maxHealth, 0.0f, 1.0f) : 0.0f);
}

void UIController::UpdateRoomNumber(int currentRoomIndex) {
  const std::string n = std::to_string(currentRoomIndex + 1);
  for (const auto& ref : roomNumberDisplayers) {
    if (engine::TextBase* text = ref.get()) {
      std::string value = "ROOM *";
      ReplaceAll(value, "*", n);
      text->text = value;
    }
  }
  if (engine::TextBase* text = roomCompleteText.get()) {
    std::string value = "ROOM * <size=105>CLEARED</size>";
    ReplaceAll(value, "*", n);
    text->text = value;
  }
  if (engine::TextBase* text = roomProgressText.get()) {
    std::string value = "ROOM */μ";
    ReplaceAll(value, "*", n);
    LevelController* level = LevelController::Instance.get();
    ReplaceAll(value, "μ", std::to_string(level ? level->roomsSetup.size() : 0));
    text->text = value;
    StartGame();
  }
}

void UIController::StartGame() {
  GameLog::Log(std::to_string(TJ::worldNum()) + "开始游戏" + std::to_string(TJ::levelNum()));
  TJ::StartLevel();
}

void UIController::UpdateWorldNumber() {
  const std::string world = std::to_string(LevelManager::GetPlayerPrefCurrentTheme() + 1);
  for (const auto& ref : worldNumberDisplayers) {
    if (engine::TextBase* text = ref.get()) {
      std::string value = "WORLD *";
      ReplaceAll(value, "*", world);
      text->text = value;
    }
  }
}

void UIController::UpdatePlayButton() {
  engine::TextBase* text = playButtonText.get();
  if (text == nullptr) return;
  const int room = ZqPlayerPrefs::GetInt("CurrentRoomIndex", 0);
  if (room != 0 || ZqPlayerPrefs::GetInt("HasClearedRoom", 0) != 0) {
    std::string value = "<size=60>RESUME</size> <size=50>ROOM *</size>";
    ReplaceAll(value, "*", std::to_string(room + 1));
    text->text = value;
  } else {
    text->text = "<size=70>PLAY</size>";
  }
}

void UIController::UpdateMenuElements() {
  Invoke("UpdateWorldNumber", 0.25f, [this] { UpdateWorldNumber(); });
  Invoke("UpdatePlayButton", 0.25f, [this] { UpdatePlayButton(); });
  UpdateRoomNumber(ZqPlayerPrefs::GetInt("CurrentRoomIndex", 0));
}

void UIController::ResetTopStage() {
  ZqPlayerPrefs::SetInt("TopStageIndex", 0);
}

void UIController::Fade() {
  if (fadeImage.get() == nullptr) return engine::Log::Error("Can't fade because fade image is null");
  FadeIn();
}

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

void UIController::DisplayBlocKRaycast(float timeDisplay) {
  DisplayBlocKRaycast(true);
  Invoke("UnDisplayBlocKRaycast", timeDisplay, [this] { UnDisplayBlocKRaycast(); });
}

void UIController::UnDisplayBlocKRaycast() {
  DisplayBlocKRaycast(false);
}

void UIController::SetLoadingLockScreenState(bool state) {
  loadingLock_ = state;
  if (engine::Object* lock = RewardedLoadingLockGo.get()) lock->SetActive(state);
}

}  // namespace game
