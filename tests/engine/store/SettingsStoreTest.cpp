/*
 * Exercises the settings store against real SQLite files: values and types, refused writes on a
 * full disk, damaged files and the process-wide current store. Tests write through one store and
 * then read through a reopened or second one, which shows what reached the file rather than what
 * is held in memory. The full-disk tests do their work in a callback on a small disk and hand the
 * result back as an exit code. Tests of the current store must reset it around changes of the data
 * folder, since it is shared by the process.
 */
#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/log/Log.h"
#include "engine/kernel/Files.h"
#include "engine/kernel/Paths.h"
#include "support/SmallDisk.h"
#include "support/TestWorld.h"

namespace {

using engine::SettingsStore;
using engine::StoreError;

// Gives each test an open store in a folder of its own.
class SettingsStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return folder / "settings.db"; }
  std::unique_ptr<SettingsStore> Reopen() {
    // Closes the old store before opening the new one. Assigning the result of Open directly would
    // keep both open for a moment, and the close would not be tested.
    store.reset();
    return SettingsStore::Open(File());
  }

  // Must stay above store: File() uses it while store is initialised, and members are destroyed in
  // reverse, so the database closes before its folder goes.
  storetest::TempFolder folder;
  std::unique_ptr<SettingsStore> store = SettingsStore::Open(File());
};

TEST_F(SettingsStoreTest, IntsRoundTripAndSurviveReopen) {
  // The default 7 used in the reads is not among these values, so a lost key cannot pass for a
  // stored one.
  const std::vector<std::int32_t> values = {
      0, 1, -1, 42, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
  for (std::size_t i = 0; i < values.size(); ++i) store->SetInt("int" + std::to_string(i), values[i]);
  for (std::size_t i = 0; i < values.size(); ++i)
    EXPECT_EQ(store->GetInt("int" + std::to_string(i), 7), values[i]);
  store = Reopen();
  for (std::size_t i = 0; i < values.size(); ++i)
    EXPECT_EQ(store->GetInt("int" + std::to_string(i), 7), values[i]);
}

TEST_F(SettingsStoreTest, FloatsRoundTripExactly) {
  // Includes values that a detour through decimal text or a flush to zero could change, such as
  // 0.1 and the smallest subnormal.
  const std::vector<float> values = {0.0f,
                                     -0.0f,
                                     0.1f,
                                     -3.5f,
                                     1e-38f,
                                     3.4e38f,
                                     std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::denorm_min()};
  for (std::size_t i = 0; i < values.size(); ++i) store->SetFloat("f" + std::to_string(i), values[i]);
  store = Reopen();
  for (std::size_t i = 0; i < values.size(); ++i) {
    float got = store->GetFloat("f" + std::to_string(i), 99.0f);
    EXPECT_EQ(got, values[i]) << i;
    // Equality treats 0.0 and -0.0 as the same, so the sign is compared separately.
    EXPECT_EQ(std::signbit(got), std::signbit(values[i])) << i;
  }
  // SQLite keeps no NaN; the store must still answer one rather than the default.
  store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  // NaN is unequal to itself, so it needs isnan. The default of 1 would show a value that was
  // lost.
  EXPECT_TRUE(std::isnan(store->GetFloat("nan", 1.0f)));
}

TEST_F(SettingsStoreTest, StringsKeepEveryByte) {
  // The explicit 13 keeps the zero byte and the four letters after it. The last text would break a
  // statement built by joining strings.
  const std::vector<std::string> values = {"",
                                           "plain",
                                           "中文测试：设置已保存",
                                           "emoji \xF0\x9F\x8E\xAE and accents \xC3\xA9",
                                           std::string("embedded\0zero", 13),
                                           std::string(100000, 'x'),
                                           "'; DROP TABLE prefs; --"};
  for (std::size_t i = 0; i < values.size(); ++i) store->SetString("s" + std::to_string(i), values[i]);
  store = Reopen();
  for (std::size_t i = 0; i < values.size(); ++i)
    EXPECT_EQ(store->GetString("s" + std::to_string(i), "?"), values[i]);
}

// Case and trailing spaces matter, and the empty key is a key like the others. The quoted key must
// be taken as data, not as part of a query.
TEST_F(SettingsStoreTest, KeysAreExactBytes) {
  store->SetInt("Key", 1);
  store->SetInt("key", 2);
  store->SetInt("", 3);
  store->SetInt("名字", 4);
  store->SetInt("x' OR '1'='1", 5);
  EXPECT_EQ(store->GetInt("Key", 0), 1);
  EXPECT_EQ(store->GetInt("key", 0), 2);
  EXPECT_EQ(store->GetInt("", 0), 3);
  EXPECT_EQ(store->GetInt("名字", 0), 4);
  EXPECT_EQ(store->GetInt("x' OR '1'='1", 0), 5);
  EXPECT_EQ(store->GetInt("KEY", -9), -9);
  EXPECT_EQ(store->GetInt("Key ", -9), -9);
}

// The default belongs to the call. Had the first read stored its 5, the second would answer 5
// instead of 7, and HasKey would be true.
TEST_F(SettingsStoreTest, AbsentKeyAnswersEachCallsDefault) {
  EXPECT_EQ(store->GetInt("missing", 5), 5);
  EXPECT_EQ(store->GetInt("missing", 7), 7);
  EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("missing", "dflt"), "dflt");
  EXPECT_FALSE(store->HasKey("missing"));
}

