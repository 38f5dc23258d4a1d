// A level played through the host from a new install, driven by the input scripts beside this file: the
// loader, the game, the rooms, the helicopter and the recap, then a second start that shows the progress.
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/store/SettingsStore.h"
#include "support/TestWorld.h"

namespace {

const std::filesystem::path kScripts = std::filesystem::path(VELMORAND_SOURCE_DIR) / "tests" / "e2e";

std::string RunHost(const std::string& args) {
  const std::string command = std::string(VELMORAND_BINARY_DIR) + "/velmorand --headless --seed 7 " + args + " 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  pclose(pipe);
  return output;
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

TEST(PlayLevelTest, ANewInstallWinsItsFirstLevelAndTheNextStartShowsTheMenuWithTheAdvance) {
  testing_support::TempDir dir;
  const std::string data = " --data-dir " + dir.path().string();
  const std::string won = RunHost("--frames 3300 --input " + (kScripts / "win_first_level.jsonl").string() + data);
  EXPECT_EQ(Scenes(won), "0 Loader, 2 Game, 1 Menu") << won;
  EXPECT_NE(won.find("[info] WORLD_PROGRESS"), std::string::npos) << "the recap showed\n" << won;

  const Saved saved = Read(dir.path());
  EXPECT_EQ(saved.cumulativeLevel, 1) << "the level is won";
  EXPECT_EQ(saved.theme, 1);
  EXPECT_GE(saved.gold, 100) << "the starting gold and whatever was banked";

  const std::string again = RunHost("--frames 120" + data);
  EXPECT_EQ(Scenes(again), "0 Loader, 1 Menu") << again;
  const Saved after = Read(dir.path());
  EXPECT_EQ(after.cumulativeLevel, 1);
  EXPECT_EQ(after.gold, saved.gold);
}

}  // namespace
