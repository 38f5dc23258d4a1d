/*
 * Pays gems for a watched video, then swaps the video button for a one-hour countdown until the
 * day's count is used up. OnStart hooks Reward to the video; Reward stores the time, count and
 * cooldown flag, and OnEnable reads them back to resume a running cooldown. Cooldown ticks once a
 * second, and SetisTimeState picks which of the three objects shows.
 */
#include "shop/Shop_GetGems_Video.h"

#include "core/ZqPlayerPrefs.h"
#include "economy/CurrencyManager.h"
#include "publisher/GameLog.h"
#include "publisher/IsReadyVideo.h"
#include "publisher/VQToolTimeManager.h"

namespace game {

ENGINE_REGISTER(Shop_GetGems_Video, engine::Component, "Shop_GetGems_Video")

void Shop_GetGems_Video::Reflect(engine::FieldsBuilder<Shop_GetGems_Video>& b) {
  b.Field("addGems", &Shop_GetGems_Video::addGems)
      .Field("textTime", &Shop_GetGems_Video::textTime)
      .Field("succeed", &Shop_GetGems_Video::succeed);
}

namespace {

// Pads 0 to 9 only; negative and larger values pass through as they are.
std::string TwoDigits(int value) {
  return (value >= 0 && value <= 9 ? "0" : "") + std::to_string(value);
}

void Show(engine::Object* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

bool Shop_GetGems_Video::isTimeState() {
  return ZqPlayerPrefs::GetInt(kStateKey, 0) == 1;
}

void Shop_GetGems_Video::SetIsTimeState(bool state) {
  ZqPlayerPrefs::SetInt(kStateKey, state ? 1 : 0);
}

void Shop_GetGems_Video::OnStart() {
  if (IsReadyVideo* video = addGems.get()) {
    engine::Ref<Shop_GetGems_Video> self(this);
    // The callback holds a handle instead of a bare this, so an answer that arrives after the
    // block is gone does nothing.
    video->callBack = [self](bool watched) {
      if (Shop_GetGems_Video* block = self.get()) block->Reward(watched);
    };
  }
}

void Shop_GetGems_Video::OnEnable() {
  // The day check has to come first, because it clears the flag and count that the lines below
  // read.
  if (VQToolTimeManager::GetDateTimeDay(VQToolTimeManager::DayTime(kTimeKey, ""), 1)) {
    SetIsTimeState(false);
    ZqPlayerPrefs::SetInt(kCountKey, 0);
  }
  dayNum = ZqPlayerPrefs::GetInt(kCountKey, 0);
  if (isTimeState() && dayNum <= kVideosPerDay) {
    currentTime = VQToolTimeManager::DayTime(kTimeKey, "");
    StartRoutine(Cooldown());
  }
  SetisTimeState(isTimeState());
}

void Shop_GetGems_Video::Reward(bool watched) {
  if (!watched) return;
  if (CurrencyManager* wallet = CurrencyManager::Instance.get())
    wallet->AddCurrency(kGemsPerVideo, 0.0f, CurrencyType::Hard, false, &object(), true);
  if (VQToolTimeManager::TryGetTimeNow(currentTime)) ZqPlayerPrefs::SetStr(kTimeKey, currentTime.ToString(kTimeFormat));
  ZqPlayerPrefs::SetInt(kCountKey, ++dayNum);
  // The flag test keeps a reward that arrives during a cooldown from starting a second routine.
  if (!isTimeState() && dayNum <= kVideosPerDay) {
    SetIsTimeState(true);
    StartRoutine(Cooldown());
    SetisTimeState(true);
  }
}

void Shop_GetGems_Video::SetisTimeState(bool s) {
  engine::Object* video = addGems ? &addGems->object() : nullptr;
  engine::Object* timer = textTime ? &textTime->object() : nullptr;
  Show(timer, s);
  Show(video, !s);
  Show(succeed.get(), false);
  // Runs last to override s: after the fifth video dayNum is 5, above 4, so only succeed shows
  // even while the cooldown still runs.
  if (dayNum > kVideosPerDay - 1) {
    Show(timer, false);
    Show(video, false);
    Show(succeed.get(), true);
  }
}

engine::Routine Shop_GetGems_Video::Cooldown() {
  while (isTimeState()) {
    engine::DateTime now;
    if (VQToolTimeManager::TryGetTimeNow(now)) {
      const engine::TimeSpan elapsed = now - currentTime;
      // Whole days are dropped: only the time of day since the last video counts.
      const engine::TimeSpan remaining =
          engine::TimeSpan::FromHours(1) -
          engine::TimeSpan::FromSeconds(elapsed.Hours() * 3600 + elapsed.Minutes() * 60 + elapsed.Seconds());
      if (engine::TextBase* text = textTime.get())
        text->text = TwoDigits(remaining.Hours()) + ":" + TwoDigits(remaining.Minutes()) + ":" +
                     TwoDigits(remaining.Seconds());
      // Past the hour the remainder turns negative, hence <= 0 on each part: 1 h 30 min elapsed
      // leaves -30 min and ends the cooldown, while 20 min 15 s leaves 00:39:45 and goes on.
      if (remaining.Hours() <= 0 && remaining.Minutes() <= 0 && remaining.Seconds() <= 0) {
        SetIsTimeState(false);
        SetisTimeState(false);
        co_return;
      }
    }
    // A failed clock read also lands here, keeping the text and flag until the next try.
    co_await engine::WaitSeconds{1.0f};
  }
}

// Resets the stored values only: dayNum keeps its value until the next OnEnable, and a running
// Cooldown ends at its next flag check.
void Shop_GetGems_Video::DeletePrefs() {
  ZqPlayerPrefs::SetStr(kTimeKey, "");
  SetIsTimeState(false);
  ZqPlayerPrefs::SetInt(kCountKey, 0);
  GameLog::Log("清除完成");
}

void Shop_GetGems_Video::SetSucceed(bool value) {
  if (engine::TextBase* text = textTime.get()) text->object().SetActive(value);
  if (IsReadyVideo* video = addGems.get()) video->object().SetActive(value);
  Show(succeed.get(), !value);
}

}  // namespace game