// Nothing is converted, even where it could be: the integer 5, the float 5.0 and the text "5" are
// each readable through their own getter alone.
TEST_F(SettingsStoreTest, ReadOfAnotherTypeAnswersTheDefault) {
  store->SetInt("i", 5);
  store->SetFloat("f", 5.0f);
  store->SetString("s", "5");
  EXPECT_EQ(store->GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(store->GetString("i", "d"), "d");
  EXPECT_EQ(store->GetInt("f", -1), -1);
  EXPECT_EQ(store->GetString("f", "d"), "d");
  EXPECT_EQ(store->GetInt("s", -1), -1);
  EXPECT_EQ(store->GetFloat("s", -1.0f), -1.0f);
  // A write of another type replaces the value and its type.
  store->SetString("i", "now text");
  EXPECT_EQ(store->GetInt("i", -1), -1);
  EXPECT_EQ(store->GetString("i", "d"), "now text");
}

TEST_F(SettingsStoreTest, HasDeleteAndDeleteAll) {
  store->SetInt("a", 1);
  store->SetFloat("b", 2.0f);
  store->SetString("c", "3");
  EXPECT_TRUE(store->HasKey("a") && store->HasKey("b") && store->HasKey("c"));
  store->DeleteKey("b");
  // Deleting an absent key is allowed and leaves the others as they are.
  store->DeleteKey("never there");
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_EQ(store->GetFloat("b", 9.0f), 9.0f);
  EXPECT_TRUE(store->HasKey("a"));
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_FALSE(store->HasKey("c"));
  // Written after the wipe, so reopening must find this value while c stays gone.
  store->SetInt("a", 4);
  store = Reopen();
  EXPECT_EQ(store->GetInt("a", 0), 4);
  EXPECT_FALSE(store->HasKey("c"));
}

// Both stores are open at the same time and neither calls Save, so each write has to be visible to
// the other through the file itself.
TEST_F(SettingsStoreTest, WriteIsVisibleToAnotherConnectionAtOnce) {
  store->SetInt("counter", 11);
  auto other = SettingsStore::Open(File());
  EXPECT_EQ(other->GetInt("counter", 0), 11);
  other->SetString("from other", "yes");
  EXPECT_EQ(store->GetString("from other", ""), "yes");
}

// A write the disk refuses stays in memory, answers reads, and is tried again by a later Save or
// by closing the store. The callback's checks come back through the exit code, and the test is
// skipped where no small disk can be set up.
TEST(SettingsStoreFullDisk, ARefusedWriteIsKeptAndReachesTheFileOnceThereIsRoom) {
  const auto run = testing_support::RunOnSmallDisk({.kilobytes = 256}, [](const std::filesystem::path& disk) {
    testing_support::ChildChecks check;
    const std::filesystem::path file = disk / "settings.db";
    engine::LogCapture log;
    auto store = SettingsStore::Open(file);
    // Stored while there is room, so the file holds an older value to compare with once later
    // writes are refused.
    store->SetString("coins", "100");
    store->SetInt("old", 1);

    testing_support::FillDisk(disk);
    store->SetString("coins", "250");
    store->SetInt("gems", 7);
    // A refused delete must be remembered too, or the old value would show through from the file.
    store->DeleteKey("old");
    store->Save();
    check(store->GetString("coins") == "250" && store->GetInt("gems") == 7 && !store->HasKey("old"),
          "reads answer the refused writes");
    // Three changes and a Save have failed by now, yet they count as one continuing refusal.
    check(log.Count("could not write") == 1, "one refusal logged while the disk stays full");
    // A second store sees just the file, so it still answers the old value while the first answers
    // 250.
    check(SettingsStore::Open(file)->GetString("coins") == "100",
          "nothing reached the file while it was full");

    std::filesystem::remove(disk / "filler");
    // No setter is called again here: Save alone has to write the changes that were held back.
    store->Save();
    {
      auto other = SettingsStore::Open(file);
      check(other->GetString("coins") == "250" && other->GetInt("gems") == 7 && !other->HasKey("old"),
            "the next flush wrote every refused change");
    }
    check(log.Contains(engine::LogLevel::Info, "accepts writes again"), "the return of space is logged");

    // Refused again (larger than the journal's reusable room), then closed as the game quits once there is
    // room.
    const std::string large(64 * 1024, '3');
    testing_support::FillDisk(disk);
    store->SetString("coins", large);
    // The count goes from 1 to 2 because writes succeeded in between, which ended the first
    // refusal.
    check(log.Count("could not write") == 2, "a new refusal after writes went through is logged again");
    std::filesystem::remove(disk / "filler");
    // No Save comes before this, so closing has to write the pending value. The space must be
    // freed first, or the close would be refused as well.
    store.reset();
    check(SettingsStore::Open(file)->GetString("coins") == large,
          "closing the store wrote the refused change");

    // A refused delete-all, then a write after it: both land, in that order.
    store = SettingsStore::Open(file);
    testing_support::FillDisk(disk);
    // Order matters for these two: if the wipe were replayed after the write, it would remove
    // "after" as well.
    store->DeleteAll();
    store->SetString("after", large);
    check(!store->HasKey("coins") && store->GetString("after") == large,
          "reads follow the refused delete-all");
    std::filesystem::remove(disk / "filler");
    store->Save();
    // Opened while the first store is still open, so the result comes from Save and not from
    // closing.
    auto other = SettingsStore::Open(file);
    check(!other->HasKey("coins") && other->GetString("after") == large, "the delete-all went first");
    return check.ExitCode();
  });
  if (!run.available) GTEST_SKIP() << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(SettingsStoreFullDisk, AStoreThatCannotOpenLeavesNoFileBehindAndSaysWhy) {
  const auto run = testing_support::RunOnSmallDisk({.kilobytes = 16}, [](const std::filesystem::path& disk) {
    testing_support::ChildChecks check;
    testing_support::FillDisk(disk);
    try {
      // Expected to throw; reaching the next line records a failure.
      SettingsStore::Open(disk / "settings.db");
      check(false, "opened on a full disk");
    } catch (const StoreError& e) {
      check(std::string(e.what()).find("the disk is full") != std::string::npos, e.what());
    }
    // Looks at the whole folder, so a leftover journal would be noticed as well as the database.
    for (const auto& entry : std::filesystem::directory_iterator(disk))
      check(entry.path().filename() == "filler", "left behind: " + entry.path().string());
    return check.ExitCode();
  });
  if (!run.available) GTEST_SKIP() << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(SettingsStoreTest, SaveMovesEverythingIntoTheMainFile) {
  store->SetInt("saved", 3);
  store->Save();
  // The main file alone, without its journal, must hold the value once saved.
  std::filesystem::path copy = folder / "copy.db";
  // Copies one file while the store is still open. A value that was still in the journal would be
  // missing from the copy.
  std::filesystem::copy_file(File(), copy);
  auto fromCopy = SettingsStore::Open(copy);
  EXPECT_EQ(fromCopy->GetInt("saved", 0), 3);
}

// Ways a settings file can be found broken on the disk.
struct Damage {
  const char* name;
  // A plain function pointer, which works because the lambdas in the table capture nothing.
  void (*apply)(const std::filesystem::path& file);
};

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are in the file on
  // return. Binary mode keeps them unchanged.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Stores 400 values of 300 bytes, 120000 bytes in all, so the file is large enough to be cut or
// overwritten in the middle. The store closes on return, before the caller touches the file.
void MakeLargeStore(const std::filesystem::path& file) {
  auto s = SettingsStore::Open(file);
  for (int i = 0; i < 400; ++i)
    s->SetString("key" + std::to_string(i), std::string(300, static_cast<char>('a' + i % 26)));
  s->Save();
}

const Damage kDamages[] = {
    {"NotADatabase",
     [](const std::filesystem::path& f) { WriteBytes(f, "this is a text file, not settings\n"); }},
    {"RandomBytes",
     [](const std::filesystem::path& f) {
       std::string bytes(8192, '\0');
       // A formula instead of a random source, so the same bytes are written on each run. The
       // first one is 13, which is not how a SQLite file begins.
       for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
       WriteBytes(f, bytes);
     }},
    {"Truncated",
     [](const std::filesystem::path& f) {
       MakeLargeStore(f);
       // The start of the file stays valid, so the damage shows in what is missing and not in the
       // header.
       std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
     }},
    {"OverwrittenPages",
     [](const std::filesystem::path& f) {
       MakeLargeStore(f);
       std::string bytes = *engine::Files::ReadAll(f);
       // Leaves the first 4096 bytes, with SQLite's header, as they were and fills the following
       // ones up to offset 81919. The file still looks like a database at its start.
       for (std::size_t i = 4096; i < bytes.size() && i < 4096 * 20; ++i) bytes[i] = static_cast<char>(0xA5);
       WriteBytes(f, bytes);
     }},
};

class DamagedStoreTest : public ::testing::TestWithParam<Damage> {
 protected:
  storetest::TempFolder folder;
};

TEST_P(DamagedStoreTest, OpenReportsTheFileAndRecoverMovesItAside) {
  std::filesystem::path file = folder / "settings.db";
  GetParam().apply(file);
  // Taken after the damage is done, to prove later that neither a failed open nor the recovery
  // altered the bytes.
  std::string damagedBytes = *engine::Files::ReadAll(file);

  try {
    SettingsStore::Open(file);
    // Returns from the test, so the recovery part does not run on a file that was wrongly
    // accepted.
    FAIL() << "a damaged file was opened";
  } catch (const StoreError& e) {
    EXPECT_TRUE(e.Damaged());
    EXPECT_EQ(e.File(), file);
    EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
  }
  ASSERT_EQ(*engine::Files::ReadAll(file), damagedBytes) << "a failed open must leave the file alone";

  engine::LogCapture log;
  // Same file as before, but now the damaged one is set aside and a new store takes its name.
  auto store = SettingsStore::OpenOrRecover(file);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, file.string()));
  // MakeLargeStore writes key1, so finding it here would mean that old content was carried over.
  EXPECT_FALSE(store->HasKey("key1"));
  const auto kept = testing_support::KeptAside(file);
  // Must hold before kept[0] is read.
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(engine::Files::ReadAll(kept[0]), damagedBytes);

  store->SetInt("fresh", 1);
  store.reset();
  // Uses plain Open, which throws on damage, so the replacement has to be a sound store.
  EXPECT_EQ(SettingsStore::Open(file)->GetInt("fresh", 0), 1);
}

// The damage names become part of the test names, which may hold letters and digits but no spaces.
INSTANTIATE_TEST_SUITE_P(Kinds, DamagedStoreTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsStoreOpen, AFolderIsNotDamageAndIsNotMoved) {
  storetest::TempFolder folder;
  std::filesystem::path file = folder / "settings.db";
  std::filesystem::create_directory(file);
  try {
    // Even the recovering form throws here: a folder in the way is not a damaged store, and moving
    // it could take someone's files along.
    SettingsStore::OpenOrRecover(file);
    FAIL() << "a folder was opened as a store";
  } catch (const StoreError& e) {
    EXPECT_FALSE(e.Damaged());
    EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos);
  }
  EXPECT_TRUE(std::filesystem::is_directory(file));
  EXPECT_TRUE(testing_support::KeptAside(file).empty());
}

