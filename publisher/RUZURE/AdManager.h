#pragma once
// The one bridge through which the game shows ads: it names the ad positions, asks the publisher whether a
// position is ready (remembering every yes for the rest of the process) and opens interstitials, the banner
// and rewarded videos.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/object/Reflection.h"

namespace game::RUZURE {

enum class ADNAME {
  banner = 0,
  load_msg,
  exit_game,
  pause,
  level_win,
  restart_game,
  game_out,
  game_win,
  level_fail,
  activity_win,
  extra_win,
  upgrade_dj_mfzs,
  box_mfzs,
  fast_mfzs,
  rotary_mfzs,
  gift_mfzs,
  dj_mfzs,
  double_mfzs,
  home_mfzs,
  mission_mfzs,
  level_fail_mfzs,
  level_win_mfzs,
  out_mfzs,
  buff_mfzs,
  level_up_mfzs,
  sign_mfzs,
  coin_mfzs,
  gold_mfzs,
  extra_mfzs,
  city_mfzs,
  world_mfzs,
  item_mfzs,
  tx_mfzs,
  sign_game,
  activity_fail,
  game_fail,
  game_in,
  extra_fail,
  choose_level,
  revive_video,
  NONE
};

// The position's name as the publisher receives it ("level_win"); "" outside the enumeration.
std::string_view ADNAMEName(ADNAME name);

class AdManager {
 public:
  static constexpr const char* kNoAdsKey = "QUCHUADS";

  // Made on first use and kept for the process.
  static AdManager& Instance();

  // The position of a rewarded placement name; NONE for a name not listed (exact, case-sensitive).
  ADNAME GetAdName(std::string_view placement) const;
  bool IsAdReady(ADNAME adName);
  // Interstitial or banner.
  void OpenAd(ADNAME adName);
  // Rewarded video: `done` gets true when the video was watched to the end.
  void OpenAd(ADNAME adName, std::function<void(bool)> done);

  // Readiness answers that were yes; they are never asked again.
  std::map<std::string, bool> adReady;
};

}  // namespace game::RUZURE

ENGINE_ENUM_NAMES(
    game::RUZURE::ADNAME,
    {"banner", game::RUZURE::ADNAME::banner},
    {"load_msg", game::RUZURE::ADNAME::load_msg},
    {"exit_game", game::RUZURE::ADNAME::exit_game},
    {"pause", game::RUZURE::ADNAME::pause},
    {"level_win", game::RUZURE::ADNAME::level_win},
    {"restart_game", game::RUZURE::ADNAME::restart_game},
    {"game_out", game::RUZURE::ADNAME::game_out},
    {"game_win", game::RUZURE::ADNAME::game_win},
    {"level_fail", game::RUZURE::ADNAME::level_fail},
    {"activity_win", game::RUZURE::ADNAME::activity_win},
    {"extra_win", game::RUZURE::ADNAME::extra_win},
    {"upgrade_dj_mfzs", game::RUZURE::ADNAME::upgrade_dj_mfzs},
    {"box_mfzs", game::RUZURE::ADNAME::box_mfzs},
    {"fast_mfzs", game::RUZURE::ADNAME::fast_mfzs},
    {"rotary_mfzs", game::RUZURE::ADNAME::rotary_mfzs},
    {"gift_mfzs", game::RUZURE::ADNAME::gift_mfzs},
    {"dj_mfzs", game::RUZURE::ADNAME::dj_mfzs},
    {"double_mfzs", game::RUZURE::ADNAME::double_mfzs},
    {"home_mfzs", game::RUZURE::ADNAME::home_mfzs},
    {"mission_mfzs", game::RUZURE::ADNAME::mission_mfzs},
    {"level_fail_mfzs", game::RUZURE::ADNAME::level_fail_mfzs},
    {"level_win_mfzs", game::RUZURE::ADNAME::level_win_mfzs},
    {"out_mfzs", game::RUZURE::ADNAME::out_mfzs},
    {"buff_mfzs", game::RUZURE::ADNAME::buff_mfzs},
    {"level_up_mfzs", game::RUZURE::ADNAME::level_up_mfzs},
    {"sign_mfzs", game::RUZURE::ADNAME::sign_mfzs},
    {"coin_mfzs", game::RUZURE::ADNAME::coin_mfzs},
    {"gold_mfzs", game::RUZURE::ADNAME::gold_mfzs},
    {"extra_mfzs", game::RUZURE::ADNAME::extra_mfzs},
    {"city_mfzs", game::RUZURE::ADNAME::city_mfzs},
    {"world_mfzs", game::RUZURE::ADNAME::world_mfzs},
    {"item_mfzs", game::RUZURE::ADNAME::item_mfzs},
    {"tx_mfzs", game::RUZURE::ADNAME::tx_mfzs},
    {"sign_game", game::RUZURE::ADNAME::sign_game},
    {"activity_fail", game::RUZURE::ADNAME::activity_fail},
    {"game_fail", game::RUZURE::ADNAME::game_fail},
    {"game_in", game::RUZURE::ADNAME::game_in},
    {"extra_fail", game::RUZURE::ADNAME::extra_fail},
    {"choose_level", game::RUZURE::ADNAME::choose_level},
    {"revive_video", game::RUZURE::ADNAME::revive_video},
    {"NONE", game::RUZURE::ADNAME::NONE})
