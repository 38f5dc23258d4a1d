#pragma once
// A world for the run flow: the statics that cross scenes reset, fresh key caches, and helpers that make
// templates from JSON (registered by name as content templates are) and the scene objects a run needs.
#include <string>

#include <gtest/gtest.h>

#include "combat/EnemiesManager.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/LotteryManager.h"
#include "engine/kernel/ContentLoader.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "flow/LevelManager.h"
#include "flow/RoomController.h"
#include "publisher/RUZURE/AdManager.h"
#include "shop/PiggyBankManager.h"
#include "squad/UnitController.h"
#include "squad/UnitsManager.h"
#include "support/TestWorld.h"
#include "ui/UIController.h"
#include "ui/UIPanel.h"

namespace flowtest {

inline void ResetFlowStatics() {
  game::ZqPlayerPrefs::ClearCaches();
  game::GameManager::gameMode = game::GameMode::Normal;
  game::GameManager::isDoubleMode = false;
  game::GameManager::isSeasonalVariant = false;
  game::GameManager::OnGameStarted.Clear();
  game::GameManager::OnGameEnded.Clear();
  game::GameManager::OnScoreUpdate.Clear();
  game::PiggyBankManager::killCount = 0;
  game::LevelManager::CumulativeLevel = 0;
  game::LevelManager::HasCheckedPlayerPrefValues = false;
  game::RUZURE::AdManager::Instance().adReady.clear();
}

class FlowTest : public testing_support::WorldTest {
 protected:
  FlowTest() { ResetFlowStatics(); }
  ~FlowTest() override { ResetFlowStatics(); }

  // A dormant template, known by name like a content template.
  engine::Object* Template(const std::string& name, const engine::Json& node) {
    return engine::ContentLoader::BuildDormant(
        node, world().templateScene(), "test:" + name,
        [&](engine::Object* built) { world().templates()[name] = built; });
  }

  // An enemy node of the given kind.
  static engine::Json Enemy(const char* kind) {
    return {{"name", std::string("Enemy_") + kind},
            {"components", {{{"type", "EnemyController"}, {"enemyType", kind}}}}};
  }
  // A room template: groups of enemy kinds under its roster; waves make it a wave room.
  engine::Object* Room(const std::string& name, const char* type, const std::string& id,
                       const std::vector<std::vector<const char*>>& groups,
                       engine::Json roomFields = engine::Json::object(),
                       engine::Json rosterFields = engine::Json::object()) {
    engine::Json room = {{"type", "RoomController"},
                         {"roomType", type},
                         {"ID", id},
                         {"enemiesManager", {{"ref", "roster"}}},
                         {"respawn", {{"ref", "respawn"}}},
                         {"extractionPoint", {{"ref", "extraction"}}}};
    room.update(roomFields);
    engine::Json groupNodes = engine::Json::array();
    for (size_t g = 0; g < groups.size(); ++g) {
      engine::Json members = engine::Json::array();
      for (const char* kind : groups[g]) members.push_back(Enemy(kind));
      groupNodes.push_back({{"name", "Group_" + std::to_string(g)}, {"children", members}});
    }
    engine::Json roster = {{"type", "EnemiesManager"}};
    roster.update(rosterFields);
    engine::Json node = {
        {"name", name},
        {"components", {room}},
        {"children",
         {{{"name", "Respawn"}, {"id", "respawn"}, {"position", {0, 0, -8}}},
          {{"name", "Extraction"},
           {"id", "extraction"},
           {"active", false},
           {"components", {{{"type", "ZoneController"}}}}},
          {{"name", "Enemies"}, {"id", "roster"}, {"components", {roster}}, {"children", groupNodes}}}}};
    return Template(name, node);
  }
  static std::vector<const char*> Many(const char* kind, int n) {
    return std::vector<const char*>(static_cast<size_t>(n), kind);
  }

  // A slot of a level.
  static engine::Json Slot(const char* type, engine::Json extra = engine::Json::object()) {
    engine::Json s = {{"roomType", type},
                      {"lotteryType", "None"},
                      {"enemyTypes", {"Normal", "Speed", "Big", "Shield", "Grenade", "Gun", "Sniper"}}};
    s.update(extra);
    return s;
  }

