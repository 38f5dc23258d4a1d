/*
 * Checks the cache that ZqPlayerPrefs keeps in front of the settings store. Reads fill it,
 * defaults included, and later reads are answered from it; writes change the cache and the store
 * together. Tests therefore compare three views: the facade, the store behind it, and the main
 * file as SavedInt sees it. Relaunch() or ClearCaches() has to come before a read that should see
 * a change made directly in the store.
 */
#include "core/ZqPlayerPrefs.h"

#include <gtest/gtest.h>

#include "core/PrefsFixture.h"

namespace {

using game::ZqPlayerPrefs;

class ZqPlayerPrefsTest : public prefstest::PrefsFixture {};

TEST_F(ZqPlayerPrefsTest, FirstReadOfAnAbsentKeyFixesItsDefaultForTheProcess) {
  EXPECT_EQ(ZqPlayerPrefs::GetInt("Absent", 5), 5);
  // The first read cached 5 as the value of the key, so the 7 offered here is ignored.
  EXPECT_EQ(ZqPlayerPrefs::GetInt("Absent", 7), 5);
  EXPECT_EQ(ZqPlayerPrefs::GetStr("AbsentText", "first"), "first");
  EXPECT_EQ(ZqPlayerPrefs::GetStr("AbsentText", "second"), "first");
  // A read never writes the store, so the next launch decides again.
  EXPECT_FALSE(Store().HasKey("Absent"));
  EXPECT_FALSE(Store().HasKey("AbsentText"));
  Relaunch();
  EXPECT_EQ(ZqPlayerPrefs::GetInt("Absent", 7), 7);
  EXPECT_EQ(ZqPlayerPrefs::GetStr("AbsentText", "second"), "second");
}

TEST_F(ZqPlayerPrefsTest, WritesGoThroughToTheStoreAtOnce) {
  ZqPlayerPrefs::SetInt("Gold", 3);
  ZqPlayerPrefs::SetStr("Name", "玩家一号");
  EXPECT_EQ(ZqPlayerPrefs::GetInt("Gold", 0), 3);
  EXPECT_EQ(ZqPlayerPrefs::GetStr("Name", ""), "玩家一号");
  // Another connection sees the writes without any flush.
  auto other = engine::SettingsStore::Open(StoreFile());
  EXPECT_EQ(other->GetInt("Gold", 0), 3);
  EXPECT_EQ(other->GetString("Name", ""), "玩家一号");
  // Drops the cached values, so the reads below prove what the store itself holds.
  Relaunch();
  EXPECT_EQ(ZqPlayerPrefs::GetInt("Gold", 0), 3);
  EXPECT_EQ(ZqPlayerPrefs::GetStr("Name", ""), "玩家一号");
}

TEST_F(ZqPlayerPrefsTest, AWriteReplacesACachedDefault) {
  // This read caches the default 1. The write that follows must replace that entry, or the next
  // read would still give 1.
  EXPECT_EQ(ZqPlayerPrefs::GetInt("Level", 1), 1);
  ZqPlayerPrefs::SetInt("Level", 4);
  EXPECT_EQ(ZqPlayerPrefs::GetInt("Level", 1), 4);
  ZqPlayerPrefs::SetInt("Level", -2);
  EXPECT_EQ(ZqPlayerPrefs::GetInt("Level", 1), -2);
  EXPECT_EQ(Store().GetInt("Level", 0), -2);
}

TEST_F(ZqPlayerPrefsTest, TheFacadeNeverFlushes) {
  ZqPlayerPrefs::SetInt("Unsaved", 9);
  EXPECT_EQ(SavedInt("Unsaved", -1), -1) << "only the store's own commit holds it, not the main file";
}

TEST_F(ZqPlayerPrefsTest, ACachedKeyIgnoresDirectStoreChangesUntilRelaunch) {
  Store().SetInt("Stars", 4);
  Store().SetString("Motto", "old");
  EXPECT_EQ(ZqPlayerPrefs::GetInt("Stars", 0), 4);
  EXPECT_EQ(ZqPlayerPrefs::GetStr("Motto", ""), "old");
  Store().SetInt("Stars", 9);
  Store().SetString("Motto", "new");
  EXPECT_EQ(ZqPlayerPrefs::GetInt("Stars", 0), 4);
  EXPECT_EQ(ZqPlayerPrefs::GetStr("Motto", ""), "old");
  // Even a deleted key keeps its cached value. After the relaunch the key is absent, so the
  // caller's default of 0 comes back.
  Store().DeleteKey("Stars");
  EXPECT_EQ(ZqPlayerPrefs::GetInt("Stars", 0), 4);
  Relaunch();
  EXPECT_EQ(ZqPlayerPrefs::GetInt("Stars", 0), 0);
  EXPECT_EQ(ZqPlayerPrefs::GetStr("Motto", ""), "new");
}

TEST_F(ZqPlayerPrefsTest, EmptyingTheStoreDirectlyLeavesTheCaches) {
  // Game code empties the store only through paths that also clear the caches; this shows why they must.
  ZqPlayerPrefs::SetInt("Written", 2);
  EXPECT_EQ(ZqPlayerPrefs::GetInt("ReadOnly", 6), 6);
  Store().DeleteAll();
  // The 2 comes from the cache, though its key is gone from the store. The default 6 cached by a
  // mere read stays as well, while a key not read before takes the default given now.
  EXPECT_EQ(ZqPlayerPrefs::GetInt("Written", 0), 2);
  EXPECT_EQ(ZqPlayerPrefs::GetInt("ReadOnly", 0), 6);
  EXPECT_EQ(ZqPlayerPrefs::GetInt("Other", 8), 8);
  EXPECT_FALSE(Store().HasKey("Written"));
  // A stale cache does not hold back a later write, which puts the key into the store again.
  ZqPlayerPrefs::SetInt("Written", 3);
  EXPECT_EQ(Store().GetInt("Written", 0), 3);
}

TEST_F(ZqPlayerPrefsTest, IntAndStringCachesAreIndependent) {
  ZqPlayerPrefs::SetInt("Same", 1);
  // The integer cached under this key is invisible to the text read, which finds no text and gives
  // its default.
  EXPECT_EQ(ZqPlayerPrefs::GetStr("Same", "text default"), "text default");
  ZqPlayerPrefs::SetStr("Same", "words");
  // No relaunch comes in between, so this shows only that the cached integer outlives a text write
  // to the same key.
  EXPECT_EQ(ZqPlayerPrefs::GetInt("Same", 0), 1);
  EXPECT_EQ(ZqPlayerPrefs::GetStr("Same", ""), "words");
}

TEST_F(ZqPlayerPrefsTest, KeysAreCaseSensitive) {
  ZqPlayerPrefs::SetInt("gold", 1);
  ZqPlayerPrefs::SetInt("Gold", 2);
  EXPECT_EQ(ZqPlayerPrefs::GetInt("gold", 0), 1);
  EXPECT_EQ(ZqPlayerPrefs::GetInt("Gold", 0), 2);
  // Differs from both stored keys in case alone, so it counts as absent and gives the default.
  EXPECT_EQ(ZqPlayerPrefs::GetInt("GOLD", 0), 0);
  Relaunch();
  EXPECT_EQ(ZqPlayerPrefs::GetInt("gold", 0), 1);
  EXPECT_EQ(ZqPlayerPrefs::GetInt("Gold", 0), 2);
}

TEST_F(ZqPlayerPrefsTest, ClearCachesReadsTheStoreAgain) {
  EXPECT_EQ(ZqPlayerPrefs::GetInt("K", 1), 1);
  Store().SetInt("K", 5);
  // Without this call the default 1, cached by the first read, would hide the stored 5.
  ZqPlayerPrefs::ClearCaches();
  EXPECT_EQ(ZqPlayerPrefs::GetInt("K", 1), 5);
}

}  // namespace
