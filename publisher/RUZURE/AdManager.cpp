/*
 * Turns the game's ad positions into the publisher's names and passes requests on to its SDK.
 * Callers with a placement string get a position from GetAdName, then use IsAdReady and one of the
 * two OpenAd forms. The one-argument form serves the banner and interstitials and obeys the no-ads
 * setting; the form with a callback serves rewarded videos, does not read that setting, and checks
 * readiness itself. In ad debug mode neither form opens an ad.
 */
#include "publisher/RUZURE/AdManager.h"

#include <array>
#include <utility>

#include "core/ZqPlayerPrefs.h"
#include "economy/CurrencyManager.h"
#include "engine/log/Log.h"
#include "publisher/GameLog.h"
#include "publisher/RUZURE/UIManager.h"
#include "publisher/TJ.h"
#include "publisher/Zq/ADManager.h"

namespace game::RUZURE {

namespace {

// Indexed by the value of ADNAME, so the order must match the enumeration: level_win is 4 and
// kNames[4] is "level_win". A position added to one must be added to the other at the same place.
constexpr std::array<std::string_view, 41> kNames = {
    "banner",        "load_msg",     "exit_game",       "pause",          "level_win",     "restart_game",
    "game_out",      "game_win",     "level_fail",      "activity_win",   "extra_win",     "upgrade_dj_mfzs",
    "box_mfzs",      "fast_mfzs",    "rotary_mfzs",     "gift_mfzs",      "dj_mfzs",       "double_mfzs",
    "home_mfzs",     "mission_mfzs", "level_fail_mfzs", "level_win_mfzs", "out_mfzs",      "buff_mfzs",
    "level_up_mfzs", "sign_mfzs",    "coin_mfzs",       "gold_mfzs",      "extra_mfzs",    "city_mfzs",
    "world_mfzs",    "item_mfzs",    "tx_mfzs",         "sign_game",      "activity_fail", "game_fail",
    "game_in",       "extra_fail",   "choose_level",    "revive_video",   "NONE"};

// Two placements may share a position: both free upgrades use dj_mfzs, and so share one remembered
// readiness answer.
constexpr std::array<std::pair<std::string_view, ADNAME>, 22> kPlacements = {{
    {"UpgradeSquadPanel:Refresh", ADNAME::upgrade_dj_mfzs},
    {"REWARDED_SPEED_LOOTBOX", ADNAME::box_mfzs},
    {"BUBBLE_REWARDED:CARD", ADNAME::fast_mfzs},
    {"RerollUpgradeLottery", ADNAME::rotary_mfzs},
    {"RerollSquadLottery", ADNAME::gift_mfzs},
    {"InGameShopFreeUpgrade", ADNAME::dj_mfzs},
    {"BlackMarketFreeUpgrade", ADNAME::dj_mfzs},
    {"X3_Currency_SuccessLevel", ADNAME::double_mfzs},
    {"GetLevelSuccessBonusReward", ADNAME::home_mfzs},
    {"AddOneKey", ADNAME::mission_mfzs},
    {"SoloRunModeRevive", ADNAME::level_fail_mfzs},
    {"X3_Currency_SoloRun", ADNAME::level_win_mfzs},
    {"X3_Currency_Endless", ADNAME::out_mfzs},
    {"GOLD ROOM:ExtendTime", ADNAME::buff_mfzs},
    {"X5_Currency_BonusLevel", ADNAME::level_up_mfzs},
    {"xuanzeduiyou", ADNAME::sign_mfzs},
    {"xuanzejiangli", ADNAME::coin_mfzs},
    {"EndlessModeRevive", ADNAME::gold_mfzs},
    {"RefreshEvent:SoloRun", ADNAME::extra_mfzs},
    {"RefreshEvent:Endless", ADNAME::city_mfzs},
    {"DoubleLootboxReward", ADNAME::world_mfzs},
    {"RefreshShopPart:SquadCards", ADNAME::item_mfzs},
}};

}  // namespace

std::string_view ADNAMEName(ADNAME name) {
  auto index = static_cast<size_t>(name);
  return index < kNames.size() ? kNames[index] : std::string_view{};
}

AdManager& AdManager::Instance() {
  static AdManager bridge;
  return bridge;
}

ADNAME AdManager::GetAdName(std::string_view placement) const {
  // If the table ever held fewer rows than its declared size, the blank rest would carry position
  // 0, the banner; an empty placement must not match it.
  if (placement.empty()) return ADNAME::NONE;
  for (const auto& [name, position] : kPlacements)
    if (name == placement) return position;
  return ADNAME::NONE;
}

bool AdManager::IsAdReady(ADNAME adName) {
  std::string name(ADNAMEName(adName));
  // Finding the key is enough, because only yes answers are stored. A no is asked again on the
  // next call.
  if (adReady.count(name)) {
    // The ready event is sent on each yes, remembered or new.
    TJ::Ad_video_ready(name);
    return true;
  }
  bool ready = UIManager::IsAdDebug() || Zq::ADManager::Instance()->IsAdReady(name);
  if (ready) adReady[name] = true;
  GameLog::Log("准备广告：" + name + "---广告状态：" + (ready ? "True" : "False"));
  if (!ready) return false;
  TJ::Ad_video_ready(name);
  return true;
}

void AdManager::OpenAd(ADNAME adName) {
  std::string name(ADNAMEName(adName));
  // Tested before anything is opened, so the setting stops the banner as well as interstitials.
  if (ZqPlayerPrefs::GetInt(kNoAdsKey, 0) == 1) {
    GameLog::Log("去广告:" + name);
    return;
  }
  GameLog::Log("打开插屏广告:" + name);
  if (UIManager::IsAdDebug()) return;
  Zq::ADManager& sdk = *Zq::ADManager::Instance();
  // Only level_win depends on the level. The stored room index counts from 0 and the SDK is given
  // one more: index 4 is asked about as level 5.
  if (adName == ADNAME::level_win &&
      !sdk.IsAdBeOpenInLevel(name, ZqPlayerPrefs::GetInt("CurrentRoomIndex", 0) + 1)) {
    GameLog::Log("IsAdBeOpenInLevel---返回false");
    return;
  }
  if (adName == ADNAME::banner) {
    sdk.OpenAd(name);
    return;
  }
  sdk.OpenAd(name, [name](Zq::ADResult result, const Zq::ADParam* param) {
    // The 100 gold needs both a success and the Plaque reward status; a plain success pays
    // nothing.
    if (result != Zq::ADResult::Success || !param || param->rewardStatus != Zq::ADRewardStatus::Plaque)
      return;
    if (CurrencyManager* wallet = CurrencyManager::Instance.get())
      wallet->AddCurrency(100, 0.0f, CurrencyType::Soft, false, nullptr, true);
    TJ::Ad_plaque_change(name);
  });
}

void AdManager::OpenAd(ADNAME adName, std::function<void(bool)> done) {
  std::string name(ADNAMEName(adName));
  Zq::ADManager& sdk = *Zq::ADManager::Instance();
  // Closes the native ad position before the video. This comes ahead of the debug and readiness
  // tests, so it happens even when no video follows.
  sdk.CloseAd("load_msg");
  if (UIManager::IsAdDebug()) {
    GameLog::Log("debugOpen:" + name);
    if (done) done(true);
    return;
  }
  // The callback runs here before OpenAd returns, as it does in debug mode, so a caller must have
  // its state ready before the call.
  if (!IsAdReady(adName)) {
    if (done) done(false);
    return;
  }
  GameLog::Log("打开视频广告:" + name);
  // The name and callback are moved or copied into the lambda because the result may arrive after
  // this function has returned; `done` must not be used here afterwards.
  sdk.OpenAd(name, [name, done = std::move(done)](Zq::ADResult result, const Zq::ADParam*) {
    GameLog::Log("视频adName:" + name + "--- 视频状态" +
                 (result == Zq::ADResult::Success  ? "Success"
                  : result == Zq::ADResult::Failed ? "Failed"
                                                   : "NotReady"));
    // Failed and not ready both reach the caller as false; only the log tells them apart.
    if (done) done(result == Zq::ADResult::Success);
  });
}

}  // namespace game::RUZURE