  // The level controller of a procedural level over the fixture's room templates (T_TUTO, T_WAVE, T_BOSS,
  // T_WHEEL, T_SHOP and the given normal ones), without its start lottery.
  static engine::Json ProceduralLevel(engine::Json slots, std::vector<const char*> normalRooms) {
    engine::Json normals = engine::Json::array();
    for (const char* room : normalRooms) normals.push_back({{"template", room}});
    return {{"type", "LevelController"},
            {"isProcedural", true},
            {"triggerStartLottery", false},
            {"roomsSetup", std::move(slots)},
            {"tutoRoomPrefab", {{"template", "T_TUTO"}}},
            {"waveRoomPrefab", {{"template", "T_WAVE"}}},
            {"bossRoomPrefab", {{"template", "T_BOSS"}}},
            {"wheelRoomPrefab", {{"template", "T_WHEEL"}}},
            {"shopRoomsPrefabs", {{{"template", "T_SHOP"}}}},
            {"normalRoomsPrefabs", normals}};
  }

  // The scene objects of a run: the run state, the squad (the hero alone: an empty squad ends a run).
  game::GameManager* MakeRun(game::GameMode mode = game::GameMode::Normal) {
    game::GameManager::gameMode = mode;
    engine::Object* run = engine::Object::Create("Run");
    auto* gm = run->AddComponent<game::GameManager>();
    auto* squad = engine::Object::Create("Squad")->AddComponent<game::UnitsManager>();
    auto* hero = engine::Object::Create("Hero")->AddComponent<game::UnitController>();
    hero->isHero = true;
    squad->AddUnit(hero, false);
    return gm;
  }

  // The interface frame with one panel of every name the run shows, its two lotteries, its revive popups and
  // the heads-up widgets that rooms switch.
  game::UIController* MakeUI() {
    engine::Object* root = engine::Object::Create("UI");
    root->SetActive(false);
    auto* ui = root->AddComponent<game::UIController>();
    for (game::UIPanelName name :
         {game::UIPanelName::GAMEPLAY, game::UIPanelName::ASK_REVIVE, game::UIPanelName::GAME_OVER,
          game::UIPanelName::WORLD_PROGRESS, game::UIPanelName::ENDLESS_SELECTION,
          game::UIPanelName::ENDLESS_RECAP, game::UIPanelName::SOLO_RUN_RECAP, game::UIPanelName::LOTTERY,
          game::UIPanelName::SETTINGS}) {
      engine::Object* panelObject = engine::Object::Create(game::UIPanelNameText(name), root);
      panelObject->SetActive(false);
      auto* panel = panelObject->AddComponent<game::UIPanel>();
      panel->PanelName = name;
      ui->UIPanels.emplace_back(panel);
    }
    auto child = [&](const char* name, bool active) {
      engine::Object* o = engine::Object::Create(name, root);
      o->SetActive(active);
      return o;
    };
    ui->endlessRevivePopup = child("EndlessRevive", false);
    ui->soloRunRevivePopup = child("SoloRunRevive", false);
    ui->bossWidget = child("BossWidget", true);
    ui->endlessWidget = child("EndlessWidget", true);
    ui->progressWidget = child("ProgressWidget", false);
    ui->waveRoomAnimation = child("WaveRoomAnimation", false);
    ui->wavesText = child("WavesText", true)->AddComponent<engine::Text>();
    for (game::LotteryType type : {game::LotteryType::SquadIncrement, game::LotteryType::SquadUpgrade}) {
      engine::Object* popup =
          child(type == game::LotteryType::SquadIncrement ? "LotteryIncrement" : "LotteryUpgrade", false);
      auto* lottery = popup->AddComponent<game::LotteryManager>();
      lottery->type = type;
      lottery->rerollButton = engine::Object::Create("Reroll", popup);
      lottery->roomClearedText = engine::Object::Create("RoomCleared", popup);
      (type == game::LotteryType::SquadIncrement ? ui->squadIncrementLottery : ui->squadUpgradeLottery) =
          lottery;
    }
    root->SetActive(true);
    return ui;
  }

  // A live copy of a level template, built as LevelManager would build it.
  game::LevelController* Play(engine::Object* levelTemplate) {
    engine::Object* copy = engine::Instantiate(*levelTemplate);
    return copy->GetComponent<game::LevelController>();
  }

  static int Int(const std::string& key, int def = 0) { return game::ZqPlayerPrefs::GetInt(key, def); }
  static void SetInt(const std::string& key, int value) { game::ZqPlayerPrefs::SetInt(key, value); }
  static std::string Str(const std::string& key) {
    return engine::SettingsStore::Current().GetString(key, "<absent>");
  }

  // What a dying enemy does to its room: it leaves the roster and the scene.
  static void Kill(game::EnemyController* enemy) {
    if (game::EnemiesManager* roster = enemy->enemiesManager.get()) roster->RemoveEnemy(enemy);
    engine::Destroy(&enemy->object());
  }
  static void KillAll(game::RoomController& room) {
    for (game::EnemyController* enemy : room.enemiesManager->AllEnemies()) Kill(enemy);
  }
};

}  // namespace flowtest
