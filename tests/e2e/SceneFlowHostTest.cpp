// The start-up path through the host: the loader sends a new player into the game and anyone who has
// completed a level to the menu, whose play control leads into the game through the overlay.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/store/SettingsStore.h"
#include "support/TestWorld.h"

namespace {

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

TEST(SceneFlowHostTest, InTheFirstWorldsSecondLevelTheSquadFightsTheFirstRoomsEnemies) {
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
  const std::string played = RunHost("--frames 1500 --seed 5 --log-level warning --data-dir " +
                                     dir.path().string() + " --input " + (dir.path() / "fight.jsonl").string());
  EXPECT_NE(played.find("summary: frames 1500, game time 25.00 s, scene 2 Game"), std::string::npos) << played;
  EXPECT_EQ(played.find("[error]"), std::string::npos) << played;
  EXPECT_EQ(played.find("[warning]"), std::string::npos) << played;

  auto store = engine::SettingsStore::Open(dir.path() / "settings.db");
  EXPECT_GT(store->GetInt("EnemiesKilled", 0), 0) << "the squad shot enemies down";
  EXPECT_LT(store->GetFloat("HealthPoints", 100.0f), 100.0f) << "and they hurt it";
}

}  // namespace
