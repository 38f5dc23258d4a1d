// Whole runs of the host binary, headless.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace {
struct HostRun {
  int exitCode;
  std::string output;
};

HostRun RunHost(const std::string& args) {
  std::string command = std::string(VELMORAND_BINARY_DIR) + "/velmorand " + args + " 2>&1";
  HostRun run{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
}  // namespace

TEST(HostTest, RunsHeadlessAndPrintsItsScenesAndSummary) {
  testing_support::TempDir dir;
  HostRun run = RunHost("--headless --frames 120 --data-dir " + dir.path().string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("scene 0 Loader"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("summary: frames 120, game time 2.00 s, scene "), std::string::npos) << run.output;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "settings.db"));
}

TEST(HostTest, PlaysAnInputScript) {
  testing_support::TempDir dir;
  std::ofstream(dir.path() / "touches.jsonl")
      << "{\"frame\": 2, \"touch\": {\"id\": 0, \"phase\": \"began\", \"x\": 540, \"y\": 960}}\n"
      << "{\"frame\": 3, \"touch\": {\"id\": 0, \"phase\": \"ended\", \"x\": 540, \"y\": 960}}\n";
  HostRun run = RunHost("--headless --frames 10 --data-dir " + dir.path().string() + " --input " +
                        (dir.path() / "touches.jsonl").string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(HostTest, RefusesBadOptionsAndUnreadableContentWithAClearMessage) {
  testing_support::TempDir dir;
  struct Case {
    std::string args;
    std::string message;
  } cases[] = {
      {"--frames -3", "--frames"},
      {"--no-such-option", "--no-such-option"},
      {"--log-level loud", "--log-level must be"},
      {"--content " + dir.path().string() + "/nowhere", "no content folder"},
      {"--content " + dir.path().string(), "bad content"},
      {"--input " + (dir.path() / "bad.jsonl").string(), "bad.jsonl:2:"},
      {"--snapshot " + (dir.path() / "bad.jsonl").string(), "as the snapshot folder"},
  };
  std::ofstream(dir.path() / "bad.jsonl") << "{\"frame\": 1, \"key\": \"Escape\", \"down\": true}\n{\"frame\": 2}\n";
  for (auto& c : cases) {
    HostRun run = RunHost("--headless --frames 1 --data-dir " + dir.path().string() + " " + c.args);
    EXPECT_NE(run.exitCode, 0) << c.args;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << ": " << run.output;
  }
}

TEST(HostTest, WritesSnapshotFramesAsPngFiles) {
  testing_support::TempDir dir;
  const auto frames = dir.path() / "frames";
  HostRun run = RunHost("--headless --frames 6 --snapshot-every 3 --data-dir " + dir.path().string() +
                        " --snapshot " + frames.string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("summary: frames 6,"), std::string::npos) << run.output;
  std::vector<std::string> names;
  for (auto& entry : std::filesystem::directory_iterator(frames)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"frame_000003.png", "frame_000006.png"}));
  std::ifstream png(frames / "frame_000003.png", std::ios::binary);
  std::string head(24, '\0');
  png.read(head.data(), static_cast<std::streamsize>(head.size()));
  EXPECT_EQ(head.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(head.substr(12, 4), "IHDR");

  // Without a folder the interval is refused.
  HostRun bad = RunHost("--headless --frames 1 --snapshot-every 2 --data-dir " + dir.path().string());
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.output.find("--snapshot-every needs --snapshot"), std::string::npos) << bad.output;
}
