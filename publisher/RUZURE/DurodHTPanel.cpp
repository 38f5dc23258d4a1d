/*
 * Places two publisher ads over rectangles of the game's interface. SetDurod opens or closes the
 * native ad directly, while covering panels go through SetHTState, which counts them and calls
 * SetHT to show or hide the small video. Both slots depend on the answer kept by isDurod.
 */
#include "publisher/RUZURE/DurodHTPanel.h"

#include "core/ZqPlayerPrefs.h"
#include "engine/device/Application.h"
#include "engine/kernel/SceneManager.h"
#include "engine/kernel/World.h"
#include "engine/ui/CanvasGroup.h"
#include "publisher/RUZURE/AdManager.h"
#include "publisher/Zq/ADManager.h"
#include "publisher/Zq/AndroidBridge.h"

namespace game::RUZURE {

ENGINE_REGISTER(DurodHTPanel, engine::Component, "DurodHTPanel")

void DurodHTPanel::Reflect(engine::FieldsBuilder<DurodHTPanel>& b) {
  b.Field("Durod", &DurodHTPanel::Durod);
  b.Field("Ht", &DurodHTPanel::Ht);
  b.Field("menuPanel", &DurodHTPanel::menuPanel);
  b.Field("updatePannel", &DurodHTPanel::updatePannel);
  b.Field("uiSettingPanel", &DurodHTPanel::uiSettingPanel);
}

namespace {

constexpr int kGameScene = 2;

// The rectangle's place on the screen, in pixels from the bottom left.
Zq::ADRect ScreenRect(engine::RectTransform* rect) {
  // Without a rectangle or its corners the ad receives a default-constructed area.
  if (rect == nullptr) return {};
  const auto corners = rect->GetScreenCorners();
  if (!corners) return {};
  const glm::vec2 bottomLeft = (*corners)[0];
  const glm::vec2 topRight = (*corners)[2];
  // Corners (100, 50) and (400, 250) give position (100, 50) and size 300 by 200.
  return {bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y};
}

}  // namespace

void DurodHTPanel::OnCreate() {
  Instance = this;
  engine::KeepAcrossLoads(&object());
}

void DurodHTPanel::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

bool DurodHTPanel::isDurod() {
  // A separate flag marks the question as asked, since false is also an answer worth keeping.
  if (!durodAsked_) {
    durod_ = engine::Application::IsEditor() || Zq::AndroidBridge::CallActivityFun<bool>("ISYUANS");
    durodAsked_ = true;
  }
  return durod_;
}

void DurodHTPanel::SetDurod(bool show) {
  if (!isDurod() || ZqPlayerPrefs::GetInt(AdManager::kNoAdsKey, 0) == 1) return;
  if (show) {
    Zq::ADManager::Instance()->OpenYsAd(ScreenRect(Durod.get()), kNativePosition);
  } else {
    Zq::ADManager::Instance()->CloseAd(kNativePosition);
  }
}

void DurodHTPanel::SetHTState(bool value) {
  if (engine::SceneManager::GetActiveScene().buildIndex() == kGameScene) return;
  bool show = true;
  // Two panels opening take the count to 2. The first to close leaves 1 and the video hidden; the
  // second leaves 0 and shows it. A close at 0 skips the count, which therefore never goes
  // negative, and simply asks for the video again.
  if (htNumber != 0 || !value) {
    htNumber += value ? -1 : 1;
    show = htNumber == 0;
  }
  SetHT(show);
}

void DurodHTPanel::SetHT(bool show, bool /*unused*/) {
  if (!isDurod() || Instance.get() == nullptr) return;
  if (show) {
    // Repeated shows within the guard time would otherwise ask the publisher for the same video
    // again.
    if (isHt) return;
    isHt = true;
    Invoke("DelayeCall", kShowGuardSeconds, [this] { DelayeCall(); });
    Zq::ADManager::Instance()->OpenYsAdWhenReady(ScreenRect(Ht.get()), kVideoPosition);
  } else {
    // Hiding ends the guard at once so that the next show is accepted; a timer left running would
    // also cut that show's own guard short.
    CancelInvoke("DelayeCall");
    isHt = false;
    Zq::ADManager::Instance()->CloseAd(kVideoPosition);
  }
  // The publisher draws the video over the rectangle; only an editor build shows the rectangle itself.
  if (engine::RectTransform* rect = Ht.get()) {
    if (engine::CanvasGroup* group = rect->object().GetComponent<engine::CanvasGroup>())
      group->alpha = show && engine::Application::IsEditor() ? 1.0f : 0.0f;
  }
}

}  // namespace game::RUZURE
