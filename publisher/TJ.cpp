/*
 * Builds the game's analytics events from saved preferences, live scene objects and the static
 * per-run fields, and passes them to the publisher's manager. Finishing or failing a level reports
 * the level itself, then sends a play event and a hero event. Gameplay code has to write the
 * per-run fields before the event that reads them, since values are turned into text at the moment
 * of sending. Mode counters live in the preferences and so outlast a session.
 */
#include "publisher/TJ.h"

#include <set>

#include <nlohmann/json.hpp>

#include "core/ZqPlayerPrefs.h"
#include "engine/log/Log.h"
#include "engine/object/Object.h"
#include "flow/LevelManager.h"
#include "publisher/GameLog.h"
#include "publisher/VQToolTimeManager.h"
#include "squad/HeroManager.h"
#include "squad/UnitController.h"
#include "squad/UnitsManager.h"

namespace game {

namespace {

// The saved room of the run (the world comes from the level progression).
constexpr const char* kRoomKey = "CurrentRoomIndex";

std::string Number(int value) {
  return std::to_string(value);
}

// The key is put together from the perk name, so "Dodge" reads "IDPerks_Dodge_LVL"; a perk with no
// saved level reports 0.
int PerkLevel(const char* perk) {
  return ZqPlayerPrefs::GetInt(std::string("IDPerks_") + perk + "_LVL", 0);
}

}  // namespace

int TJ::worldNum() {
  return LevelManager::GetPlayerPrefCurrentTheme() + 1;
}

int TJ::levelNum() {
  return ZqPlayerPrefs::GetInt(kRoomKey, 0) + 1;
}

// Both parts count from one: theme 0 with room 0 gives "1-1", and theme 2 with room 4 gives "3-5".
std::string TJ::LevelId() {
  return Number(worldNum()) + "-" + Number(levelNum());
}

int TJ::self_play_squadmate() {
  // The units alive and active in the scene now, not the stored squad size.
  UnitsManager* squad = UnitsManager::Instance.get();
  // Without a squad manager in the scene the event still goes out, with 0 squadmates.
  if (squad == nullptr) return 0;
  int live = 0;
  // Empty references and members hidden in the hierarchy are skipped, so the result can be lower
  // than the size of the list.
  for (const auto& unit : squad->units)
    if (UnitController* member = unit.get(); member && member->object().activeInHierarchy()) ++live;
  return live;
}

int TJ::_self_solo_Number() {
  return ZqPlayerPrefs::GetInt(kSoloNumberKey, 0);
}
void TJ::Set_self_solo_Number(int value) {
  ZqPlayerPrefs::SetInt(kSoloNumberKey, value);
}
int TJ::_self_endless_Number() {
  return ZqPlayerPrefs::GetInt(kEndlessNumberKey, 0);
}
void TJ::Set_self_endless_Number(int value) {
  ZqPlayerPrefs::SetInt(kEndlessNumberKey, value);
}
int TJ::_self_bonus_Number() {
  return ZqPlayerPrefs::GetInt(kBonusNumberKey, 0);
}
void TJ::Set_self_bonus_Number(int value) {
  ZqPlayerPrefs::SetInt(kBonusNumberKey, value);
}

void TJ::SendLogged(std::string_view name, const Zq::TjManager::Attributes& attributes) {
  // The JSON is built only when logging is on; the event below is sent either way.
  if (GameLog::LogEnable()) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : attributes) json[key] = value;
    // With the replace handler, text that is not valid UTF-8 gets a substitute character instead
    // of making dump throw. The indent of -1 keeps the object on one line.
    GameLog::Log(json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  }
  Zq::TjManager::Instance()->TJCustomEvent(name, attributes);
}

void TJ::StartLevel() {
  const std::string id = LevelId();
  GameLog::Log(id);
  Zq::TjManager::Instance()->StartLevel(id);
}

void TJ::FinishLevel() {
  const std::string id = LevelId();
  GameLog::Log(id);
  Zq::TjManager::Instance()->FinishLevel(id, "");
  // Self_play reads this field, so it must be set before the call.
  self_play_pass = 1;
  Self_play();
  Self_hero();
}

void TJ::FailLevel() {
  const std::string id = LevelId();
  GameLog::Log(id);
  Zq::TjManager::Instance()->FailLevel(id, "");
  self_play_pass = 0;
  Self_play();
  Self_hero();
}

