/*
 * Listens for the version check, decides whether the notice appears and sends the player to the
 * new version's address. The panel starts hidden, and OnVersionChecked opens it. Subscriptions
 * made in OnCreate and OnStart are removed in OnDestroy, because their handlers use this object.
 */
#include "publisher/RUZURE/UpdatePannel.h"

#include "engine/log/Log.h"
#include "publisher/UJ/VersionUpdate.h"
#include "publisher/VQToolTimeManager.h"
#include "publisher/Zq/CoreManager.h"

namespace game::RUZURE {

ENGINE_REGISTER(UpdatePannel, engine::Component, "UpdatePannel")

void UpdatePannel::Reflect(engine::FieldsBuilder<UpdatePannel>& b) {
  b.Field("canvasGroup", &UpdatePannel::canvasGroup);
  b.Field("butClose", &UpdatePannel::butClose);
  b.Field("butUpdata", &UpdatePannel::butUpdata);
}

void UpdatePannel::OnCreate() {
  ShowPanel(false);
  // Subscribed before OnStart requests the check, so the answer is not missed even if it arrives
  // at once.
  checked_ = UJ::VersionUpdate::onVersionChecked.Add([this](bool have) { OnVersionChecked(have); }, this);
}

void UpdatePannel::OnStart() {
  UJ::VersionUpdate::CheckVersionUpdate();
  if (engine::Button* close = butClose.get())
    closeClick_ = close->onClick.Add([this] { ShowPanel(false); }, this);
  if (engine::Button* update = butUpdata.get()) {
    updateClick_ = update->onClick.Add(
        [] {
          engine::Log::Info("立即更新地址：" + UJ::VersionUpdate::newVersionUrl);
          Zq::CoreManager::Instance()->OpenUrl(UJ::VersionUpdate::newVersionUrl);
        },
        this);
  }
}

void UpdatePannel::OnDestroy() {
  UJ::VersionUpdate::onVersionChecked.Remove(checked_);
  if (engine::Button* close = butClose.get()) close->onClick.Remove(closeClick_);
  if (engine::Button* update = butUpdata.get()) update->onClick.Remove(updateClick_);
}

void UpdatePannel::OnVersionChecked(bool have) {
  // The day is asked first so that the first start of a day consumes it whether or not an update is offered.
  const bool seenToday = VQToolTimeManager::GetDayState();
  // If the day's first check finds no update, a later check that day shows nothing even when one
  // is offered.
  if (seenToday || !have) return;
  // With a forced update only the update button remains, and its handler does not hide the panel,
  // so the notice stays open.
  if (engine::Button* close = butClose.get()) close->object().SetActive(!UJ::VersionUpdate::forceUpdate);
  ShowPanel(true);
}

void UpdatePannel::ShowPanel(bool show) {
  IsActive = show;
  if (engine::CanvasGroup* group = canvasGroup.get()) {
    group->alpha = show ? 1.0f : 0.0f;
    group->interactable = show;
    group->blocksRaycasts = show;
  }
}

}  // namespace game::RUZURE
