// Whole runs of the host binary, headless.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/SmallDisk.h"
#include "support/TestWorld.h"

namespace {
// Runs the built velmorand binary in a child shell and judges it from outside, by its exit code,
// its printed text and the files it leaves. RunHost is the way in: it returns the code and the
// merged output, which the tests search and print on failure. Tests that need files of their own
// keep them in a temporary folder and pass it as the data folder. The data folder test instead
// calls RunHost inside a small disk and passes the result on through what the callback prints and
// returns.
struct HostRun {
  int exitCode;
  std::string output;
};

// The arguments go into a shell line unquoted, so a path containing a space would arrive as two
// arguments.
HostRun RunHost(const std::string& args) {
  // popen hands over standard output alone; the redirect folds the error stream into it, so a
  // message is found whichever stream it went to.
  std::string command = std::string(VELMORAND_BINARY_DIR) + "/velmorand " + args + " 2>&1";
  // A real exit status lies between 0 and 255, so -1 cannot be mistaken for one the host returned.
  HostRun run{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  // One read takes at most 511 characters; a longer line arrives in pieces and the appending joins
  // them again.
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
  // Waits for the child to end, after the loop has drained its output; closing earlier could cut
  // the host off while it still writes.
  int status = pclose(pipe);
  // The status holds an exit code only after a normal exit; otherwise -1 matches none of the
  // expected codes and the test fails.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
}  // namespace

TEST(HostTest, RunsHeadlessAndPrintsItsScenesAndSummary) {
  testing_support::TempDir dir;
  HostRun run = RunHost("--headless --frames 120 --data-dir " + dir.path().string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("scene 0 Loader"), std::string::npos) << run.output;
  // 120 frames make 2.00 s, so a headless frame is a fixed 1/60 s. The scene after the comma is
  // left open here.
  EXPECT_NE(run.output.find("summary: frames 120, game time 2.00 s, scene "), std::string::npos) << run.output;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "settings.db"));
}