TEST(SettingsStoreOpen, AMissingFolderIsAClearError) {
  storetest::TempFolder folder;
  std::filesystem::path file = folder / "no such folder" / "settings.db";
  // Open creates the file but not the folder above it.
  EXPECT_THROW(SettingsStore::Open(file), StoreError);
}

// Current() opens the data folder's file on first use; restores the defaults afterwards.
class CurrentStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Paths::SetPersistentDataPath(folder.Path());
    // Drops a store left from an earlier test, so the next Current() opens one in this folder.
    SettingsStore::ResetCurrent();
  }
  void TearDown() override {
    // Comes before the path is changed and the folder is removed, so the store is closed while its
    // file still exists.
    SettingsStore::ResetCurrent();
    engine::Paths::SetPersistentDataPath({});
  }
  storetest::TempFolder folder;
};

TEST_F(CurrentStoreTest, OpensSettingsFileInTheDataFolder) {
  SettingsStore::Current().SetInt("k", 8);
  EXPECT_EQ(SettingsStore::Current().File(), folder / "settings.db");
  // Without the reset, the next read could be answered by the same open store and would prove
  // nothing about the file.
  SettingsStore::ResetCurrent();
  EXPECT_EQ(SettingsStore::Current().GetInt("k", 0), 8);
  // A store handed in replaces the default one.
  SettingsStore::SetCurrent(SettingsStore::Open(folder / "other.db"));
  // The new file has no k, so 0 shows that the store was really exchanged; the old one would
  // answer 8.
  EXPECT_EQ(SettingsStore::Current().GetInt("k", 0), 0);
}