void TJ::Self_play() {
  SendLogged("self_play", {{"level", LevelId()},
                           {"start", Number(self_play_start)},
                           {"squadmate", Number(self_play_squadmate())},
                           {"HP", Number(self_play_HP)},
                           {"pass", Number(self_play_pass)}});
}

// Keeps the previous outfit when there is no hero manager or no skin qualifies, so the hero event
// then repeats the last known value.
void TJ::RefreshOutfit() {
  engine::Log::Info("GetSkinName");
  HeroManager* hero = HeroManager::instance.get();
  if (hero == nullptr) {
    engine::Log::Info("场景里面没有：HeroManager");
    return;
  }
  engine::Log::Info("GetSkinName:" + Number(static_cast<int>(hero->listSkins.size())));
  // Every owned skin in the manager's order, the first skin of each type only; the last one wins.
  std::set<skinType> seen;
  for (const auto& skinRef : hero->listSkins) {
    SkinScript_Hero* skin = skinRef.get();
    // A type is used up by its first skin, owned or not. With owned skins of types A, B and A
    // again, the third is skipped and the outfit is B's.
    if (skin == nullptr || !seen.insert(skin->type).second) continue;
    if (skin->ownIt) self_hero_outfit = skin->spriteSkin;
  }
}

void TJ::Self_hero() {
  // The outfit is refreshed first because the attributes below copy it.
  RefreshOutfit();
  SendLogged("self_hero", {{"level", LevelId()},
                           {"health", Number(PerkLevel("lifeMax"))},
                           {"fire", Number(PerkLevel("FireRate"))},
                           {"attack", Number(PerkLevel("Damage"))},
                           {"gem", Number(PerkLevel("PourcentGems"))},
                           {"dodge", Number(PerkLevel("Dodge"))},
                           {"outfit", self_hero_outfit}});
}

void TJ::Self_cards(std::string_view type, std::string_view stage) {
  SendLogged("self_cards", {{"type", std::string(type)}, {"stage", std::string(stage)}});
}

void TJ::self_solo_Number(Gametype type, int value) {
  // Cleared before the day check, so both the early return and the counting path start a run with
  // zeroed results.
  gameRevive = 0;
  gamePass = 0;
  gameAward = 0;
  oT = 0;
  if (!VQToolTimeManager::GetDayState()) {
    Set_self_solo_Number(0);
    return;
  }
  // Each mode has its own saved counter: a stored solo count of 3 and a value of 1 saves 4 and
  // leaves the other two alone.
  switch (type) {
    case Gametype::GUIDAN:
      Set_self_solo_Number(_self_solo_Number() + value);
      break;
    case Gametype::WUJIN:
      Set_self_endless_Number(_self_endless_Number() + value);
      break;
    case Gametype::JIANGLI:
      Set_self_bonus_Number(_self_bonus_Number() + value);
      break;
  }
}

void TJ::Self_solo() {
  SendLogged("self_solo", {{"number", Number(_self_solo_Number())},
                           {"HP", Number(self_play_HP)},
                           {"revive", Number(gameRevive)},
                           {"pass", Number(gamePass)},
                           {"award", Number(gameAward)}});
}

void TJ::Self_endless() {
  SendLogged("self_endless", {{"number", Number(_self_endless_Number())},
                              {"HP", Number(self_play_HP)},
                              {"revive", Number(gameRevive)},
                              {"pass", Number(gamePass)},
                              {"award", Number(gameAward)}});
}

// This mode reports oT in place of the HP, revive and pass values the other two send.
void TJ::Self_bonus() {
  SendLogged("self_bonus",
             {{"number", Number(_self_bonus_Number())}, {"OT", Number(oT)}, {"award", Number(gameAward)}});
}

// From here down the events go straight to the publisher's manager, so they do not appear in the
// game log.
void TJ::Ad_video_ready(std::string_view positionName) {
  Zq::TjManager::Instance()->TJCustomEvent("ad_video_ready", {{"ad_pos", std::string(positionName)}});
}

void TJ::Ad_plaque_change(std::string_view position) {
  Zq::TjManager::Instance()->TJCustomEvent("ad_plaque_change", {{"pod", std::string(position)}});
}

void TJ::App_loading_show() {
  Zq::TjManager::Instance()->TJCustomEvent("app_loading_show");
}

void TJ::App_loading_finish() {
  Zq::TjManager::Instance()->TJCustomEvent("app_loading_finish");
}

void TJ::App_home_show() {
  Zq::TjManager::Instance()->TJCustomEvent("app_home_show");
}

}  // namespace game
