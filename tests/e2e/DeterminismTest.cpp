// The game scene with the sample level, a fixed seed and a fixed input script ends in the same state every
// time: twice in this process and once more in a fresh one. The hashes are printed, not pinned, so content
// changes do not break the check.
#include <array>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "engine/input/InputScript.h"
#include "engine/kernel/Paths.h"
#include "engine/kernel/StateDump.h"
#include "engine/kernel/World.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Clock.h"
#include "flow/FlowFixture.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "support/TestWorld.h"

namespace {

constexpr int kGameScene = 2;
constexpr int kFrames = 600;
constexpr const char* kChildVariable = "VELMORAND_STATE_HASH_ONLY";

// Taps on the interface, a drag across the screen, the back key.
constexpr const char* kInput = R"(
{"frame": 20, "touch": {"id": 0, "phase": "began", "x": 540, "y": 960}}
{"frame": 22, "touch": {"id": 0, "phase": "ended", "x": 540, "y": 960}}
{"frame": 60, "touch": {"id": 0, "phase": "began", "x": 300, "y": 500}}
{"frame": 70, "touch": {"id": 0, "phase": "moved", "x": 500, "y": 700}}
{"frame": 80, "touch": {"id": 0, "phase": "moved", "x": 800, "y": 600}}
{"frame": 90, "touch": {"id": 0, "phase": "ended", "x": 800, "y": 600}}
{"frame": 200, "touch": {"id": 1, "phase": "began", "x": 980, "y": 1800}}
{"frame": 201, "touch": {"id": 1, "phase": "ended", "x": 980, "y": 1800}}
{"frame": 400, "key": "Escape", "down": true}
{"frame": 401, "key": "Escape", "down": false}
)";

// One run from an empty data folder; answers the hash of the state it ends in.
uint64_t PlayTheSampleLevel() {
  testing_support::TempDir data;
  engine::Paths::SetPersistentDataPath(data.path());
  engine::Paths::SetContentPath(VELMORAND_SOURCE_DIR "/content");
  engine::SettingsStore::SetCurrent(engine::SettingsStore::Open(data.path() / "settings.db"));
  engine::Clock::SetCurrent(std::make_shared<engine::ManualClock>());
  engine::Device::Reset();
  flowtest::ResetFlowStatics();  // what a fresh process starts with
  uint64_t hash = 0;
  {
    engine::WorldOptions options;
    options.seed = 20240601;
    engine::World world(options);
    game::ZqPlayerPrefs::SetInt(game::LevelManager::Key_CurrentTheme, 1);
    game::ZqPlayerPrefs::SetInt(game::LevelManager::Key_CumulativeLevel, 1);
    engine::InputScript::Parse(kInput, "determinism input").Play();
    world.LoadSceneNow(kGameScene);
    world.Step();
    // The menu's start of a run.
    if (game::GameManager* run = game::GameManager::Instance.get()) run->StartSession(1);
    world.Steps(kFrames);
    hash = engine::StateHash(world);
  }
  engine::SettingsStore::ResetCurrent();
  engine::Clock::SetCurrent(nullptr);
  flowtest::ResetFlowStatics();
  return hash;
}

// The same run in a new process: this test program again, asked for the hash only.
uint64_t PlayInAFreshProcess() {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command = std::string(kChildVariable) + "=1 '" + self + "' --gtest_filter=DeterminismTest.* 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return 0;
  std::string output;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  pclose(pipe);
  const size_t at = output.find("state hash: ");
  return at == std::string::npos ? 0 : std::strtoull(output.c_str() + at + 12, nullptr, 16);
}

TEST(DeterminismTest, TheSampleLevelEndsInTheSameStateInThisProcessAndInAFreshOne) {
  const uint64_t first = PlayTheSampleLevel();
  std::printf("state hash: %016" PRIx64 "\n", first);
  if (std::getenv(kChildVariable)) return;
  const uint64_t second = PlayTheSampleLevel();
  const uint64_t fresh = PlayInAFreshProcess();
  std::printf("state hash, second run: %016" PRIx64 "\nstate hash, fresh process: %016" PRIx64 "\n", second,
              fresh);
  EXPECT_EQ(first, second) << "two runs in one process differ";
  EXPECT_EQ(first, fresh) << "a run in a fresh process differs";
}

}  // namespace