TEST_F(CurrentStoreTest, EachDamagedFileIsSetAsideUnderItsOwnNameAndTheGameStartsEmpty) {
  const std::filesystem::path file = folder / "settings.db";
  engine::LogCapture log;
  // Two damaged stores within the same second: the second must not replace the first kept copy.
  for (const char* garbage : {"garbage one", "garbage two"}) {
    // Closes the store from the previous round before its file is overwritten.
    SettingsStore::ResetCurrent();
    WriteBytes(file, garbage);
    // The first use opens the damaged file, sets it aside and starts an empty store, into which k
    // is then written.
    SettingsStore::Current().SetInt("k", 1);
  }
  const auto kept = testing_support::KeptAside(file);
  // A second copy that took the first one's name would leave a single entry here.
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(engine::Files::ReadAll(kept[0]), "garbage one");
  EXPECT_EQ(engine::Files::ReadAll(kept[1]), "garbage two");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, kept[1].filename().string()));
  SettingsStore::ResetCurrent();
  // Reads the store made in the second round, which must have stayed usable after the recovery.
  EXPECT_EQ(SettingsStore::Current().GetInt("k", 0), 1);
}

// Current() must hand out a working store even when no file can be made. The player can then go on
// with settings that last as long as the process.
TEST_F(CurrentStoreTest, UnusableDataFolderFallsBackToMemory) {
  // The data folder's path names a plain file, so nothing can be created below it.
  WriteBytes(folder / "blocker", "x");
  engine::Paths::SetPersistentDataPath(folder / "blocker");
  engine::LogCapture log;
  SettingsStore& store = SettingsStore::Current();
  // An empty path marks a store that has no file.
  EXPECT_TRUE(store.File().empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "will not be kept"));
  store.SetInt("k", 2);
  EXPECT_EQ(store.GetInt("k", 0), 2);
  // Has nowhere to write, yet must return normally: an exception here would fail the test.
  store.Save();
}

}  // namespace
