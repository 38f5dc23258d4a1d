/*
 * Checks how typed values pass between callers, an in-memory facade and the saved preference
 * store. Integers and booleans go through the cache of ZqPlayerPrefs, while floats, strings, dates
 * and JSON records are read from the store itself. The tests tell the two paths apart by changing
 * the store behind the helpers, or by asking again with a different default. Relaunch ends the
 * life of the cache, and the Saved… readers show what has been flushed.
 */
#include "core/RUZURE/GameData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/PrefsFixture.h"
#include "engine/log/Log.h"

namespace {

using engine::DateTime;
using game::ZqPlayerPrefs;
using game::RUZURE::GameData;

// The initialisers are part of the tests: a load that fails must equal Record{}, that is level 1,
// name "none" and no slots.
struct Record {
  int level = 1;
  std::string name = "none";
  std::vector<int> slots;
  bool operator==(const Record&) const = default;
};
// This form of the macro throws when a key is missing, so JSON that lacks a member counts as a bad
// record instead of being filled in from the defaults.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, level, name, slots)

class GameDataTest : public prefstest::PrefsFixture {};

TEST_F(GameDataTest, BooleansAreTrueOnlyForOne) {
  const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (auto [stored, expected] : cases) {
    Store().SetInt("Flag", stored);
    // Integers stay cached for the process, so the relaunch makes the next read come from the
    // store and not from the previous case.
    Relaunch();
    // Asking with both defaults proves that the stored number decides: 2 and -1 are false even
    // when the default is true.
    EXPECT_EQ(GameData::GetBool("Flag", true), expected) << stored;
    EXPECT_EQ(GameData::GetBool("Flag", false), expected) << stored;
  }
}

TEST_F(GameDataTest, AbsentBooleanAnswersAndCachesItsDefault) {
  EXPECT_TRUE(GameData::GetBool("Detected", true));
  EXPECT_EQ(ZqPlayerPrefs::GetInt("Detected", 0), 1);
  EXPECT_TRUE(GameData::GetBool("Detected", false)) << "the first default stays for the process";
  EXPECT_FALSE(GameData::GetBool("Other", false));
  // The default 7 would come back if the false answer had not been cached as 0.
  EXPECT_EQ(ZqPlayerPrefs::GetInt("Other", 7), 0);
  // Caching a default must not write it; the key stays absent from the store.
  EXPECT_FALSE(Store().HasKey("Detected"));
}

TEST_F(GameDataTest, IntegersAndBooleansGoThroughTheFacadeCache) {
  GameData::SetBool("IsLow", true);
  EXPECT_EQ(ZqPlayerPrefs::GetInt("IsLow", 0), 1);
  GameData::SetInt("Count", 12);
  // Written behind the facade: the store now holds 99, yet 12 is still the answer.
  Store().SetInt("Count", 99);
  EXPECT_EQ(GameData::GetInt("Count", 0), 12);
  GameData::SetBool("IsLow", false);
  EXPECT_EQ(Store().GetInt("IsLow", -1), 0);
  EXPECT_FALSE(GameData::GetBool("IsLow", true));
}

TEST_F(GameDataTest, FloatsAndStringsGoToTheStoreUncached) {
  GameData::SetFloat("Volume", 0.25f);
  GameData::SetString("Player", "名前");
  EXPECT_EQ(GameData::GetFloat("Volume", 1.0f), 0.25f);
  EXPECT_EQ(GameData::GetString("Player", ""), "名前");
  // The same kind of write behind the helpers is seen at once here, because these two types have
  // no cache in between.
  Store().SetFloat("Volume", 0.75f);
  Store().SetString("Player", "other");
  EXPECT_EQ(GameData::GetFloat("Volume", 1.0f), 0.75f);
  EXPECT_EQ(GameData::GetString("Player", ""), "other");
  EXPECT_EQ(GameData::GetFloat("Absent", 1.5f), 1.5f);
  EXPECT_EQ(GameData::GetString("Absent", "d"), "d");
}

TEST_F(GameDataTest, SetStringLeavesTheFacadeStringCache) {
  // Reading an absent key caches its default. SetString then bypasses that cache, so the two
  // readers disagree about the same key.
  EXPECT_EQ(ZqPlayerPrefs::GetStr("Motto", "cached"), "cached");
  GameData::SetString("Motto", "stored");
  EXPECT_EQ(ZqPlayerPrefs::GetStr("Motto", ""), "cached");
  EXPECT_EQ(GameData::GetString("Motto", ""), "stored");
}

TEST_F(GameDataTest, EverySetterAndDeleteFlushes) {
  struct Case {
    const char* name;
    std::function<void()> write;
    std::function<bool()> saved;
  };
  // The order matters: Delete removes the "A" written by the first case and DeleteAll the "C"
  // written by the third. Run earlier, both would pass without having removed anything.
  const std::vector<Case> cases = {
      {"SetInt", [] { GameData::SetInt("A", 5); }, [&] { return SavedInt("A", 0) == 5; }},
      {"SetBool", [] { GameData::SetBool("B", true); }, [&] { return SavedInt("B", 0) == 1; }},
      {"SetString", [] { GameData::SetString("C", "x"); }, [&] { return SavedString("C") == "x"; }},
      {"SetFloat", [] { GameData::SetFloat("D", 2.0f); }, [&] { return SavedFloat("D", 0.0f) == 2.0f; }},
      {"SetDateTime", [] { GameData::SetDateTime("E", DateTime(2020, 5, 6)); },
       [&] { return SavedString("E") == "05/06/2020 00:00:00"; }},
      {"SaveData",
       [] {
         GameData::SaveData("F", Record{2, "n", {}});
       },
       [&] { return SavedString("F") != "<absent>"; }},
      {"Delete", [] { GameData::Delete("A"); }, [&] { return SavedInt("A", -1) == -1; }},
      {"DeleteAll", [] { GameData::DeleteAll(); }, [&] { return SavedString("C") == "<absent>"; }},
  };
  for (const Case& c : cases) {
    // A write that is not flushed first, so that each case shows its own flush.
    Store().SetInt("noise", 1);
    c.write();
    EXPECT_TRUE(c.saved()) << c.name;
  }
}

TEST_F(GameDataTest, DeleteAllEmptiesTheStoreAndTheCaches) {
  GameData::SetInt("Written", 2);
  // Never written, only read, so this entry lives in the cache alone. Getting 0 after DeleteAll
  // shows that cached defaults are dropped too.
  EXPECT_EQ(ZqPlayerPrefs::GetInt("ReadOnly", 6), 6);
  ZqPlayerPrefs::SetStr("Text", "t");
  GameData::DeleteAll();
  EXPECT_EQ(ZqPlayerPrefs::GetInt("Written", 0), 0);
  EXPECT_EQ(ZqPlayerPrefs::GetInt("ReadOnly", 0), 0);
  EXPECT_EQ(ZqPlayerPrefs::GetStr("Text", "gone"), "gone");
  EXPECT_FALSE(Store().HasKey("Written"));
  EXPECT_FALSE(Store().HasKey("Text"));
}

TEST_F(GameDataTest, DeleteRemovesOneKey) {
  GameData::SetString("Keep", "k");
  GameData::SetString("Drop", "d");
  GameData::Delete("Drop");
  EXPECT_FALSE(Store().HasKey("Drop"));
  EXPECT_EQ(GameData::GetString("Keep", ""), "k");
}

TEST_F(GameDataTest, DatesAreKeptAsTheGeneralText) {
  // The text holds whole seconds, so the 900 milliseconds are lost and the value reads back as
  // 23:59:58 exactly.
  GameData::SetDateTime("When", DateTime(2024, 2, 29, 23, 59, 58, 900));
  EXPECT_EQ(Store().GetString("When", ""), "02/29/2024 23:59:58");
  DateTime value;
  EXPECT_TRUE(GameData::TryGetDateTime("When", value));
  EXPECT_EQ(value, DateTime(2024, 2, 29, 23, 59, 58));
  EXPECT_EQ(GameData::GetDateTime("When", DateTime(2000, 1, 1)), DateTime(2024, 2, 29, 23, 59, 58));
}

TEST_F(GameDataTest, BlankOrBadDates) {
  const DateTime fallback(2001, 2, 3);
  // Absent or blank: false, the value untouched, GetDateTime answers the default.
  for (const char* blank : {"", "   ", "\t\n"}) {
    Store().SetString("When", blank);
    DateTime value = fallback;
    EXPECT_FALSE(GameData::TryGetDateTime("When", value));
    EXPECT_EQ(value, fallback);
    EXPECT_EQ(GameData::GetDateTime("When", fallback), fallback);
  }
  DateTime untouched = fallback;
  EXPECT_FALSE(GameData::TryGetDateTime("Never", untouched));
  EXPECT_EQ(untouched, fallback);
  // Text that does not parse: false and the minimum date (no caller relies on anything else).
  for (const char* bad : {"not a date", "13/01/2024 00:00:00", "2024-02-30"}) {
    Store().SetString("When", bad);
    DateTime value = fallback;
    EXPECT_FALSE(GameData::TryGetDateTime("When", value)) << bad;
    EXPECT_EQ(value, DateTime::MinValue()) << bad;
    // The caller's default covers absent or blank text only; after a failed parse it is ignored.
    // The month comes first in this format, so 13/01 fails on month 13.
    EXPECT_EQ(GameData::GetDateTime("When", fallback), DateTime::MinValue()) << bad;
  }
}

TEST_F(GameDataTest, RecordsRoundTripAsJson) {
  Record saved{7, "蓝队", {3, 1, 4}};
  GameData::SaveData("Record", saved);
  EXPECT_EQ(GameData::LoadData<Record>("Record"), saved);
  Record out;
  GameData::LoadData("Record", out);
  EXPECT_EQ(out, saved);
  Relaunch();
  EXPECT_EQ(GameData::LoadData<Record>("Record"), saved);
}

TEST_F(GameDataTest, BlankOrBadRecordGivesAFreshOne) {
  EXPECT_EQ(GameData::LoadData<Record>("Absent"), Record{});
  const char* const texts[] = {
      "",     "  ",           "{not json", "[1,2]", "{\"level\":\"text\",\"name\":\"n\",\"slots\":[]}",
      "null", "{\"level\":1}"};
  for (const char* text : texts) {
    Store().SetString("Record", text);
    engine::LogCapture log;
    EXPECT_EQ(GameData::LoadData<Record>("Record"), Record{}) << text;
    bool blank = std::string(text).find_first_not_of(' ') == std::string::npos;
    // Blank text counts as nothing saved and stays silent; other bad text must warn and name the
    // key. For {"level":1} the warning is the real evidence, since a half-read record would also
    // equal Record{}.
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "\"Record\""), !blank) << text;
  }
}

TEST_F(GameDataTest, UnwritableRecordKeepsTheStoredOne) {
  GameData::SaveData("Record", Record{3, "ok", {}});
  engine::LogCapture log;
  // The byte 0xFF cannot occur in UTF-8, so the JSON library refuses to write this name. The
  // record must be turned into text before the store is touched, or level 3 would be lost.
  GameData::SaveData("Record", Record{4, "bad \xFF utf-8", {}});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Record\""));
  EXPECT_EQ(GameData::LoadData<Record>("Record").level, 3);
}

}  // namespace
