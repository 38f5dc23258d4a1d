/*
 * Checks file reading and writing, and how the data and content folders are chosen, against the
 * real file system in temporary folders. The file tests write and read back through Files, also
 * looking for leftover temporary files. The path tests change process-wide settings and
 * environment variables, so PathsTest saves these first and puts them back afterwards.
 */
#include "engine/kernel/Files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "TempFolder.h"
#include "engine/log/Log.h"
#include "engine/kernel/Paths.h"

namespace {

using engine::Files;
using engine::Paths;

TEST(FilesTest, WriteAllThenReadAllKeepsEveryByte) {
  storetest::TempFolder folder;
  // The length of 10 is needed because the bytes begin with a zero; without it the string would
  // end up empty.
  const std::string cases[] = {"", "text\n", std::string("\0\x01\xff binary", 10), "中文 内容",
                               std::string(1 << 20, 'z')};
  // Each case goes to the same file, so from the second one on the write replaces an existing
  // file.
  for (const std::string& bytes : cases) {
    ASSERT_TRUE(Files::WriteAll(folder / "f.bin", bytes));
    EXPECT_EQ(Files::ReadAll(folder / "f.bin"), bytes);
  }
  EXPECT_FALSE(Files::Exists(folder / "f.bin.tmp")) << "the temporary file must be renamed away";
}

TEST(FilesTest, WriteAllReplacesALongerFileWhole) {
  storetest::TempFolder folder;
  ASSERT_TRUE(Files::WriteAll(folder / "f", std::string(5000, 'a')));
  // If the old file were overwritten in place without being cut, 4995 of its bytes would follow
  // the new text.
  ASSERT_TRUE(Files::WriteAll(folder / "f", "short"));
  EXPECT_EQ(Files::ReadAll(folder / "f"), "short");
}

TEST(FilesTest, FailedWriteReportsAndKeepsTheOldFile) {
  storetest::TempFolder folder;
  engine::LogCapture log;
  // The parent folder does not exist, and a write must fail rather than create it.
  EXPECT_FALSE(Files::WriteAll(folder / "missing folder" / "f", "x"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "missing folder"));

  // The target is a folder: the rename fails, and neither the folder nor a temporary file is left changed.
  std::filesystem::create_directory(folder / "dir");
  EXPECT_FALSE(Files::WriteAll(folder / "dir", "x"));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "dir"));
  EXPECT_FALSE(Files::Exists(folder / "dir.tmp"));
}

TEST(FilesTest, ReadOfMissingOrNonFileIsNullopt) {
  storetest::TempFolder folder;
  EXPECT_EQ(Files::ReadAll(folder / "nothing"), std::nullopt);
  // A folder exists but is not a readable file, and gives the same answer as a missing one.
  EXPECT_EQ(Files::ReadAll(folder.Path()), std::nullopt);
  EXPECT_EQ(Files::ReadText(folder / "nothing"), std::nullopt);
}

TEST(FilesTest, ReadTextDropsOnlyALeadingByteOrderMark) {
  storetest::TempFolder folder;
  // Three mark bytes, five letters and three more mark bytes make the 11 that ReadAll returns. The
  // second mark is content and stays.
  ASSERT_TRUE(Files::WriteAll(folder / "t", "\xEF\xBB\xBFhello\xEF\xBB\xBF"));
  EXPECT_EQ(Files::ReadText(folder / "t"), "hello\xEF\xBB\xBF");
  EXPECT_EQ(Files::ReadAll(folder / "t")->size(), 11u);
}

TEST(FilesTest, ExistsAndDelete) {
  storetest::TempFolder folder;
  EXPECT_FALSE(Files::Exists(folder / "f"));
  // Deleting a missing file answers false, so the result tells whether something was removed.
  EXPECT_FALSE(Files::Delete(folder / "f"));
  ASSERT_TRUE(Files::WriteAll(folder / "f", "x"));
  EXPECT_TRUE(Files::Exists(folder / "f"));
  EXPECT_TRUE(Files::Delete(folder / "f"));
  EXPECT_FALSE(Files::Exists(folder / "f"));
}

// Restores the path settings and the environment variables each test changes.
class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must run before a test calls setenv, or the changed value would be saved as the original.
    Save("XDG_DATA_HOME", xdg);
    Save("HOME", home);
    // Start from the defaults whatever an earlier test in this process chose.
    Paths::SetPersistentDataPath({});
    Paths::SetContentPath({});
  }
  void TearDown() override {
    Restore("XDG_DATA_HOME", xdg);
    Restore("HOME", home);
    Paths::SetPersistentDataPath({});
    Paths::SetContentPath({});
  }
  static void Save(const char* name, std::optional<std::string>& slot) {
    // Copies the text, since a later setenv may invalidate the pointer. An unset variable leaves
    // the slot empty, which differs from one set to an empty string.
    if (const char* v = getenv(name)) slot = v;
  }
  static void Restore(const char* name, const std::optional<std::string>& slot) {
    // A variable that was not set before is removed, not set to an empty text.
    if (slot)
      setenv(name, slot->c_str(), 1);
    else
      unsetenv(name);
  }
  std::optional<std::string> xdg, home;
  storetest::TempFolder folder;
};

// The variables change between calls with no reset, so the default has to follow the environment
// as it is at each call.
TEST_F(PathsTest, DataFolderDefaultsFollowXdgThenHome) {
  setenv("XDG_DATA_HOME", (folder / "xdg").c_str(), 1);
  EXPECT_EQ(Paths::PersistentDataPath(), folder / "xdg" / "velmorand");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "xdg" / "velmorand")) << "created on demand";

  // A relative XDG_DATA_HOME is not usable, so HOME decides.
  setenv("XDG_DATA_HOME", "relative/dir", 1);
  setenv("HOME", (folder / "home").c_str(), 1);
  EXPECT_EQ(Paths::PersistentDataPath(), folder / "home" / ".local" / "share" / "velmorand");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(Paths::PersistentDataPath(), folder / "home" / ".local" / "share" / "velmorand");
}

TEST_F(PathsTest, SetDataFolderWinsAndIsCreated) {
  setenv("XDG_DATA_HOME", (folder / "xdg").c_str(), 1);
  Paths::SetPersistentDataPath(folder / "chosen" / "deeper");
  EXPECT_EQ(Paths::PersistentDataPath(), folder / "chosen" / "deeper");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "chosen" / "deeper"));
  // An empty path takes the choice back, and the environment decides again.
  Paths::SetPersistentDataPath({});
  EXPECT_EQ(Paths::PersistentDataPath(), folder / "xdg" / "velmorand");
}

TEST_F(PathsTest, RelativeDataFolderIsMadeAbsolute) {
  // Expressed relative to the current folder, so making it absolute must lead back to the same
  // place.
  std::filesystem::path relative = std::filesystem::relative(folder / "rel", std::filesystem::current_path());
  ASSERT_TRUE(relative.is_relative());
  Paths::SetPersistentDataPath(relative);
  EXPECT_EQ(Paths::PersistentDataPath(), folder / "rel");
}

TEST_F(PathsTest, ContentAndStreamingFolders) {
  EXPECT_EQ(Paths::ContentPath(), std::filesystem::path(VELMORAND_SOURCE_DIR) / "content");
  Paths::SetContentPath(folder / "c");
  EXPECT_EQ(Paths::ContentPath(), folder / "c");
  // The streaming folder follows the content folder that was set, not the default one.
  EXPECT_EQ(Paths::StreamingAssetsPath(), folder / "c" / "streaming");
}

}  // namespace
