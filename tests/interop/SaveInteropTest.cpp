// The save record against the managed runtime's own binary formatter: a record it writes loads here with
// every value intact, and a record written here reads there with every value intact. The peer program
// (SaveRecordPeer.cs beside this file) is compiled with mcs and run with mono; without them the tests are
// skipped.
#include <gtest/gtest.h>

#include <unistd.h>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "core/ProgressFixture.h"
#include "engine/kernel/Files.h"

namespace {

namespace fs = std::filesystem;
namespace nrbf = engine::nrbf;
using game::GameData;

std::optional<fs::path> FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (folder.empty()) continue;
    fs::path candidate = fs::path(folder) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

std::string Quote(const fs::path& path) {
  std::string quoted = "'";
  for (char c : path.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ReadText(const fs::path& path) {
  return engine::Files::ReadAll(path).value_or("");
}

// Texts as the hex of their UTF-8 bytes, doubles as their bits: the peer's line format.
std::string Hex(const std::string& text) {
  std::string out = "x";
  char digits[3];
  for (unsigned char c : text) {
    std::snprintf(digits, sizeof digits, "%02x", c);
    out += digits;
  }
  return out;
}

template <typename T>
std::string Count(const std::optional<std::vector<T>>& entries) {
  return entries ? std::to_string(entries->size()) : "null";
}

std::string Describe(const GameData& g) {
  std::string out = "version " + Hex(g.version) + "\n";
  out += "hardCurrency " + std::to_string(g.hardCurrency) + "\n";
  out += "softCurrency " + std::to_string(g.softCurrency) + "\n";
  out += "squaddieCardData " + Count(g.squaddieCardData) + "\n";
  for (const auto& c : g.squaddieCardData.value_or(std::vector<GameData::SquaddieCardData>{}))
    out += "card " + std::to_string(c.level) + " " + std::to_string(c.experience) + " " + Hex(c.id) + "\n";
  out += "costumeData " + Count(g.costumeData) + "\n";
  for (const auto& c : g.costumeData.value_or(std::vector<GameData::CostumeData>{}))
    out += "costume " + std::to_string(c.id) + " " + (c.purchased ? "1" : "0") + "\n";
  out += "perksData " + Count(g.perksData) + "\n";
  for (const auto& p : g.perksData.value_or(std::vector<GameData::PerksData>{}))
    out += "perk " + std::to_string(p.id) + " " + std::to_string(p.level) + "\n";
  if (!g.battlePassSave) return out + "battlePassSave null\n";
  const game::BattlePassSave& pass = *g.battlePassSave;
  char bits[17];
  std::snprintf(
      bits, sizeof bits, "%016llx",
      static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(pass.previousDateInMilliseconds)));
  out += "battlePassSave " + std::to_string(pass.progress) + " " + std::to_string(pass.previousProgress) +
         " " + std::to_string(pass.level) + " " + (pass.isPremium ? "1" : "0") + " " + bits + "\n";
  out += "steps " + std::to_string(pass.battlePassStepSaves.size()) + "\n";
  for (const auto& s : pass.battlePassStepSaves)
    out += std::string("step ") + (s.freeItemSave.isCollected ? "1" : "0") + " " +
           (s.premiumItemSave.isCollected ? "1" : "0") + "\n";
  return out;
}

// The peer, compiled once per test process into its own folder.
class Peer {
 public:
  static Peer& Get() {
    static Peer peer;
    return peer;
  }

  // Why the peer cannot run, or empty when it can.
  const std::string& Unavailable() const { return unavailable_; }

  // Runs the peer with `mode` on two files; an error text (with its output) when it fails.
  std::optional<std::string> Run(const char* mode, const fs::path& from, const fs::path& to) const {
    return Shell(Quote(*mono_) + " " + Quote(exe_) + " " + mode + " " + Quote(from) + " " + Quote(to));
  }

 private:
  Peer() {
    mcs_ = FindProgram("mcs");
    mono_ = FindProgram("mono");
    if (!mcs_ || !mono_) {
      unavailable_ =
          "mono is not installed (mcs and mono are needed: scripts/setup installs mono-mcs and "
          "mono-runtime)";
      return;
    }
    folder_ = fs::temp_directory_path() / ("velmorand-peer-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    // The assembly's name is the library the record's classes belong to.
    exe_ = folder_ / (std::string(engine::nrbf::LibrarySimpleName(GameData::kLibrary)) + ".exe");
    const fs::path source = fs::path(VELMORAND_SOURCE_DIR) / "tests" / "interop" / "SaveRecordPeer.cs";
    if (auto error = Shell(Quote(*mcs_) + " -nologo -warnaserror- -out:" + Quote(exe_) + " " + Quote(source)))
      unavailable_ = "the peer does not compile: " + *error;
  }
  ~Peer() {
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }

  // Output goes to a file so the runtime's own warnings never mix with what the peer writes.
  std::optional<std::string> Shell(const std::string& command) const {
    const fs::path log = folder_ / "output.log";
    const int status = std::system((command + " >" + Quote(log) + " 2>&1").c_str());
    if (status == 0) return std::nullopt;
    return command + " exited with " + std::to_string(status) + ":\n" + ReadText(log);
  }

  std::optional<fs::path> mcs_;
  std::optional<fs::path> mono_;
  fs::path folder_;
  fs::path exe_;
  std::string unavailable_;
};

class SaveInterop : public savetest::ProgressFixture {
 protected:
  void SetUp() override {
    if (!Peer::Get().Unavailable().empty()) GTEST_SKIP() << Peer::Get().Unavailable();
    MakeManagers();
  }
  fs::path File(const char* name) const { return dataDir() / name; }
  std::string Errors() {
    std::string out;
    for (const auto& line : log().Lines())
      if (line.level == engine::LogLevel::Error) out += line.text + "\n";
    return out;
  }
};

// A record that uses every shape the record has: a non-ASCII text, negative and extreme numbers, a text
// shared by two cards, an empty array, a season pass whose list's capacity exceeds its count.
GameData RichRecord() {
  GameData data;
  data.version = "8.3.1-\xc3\xa9t\xc3\xa9";
  data.hardCurrency = 1234567;
  data.softCurrency = 2147483647;
  data.squaddieCardData = {{{4, 7, "Rifle"}, {2, 1, "Sniper"}, {9, 30, "Rifle"}, {0, 0, ""}}};
  data.costumeData = {{{0, true}, {1, false}, {22, true}}};
  data.perksData = {std::vector<GameData::PerksData>{}};
  game::BattlePassSave pass;
  pass.progress = 55;
  pass.previousProgress = -20;
  pass.level = 3;
  pass.isPremium = true;
  pass.previousDateInMilliseconds = 1751234567890.125;
  pass.battlePassStepSaves = {
      {{true}, {false}}, {{false}, {true}}, {{true}, {true}}, {{false}, {false}}, {{true}, {false}}};
  data.battlePassSave = pass;
  return data;
}

GameData SparseRecord() {
  GameData data;  // arrays left null and no season pass, as built without the managers
  data.version = "1.0";
  data.hardCurrency = 3;
  data.softCurrency = 0;
  return data;
}

TEST_F(SaveInterop, ARecordTheRuntimeWroteLoadsWithEveryValue) {
  for (const GameData& expected : {RichRecord(), SparseRecord()}) {
    SCOPED_TRACE(expected.version);
    const std::string description = Describe(expected);
    ASSERT_TRUE(engine::Files::WriteAll(File("record.txt"), description));
    std::error_code ignored;
    fs::remove(saveSystem->filePath, ignored);
    if (auto error = Peer::Get().Run("write", File("record.txt"), saveSystem->filePath)) FAIL() << *error;

    // The runtime names the library exactly as our writer does.
    EXPECT_NE(ReadText(saveSystem->filePath).find(GameData::kLibrary), std::string::npos);

    log().Clear();
    ASSERT_TRUE(saveSystem->LoadFromFile()) << Errors();
    ASSERT_TRUE(saveSystem->gameData);
    EXPECT_EQ(Describe(*saveSystem->gameData), description);
    EXPECT_EQ(*saveSystem->gameData, expected);
    EXPECT_EQ(wallet->totalHardCurrency, expected.hardCurrency);  // and it was applied
  }
}

TEST_F(SaveInterop, OurOwnFileReadsInTheRuntimeWithEveryValue) {
  // The file the game leaves behind...
  MakeProgress();
  saveSystem->SaveGame();
  if (auto error = Peer::Get().Run("read", saveSystem->filePath, File("read.txt"))) FAIL() << *error;
  EXPECT_EQ(ReadText(File("read.txt")), Describe(*saveSystem->gameData));

  // ...and records of every shape.
  for (const GameData& record : {RichRecord(), SparseRecord()}) {
    SCOPED_TRACE(record.version);
    const std::vector<std::uint8_t> stream = record.Serialize();
    ASSERT_TRUE(engine::Files::WriteAll(
        File("own.data"), std::string_view(reinterpret_cast<const char*>(stream.data()), stream.size())));
    if (auto error = Peer::Get().Run("read", File("own.data"), File("read.txt"))) FAIL() << *error;
    EXPECT_EQ(ReadText(File("read.txt")), Describe(record));
  }
}

TEST_F(SaveInterop, EveryRecordKindOfTheRuntimeReadsAndWritesBack) {
  // Primitive, string and object arrays, null runs, boxed values, core-library generic lists of primitives
  // and texts, shared objects and a cycle: read here, written again by our writer, read back there.
  if (auto error = Peer::Get().Run("shapes", File("shapes.data"), File("shapes.txt"))) FAIL() << *error;
  const std::string theirs = ReadText(File("shapes.data"));
  nrbf::Graph graph =
      nrbf::Reader::Read(std::span(reinterpret_cast<const std::uint8_t*>(theirs.data()), theirs.size()));
  const nrbf::ClassObject& root = graph.Root().AsClass();
  EXPECT_EQ(root.name, "InteropShapes");
  EXPECT_EQ(nrbf::LibrarySimpleName(root.library), nrbf::LibrarySimpleName(GameData::kLibrary));

  const std::vector<std::uint8_t> ours = nrbf::Writer::Write(graph);
  ASSERT_TRUE(engine::Files::WriteAll(
      File("ours.data"), std::string_view(reinterpret_cast<const char*>(ours.data()), ours.size())));
  if (auto error = Peer::Get().Run("shapes-read", File("ours.data"), File("ours.txt"))) FAIL() << *error;
  EXPECT_EQ(ReadText(File("ours.txt")), ReadText(File("shapes.txt")));
}

}  // namespace
