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

}  // namespace
