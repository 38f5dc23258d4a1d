// The start-up path through the host: the loader sends a new player into the game and anyone who has
// completed a level to the menu, whose play control leads into the game through the overlay; and a level
// played through from a new install by the input scripts beside this file.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>

#include <gtest/gtest.h>

#include "economy/AchievementsSaveData.h"
#include "economy/BattlePassSave.h"
#include "engine/kernel/Files.h"
#include "engine/store/SettingsStore.h"
#include "support/TestWorld.h"

namespace {

const std::filesystem::path kScripts = std::filesystem::path(VELMORAND_SOURCE_DIR) / "tests" / "e2e";

std::string RunHost(const std::string& args) {
  const std::string command = std::string(VELMORAND_BINARY_DIR) + "/velmorand --headless " + args + " 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  pclose(pipe);
  return output;
}

// The progress of a player who has completed the tutorial level and stands in world 1, saved by this
// version (its migrations have run).
void TutorialCompleted(const std::filesystem::path& dataDir) {
  auto store = engine::SettingsStore::Open(dataDir / "settings.db");
  store->SetInt("PlayedV10.0", 1);
  store->SetInt("PlayedV11.0", 1);
  store->SetInt("LM_CurrentTheme", 1);
  store->SetInt("LM_CurrentLevel", 0);
  store->SetInt("LM_CumulativeLevel", 1);
  store->Save();
}

TEST(SceneFlowHostTest, AFreshInstallGoesFromTheLoaderStraightIntoTheGame) {
  testing_support::TempDir dir;
  const std::string output = RunHost("--frames 60 --data-dir " + dir.path().string());
  EXPECT_NE(output.find("scene 0 Loader\n"), std::string::npos) << output;
  EXPECT_NE(output.find("scene 2 Game\n"), std::string::npos) << output;
  EXPECT_EQ(output.find("scene 1 Menu"), std::string::npos) << output;
}

TEST(SceneFlowHostTest, APlayerPastTheTutorialReachesTheMenuAndItsPlayControlLeadsIntoTheGame) {
  testing_support::TempDir dir;
  TutorialCompleted(dir.path());
  const std::string menuOnly = RunHost("--frames 90 --data-dir " + dir.path().string());
  EXPECT_NE(menuOnly.find("scene 1 Menu\n"), std::string::npos) << menuOnly;
  EXPECT_NE(menuOnly.find("summary: frames 90, game time 1.50 s, scene 1 Menu"), std::string::npos)
      << menuOnly;

  // The play control sits in the lower middle of the title screen.
  std::ofstream(dir.path() / "play.jsonl")
      << "{\"frame\": 40, \"touch\": {\"id\": 0, \"phase\": \"began\", \"x\": 540, \"y\": 430}}\n"
      << "{\"frame\": 41, \"touch\": {\"id\": 0, \"phase\": \"ended\", \"x\": 540, \"y\": 430}}\n";
  const std::string played = RunHost("--frames 120 --data-dir " + dir.path().string() + " --input " +
                                     (dir.path() / "play.jsonl").string());
  const size_t menu = played.find("scene 1 Menu\n"), game = played.find("scene 2 Game\n");
  ASSERT_NE(menu, std::string::npos) << played;
  ASSERT_NE(game, std::string::npos) << played;
  EXPECT_LT(menu, game);
  EXPECT_NE(played.find("summary: frames 120, game time 2.00 s, scene 2 Game"), std::string::npos) << played;
}

TEST(SceneFlowHostTest, InTheFirstWorldsSecondLevelTheSquadShootsItsWayThroughTheFirstRoom) {
  testing_support::TempDir dir;
  {
    auto store = engine::SettingsStore::Open(dir.path() / "settings.db");
    store->SetInt("PlayedV10.0", 1);
    store->SetInt("PlayedV11.0", 1);
    store->SetInt("LM_CurrentTheme", 1);
    store->SetInt("LM_CurrentLevel", 1);  // a level whose rooms are placed in it, the first one with enemies
    store->SetInt("LM_CumulativeLevel", 2);
    store->SetInt("UnitsAmount", 4);
    store->SetInt("RiflesAmount", 2);
    store->SetInt("ShotgunsAmount", 1);
    store->Save();
  }
  // Play on the title screen, then the game's start control (pressed until the game is there), then the
  // stick held forward.
  std::ofstream script(dir.path() / "fight.jsonl");
  auto touch = [&](int frame, int id, const char* phase, int x, int y) {
    script << "{\"frame\": " << frame << ", \"touch\": {\"id\": " << id << ", \"phase\": \"" << phase
           << "\", \"x\": " << x << ", \"y\": " << y << "}}\n";
  };
  touch(40, 0, "began", 540, 430);
  touch(41, 0, "ended", 540, 430);
  for (int frame : {150, 200, 250}) {
    touch(frame, 0, "began", 540, 400);
    touch(frame + 1, 0, "ended", 540, 400);
  }
  touch(300, 1, "began", 540, 700);
  for (int frame = 301; frame < 1400; frame += 10) touch(frame, 1, "moved", 540, 800);
  script.close();
  const std::string played = RunHost("--frames 1500 --seed 5 --data-dir " + dir.path().string() + " --input " +
                                     (dir.path() / "fight.jsonl").string());
  EXPECT_NE(played.find("summary: frames 1500, game time 25.00 s, scene 2 Game"), std::string::npos) << played;
  EXPECT_EQ(played.find("[warning]"), std::string::npos) << played;
  EXPECT_NE(played.find("[info] WORLD_PROGRESS"), std::string::npos) << "the room's recap\n" << played;

  auto store = engine::SettingsStore::Open(dir.path() / "settings.db");
  EXPECT_GT(store->GetInt("KillCount", 0), 0) << "the squad shot enemies down";
}

// The scene lines of a run, in order ("0 Loader, 2 Game, 1 Menu").
std::string Scenes(const std::string& output) {
  std::string scenes;
  for (size_t at = output.find("scene "); at != std::string::npos; at = output.find("scene ", at + 1)) {
    if (at > 0 && output[at - 1] != '\n') continue;
    const size_t end = output.find('\n', at);
    scenes += (scenes.empty() ? "" : ", ") + output.substr(at + 6, end - at - 6);
  }
  return scenes;
}

struct Saved {
  int cumulativeLevel, theme, gold, goldFound;
};

Saved Read(const std::filesystem::path& dataDir) {
  auto store = engine::SettingsStore::Open(dataDir / "settings.db");
  return {store->GetInt("LM_CumulativeLevel", -1), store->GetInt("LM_CurrentTheme", -1),
          store->GetInt("TotalCurrencyKey", -1), store->GetInt("GoldFound", -1)};
}

// The saved progress of an achievement, or -1 when the achievements file does not hold it.
int AchievementProgress(const std::filesystem::path& dataDir, const std::string& id) {
  const std::optional<std::string> bytes = engine::Files::ReadAll(dataDir / "Achievements.dat");
  if (!bytes) return -1;
  const game::AchievementsSaveData data = game::AchievementsSaveData::Deserialize(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
  for (const auto& entry : data.achievements)
    if (entry.ID == id) return entry.currentProgress;
  return -1;
}

// The experience the season pass's file holds, or -1 without a file.
int SeasonPassProgress(const std::filesystem::path& dataDir) {
  const std::optional<std::string> bytes = engine::Files::ReadAll(dataDir / "BattlePassProgress_season_1.dat");
  if (!bytes) return -1;
  return game::BattlePassSave::Deserialize(
             std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()))
      .progress;
}

TEST(SceneFlowHostTest, ANewInstallWinsItsFirstLevelAndTheNextStartShowsTheMenuWithTheAdvance) {
  testing_support::TempDir dir;
  const std::string data = " --data-dir " + dir.path().string();
  const std::string won =
      RunHost("--seed 7 --frames 3300 --input " + (kScripts / "win_first_level.jsonl").string() + data);
  EXPECT_EQ(Scenes(won), "0 Loader, 2 Game, 1 Menu") << won;
  EXPECT_NE(won.find("[info] WORLD_PROGRESS"), std::string::npos) << "the recap showed\n" << won;

  const Saved saved = Read(dir.path());
  EXPECT_EQ(saved.cumulativeLevel, 1) << "the level is won";
  EXPECT_EQ(saved.theme, 1);
  EXPECT_GE(saved.gold, 100) << "the starting gold and whatever was banked";
  EXPECT_GT(AchievementProgress(dir.path(), "ENEMIES_KILLED_ALLTIME"), 0) << "the level's kills count";
  EXPECT_GT(SeasonPassProgress(dir.path()), 0) << "the level's kills advance the season pass";

  const std::string again = RunHost("--frames 120" + data);
  EXPECT_EQ(Scenes(again), "0 Loader, 1 Menu") << again;
  const Saved after = Read(dir.path());
  EXPECT_EQ(after.cumulativeLevel, 1);
  EXPECT_EQ(after.gold, saved.gold);
}

TEST(SceneFlowHostTest, ANewInstallLosesItsFirstLevelAndIsBackAtItsStartWithNothingAdvanced) {
  testing_support::TempDir dir;
  const std::string data = " --data-dir " + dir.path().string();
  const std::string lost =
      RunHost("--seed 7 --frames 2400 --input " + (kScripts / "lose_first_level.jsonl").string() + data);
  // The menu sends a player who never completed a level straight back into it.
  EXPECT_EQ(Scenes(lost), "0 Loader, 2 Game, 1 Menu, 2 Game") << lost;
  EXPECT_NE(lost.find("[info] ASK_REVIVE"), std::string::npos) << "the squad fell\n" << lost;
  EXPECT_EQ(lost.find("[info] WORLD_PROGRESS"), std::string::npos) << lost;

  const Saved saved = Read(dir.path());
  EXPECT_EQ(saved.cumulativeLevel, 0);
  EXPECT_EQ(saved.gold, 100) << "nothing banked from the lost room";
  EXPECT_EQ(Scenes(RunHost("--frames 120" + data)), "0 Loader, 2 Game");
}

}  // namespace
