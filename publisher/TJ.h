#pragma once
// The game's analytics: level start, finish and fail with the level id "<world>-<room>", and the custom
// events of a run with text attributes. The per-run values are static fields that gameplay code writes as
// the run goes; they are read when an event is built. Events go out at once through the publisher's
// analytics; each custom event of a run is also written to the game log as the JSON object of its attributes.
#include <string>
#include <string_view>

#include "publisher/Zq/TjManager.h"

namespace game {

class TJ {
 public:
  enum class Gametype { GUIDAN = 0, WUJIN = 1, JIANGLI = 2 };

  static constexpr const char* kSoloNumberKey = "_self_solo_Number";
  static constexpr const char* kEndlessNumberKey = "_self_endless_Number";
  static constexpr const char* kBonusNumberKey = "_self_bonus_Number";

  static inline int self_play_start = 0;
  static inline int self_play_HP = 0;
  static inline int self_play_pass = 0;
  static inline std::string self_hero_outfit;
  static inline int gameRevive = 0;
  static inline int gamePass = 0;
  static inline int gameAward = 0;
  static inline int oT = 0;

  // World number (current theme + 1) and room number ("CurrentRoomIndex" + 1) of the level id.
  static int worldNum();
  static int levelNum();
  static std::string LevelId();
  // Units of the squad now, the hero's included.
  static int self_play_squadmate();

  static int _self_solo_Number();
  static void Set_self_solo_Number(int value);
  static int _self_endless_Number();
  static void Set_self_endless_Number(int value);
  static int _self_bonus_Number();
  static void Set_self_bonus_Number(int value);

  static void StartLevel();
  // Also sends "self_play" (pass 1) and "self_hero".
  static void FinishLevel();
  // Also sends "self_play" (pass 0) and "self_hero".
  static void FailLevel();
  static void Self_play();
  static void Self_hero();
  static void Self_cards(std::string_view type, std::string_view stage);
  // A mode launch: clears the run flags; on the first ask of a calendar day only resets the solo counter,
  // otherwise adds value to the counter of the type.
  static void self_solo_Number(Gametype type, int value);
  static void Self_solo();
  static void Self_endless();
  static void Self_bonus();
  static void Ad_video_ready(std::string_view positionName);
  static void Ad_plaque_change(std::string_view position);
  static void App_loading_show();
  static void App_loading_finish();
  static void App_home_show();

 private:
  static void SendLogged(std::string_view name, const Zq::TjManager::Attributes& attributes);
  static void RefreshOutfit();
};

}  // namespace game