TEST(HostTest, PlaysAnInputScript) {
  testing_support::TempDir dir;
  // The unnamed stream closes at the end of this statement, so the script is complete on disk
  // before the host starts.
  std::ofstream(dir.path() / "touches.jsonl")
      << "{\"frame\": 2, \"touch\": {\"id\": 0, \"phase\": \"began\", \"x\": 540, \"y\": 960}}\n"
      << "{\"frame\": 3, \"touch\": {\"id\": 0, \"phase\": \"ended\", \"x\": 540, \"y\": 960}}\n";
  HostRun run = RunHost("--headless --frames 10 --data-dir " + dir.path().string() + " --input " +
                        (dir.path() / "touches.jsonl").string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

// A content folder whose only scene is `scene`.
std::filesystem::path ContentWithScene(const std::filesystem::path& folder, const std::string& scene) {
  // Opening an output stream creates no folders, so both levels have to exist before the two files
  // are written.
  std::filesystem::create_directories(folder / "scenes");
  std::ofstream(folder / "build.json") << R"({"scenes": ["scenes/Only.json"]})";
  std::ofstream(folder / "scenes" / "Only.json") << scene;
  return folder;
}

// Exit code 2 stands for a refused option or path, 3 for a content folder that exists but cannot
// be loaded.
TEST(HostTest, RefusesBadOptionsAndUnreadableContentWithAClearMessage) {
  testing_support::TempDir dir;
  // The text stays well-formed: each of the 20000 closing pairs ends one children array and its
  // object, and the last pair ends the outer ones. It can therefore be refused for its depth
  // alone, some 40000 levels against the 256 allowed.
  std::string deep = R"({"objects": [)";
  for (int i = 0; i < 20000; ++i) deep += R"({"children": [)";
  for (int i = 0; i < 20000; ++i) deep += "]}";
  deep += "]}";
  const auto deepContent = ContentWithScene(dir.path() / "deep", deep);
  // 1e999 is valid JSON but beyond the largest double, about 1.8e308. The message must give the
  // path to the number and its original spelling.
  const auto hugeNumber =
      ContentWithScene(dir.path() / "huge", R"({"objects": [{"position": [1e999, 0, 0]}]})");
  struct Case {
    std::string args;
    // Searched for as a part of the output, so a case may give just the telling piece of a
    // message.
    std::string message;
    int exitCode;
  } cases[] = {
      {"--frames -3", "--frames needs a whole number of 0 or more, not \"-3\"", 2},
      {"--frames abc", "--frames needs a whole number of 0 or more, not \"abc\"", 2},
      {"--frames 99999999999999999999", "--frames needs a whole number", 2},
      {"--frames", "--frames needs a value", 2},
      {"--seconds nan", "--seconds needs a number of seconds of 0 or more, not \"nan\"", 2},
      {"--seed 1.5", "--seed needs a whole number of 0 or more, not \"1.5\"", 2},
      {"--seed -1", "--seed needs a whole number", 2},
      {"--snapshot " + (dir.path() / "frames").string() + " --snapshot-every 0",
       "--snapshot-every needs a whole number of 1 or more, not \"0\"", 2},
      {"--no-such-option", "unknown option \"--no-such-option\"", 2},
      {"stray", "unexpected argument \"stray\"", 2},
      {"--input " + (dir.path() / "nowhere.jsonl").string(), "--input names no file", 2},
      {"--log-level loud", "--log-level must be debug, info, warning, error or off, not \"loud\"", 2},
      {"--content " + dir.path().string() + "/nowhere", "no content folder", 2},
      {"--input " + (dir.path() / "bad.jsonl").string(), "bad.jsonl:2:", 2},
      {"--snapshot " + (dir.path() / "bad.jsonl").string(), "as the snapshot folder", 2},
      {"--content " + dir.path().string(), "bad content", 3},
      {"--content " + deepContent.string(), "Only.json: nested deeper than 256 levels", 3},
      {"--content " + hugeNumber.string(),
       "Only.json: /objects/0/position/0: the number \"1e999\" is out of range", 3},
  };
  // Must exist before the loop, as two cases use it. As an input script its first line is good and
  // its second names no event, hence "bad.jsonl:2:"; as a snapshot folder it is a plain file in
  // the way.
  std::ofstream(dir.path() / "bad.jsonl") << "{\"frame\": 1, \"key\": \"Escape\", \"down\": true}\n{\"frame\": 2}\n";
  for (auto& c : cases) {
    // The case's arguments come last, so "--frames -3" follows the good "--frames 1", and a bare
    // "--frames" ends the line with no value behind it.
    HostRun run = RunHost("--headless --frames 1 --data-dir " + dir.path().string() + " " + c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args << ": " << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << ": " << run.output;
    // The option library's own wording stays out of sight.
    EXPECT_EQ(run.output.find("Run with --help"), std::string::npos) << c.args << ": " << run.output;
  }
  HostRun help = RunHost("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--data-dir"), std::string::npos) << help.output;
}

TEST(HostTest, AnUnusableDataFolderIsNamedInPlainWordsAndLeftAsItWas) {
  struct Case {
    const char* name;
    testing_support::SmallDiskOptions disk;
    // Made inside the disk before the run; the data folder is "data" below the disk.
    void (*prepare)(const std::filesystem::path& data);
    // The reason expected right after "as the data folder: ".
    const char* message;
  } cases[] = {
      {"full",
       {.kilobytes = 64},
       [](const std::filesystem::path& data) { testing_support::FillDisk(data); },
       "the disk is full"},
      {"read-only mount", {.readOnly = true}, nullptr, "it is on a read-only file system"},
      {"no write permission",
       {.unprivileged = true},
       [](const std::filesystem::path& data) {
         // Permission bits do not hold back a privileged user, which is why this case and the next
         // ask for an unprivileged run. 0555 leaves reading and entering, but no writing.
         std::filesystem::permissions(data, std::filesystem::perms(0555));
       },
       "it is read-only (no permission to write in it)"},
      {"no read permission",
       {.unprivileged = true},
       [](const std::filesystem::path& data) {
         std::filesystem::permissions(data, std::filesystem::perms(0));
       },
       "it cannot be read (no permission to read it)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // What this callback prints and returns comes back as the output and exit code checked below.
    const auto run = testing_support::RunOnSmallDisk(c.disk, [&](const std::filesystem::path& disk) {
      // A read-only mount has no room for a folder of its own: it is the data folder itself.
      const std::filesystem::path data = c.disk.readOnly ? disk : disk / "data";
      std::error_code ec;
      // For the read-only mount the folder is the disk itself and already exists, so nothing is
      // made.
      std::filesystem::create_directory(data, ec);
      if (c.prepare) c.prepare(data);
      HostRun host = RunHost("--headless --frames 1 --data-dir " + data.string());
      std::printf("exit %d\n%s", host.exitCode, host.output.c_str());
      // Gives the owner access again, or the folder without read permission could not be listed
      // and leftovers would go unnoticed. A failure on the read-only mount just lands in the error
      // code.
      std::filesystem::permissions(data, std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
      for (auto& e : std::filesystem::directory_iterator(data, ec))
        if (e.path().filename() != "filler") std::printf("left behind: %s\n", e.path().c_str());
      return host.exitCode;
    });
    // Leaves the whole test, not only this case, where no such disk can be had.
    if (!run.available) GTEST_SKIP() << run.output;
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("as the data folder: " + std::string(c.message)), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("left behind"), std::string::npos) << run.output;
    // The player should read the reason itself, not the storage layer's wording.
    EXPECT_EQ(run.output.find("database"), std::string::npos) << run.output;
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
  // Directory iteration has no set order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"frame_000003.png", "frame_000006.png"}));
  std::ifstream png(frames / "frame_000003.png", std::ios::binary);
  // A PNG opens with an 8-byte signature, then the first chunk's 4-byte length and 4-byte type, so
  // IHDR sits at offset 12. A shorter file leaves zeros here and fails the comparisons.
  std::string head(24, '\0');
  png.read(head.data(), static_cast<std::streamsize>(head.size()));
  EXPECT_EQ(head.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(head.substr(12, 4), "IHDR");

  // Without a folder the interval is refused.
  HostRun bad = RunHost("--headless --frames 1 --snapshot-every 2 --data-dir " + dir.path().string());
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.output.find("--snapshot-every needs --snapshot"), std::string::npos) << bad.output;
}
