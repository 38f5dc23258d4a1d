/*
 * Checks that player progress survives the trip from the managers into a binary record, to a file
 * or blob, and back. The record's own stream is tested first, without managers; the later tests
 * use a fixture that creates them and compares a text form of the whole progress. A file holds the
 * bare stream, while the blob that SaveGame returns and LoadGame takes has three version bytes in
 * front, so tests strip or add those when moving between the two. Damaged input must be refused
 * before anything is applied.
 */
#include "core/SaveSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/ProgressFixture.h"
#include "engine/kernel/Files.h"

namespace {

using game::GameData;
using game::SaveSystem;
using savetest::Bytes;
namespace nrbf = engine::nrbf;

class SaveSystemTest : public savetest::ProgressFixture {
 protected:
  // Managers exist in every test of this fixture, but progress is filled in only where a test
  // calls MakeProgress.
  SaveSystemTest() { MakeManagers(); }

  Bytes FileBytes() const {
    auto text = engine::Files::ReadAll(saveSystem->filePath);
    // A missing file reads as no bytes, the same as an empty one.
    return text ? Bytes(text->begin(), text->end()) : Bytes{};
  }
  void WriteFile(const Bytes& bytes) {
    ASSERT_TRUE(engine::Files::WriteAll(
        saveSystem->filePath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
  }
};

// The values are picked so that a lost or swapped field shows: a negative amount, unequal numbers,
// and two steps with opposite flags.
GameData FullRecord() {
  GameData data;
  data.version = "8.3.1";
  data.hardCurrency = 77;
  data.softCurrency = -3;
  data.squaddieCardData = {{{5, 9, "Rifle"}, {0, 1, "Commando"}}};
  data.costumeData = {{{22, true}, {1, false}}};
  data.perksData = {{{0, 4}, {5, 1}}};
  game::BattlePassSave pass;
  pass.progress = 12;
  pass.previousProgress = 8;
  pass.level = 6;
  pass.isPremium = true;
  // The half is exact in a double, but would be lost in a float or an integer.
  pass.previousDateInMilliseconds = 1.7e12 + 0.5;
  pass.battlePassStepSaves = {{{true}, {false}}, {{false}, {true}}};
  data.battlePassSave = pass;
  return data;
}

TEST(GameDataStream, FullAndSparseRecordsRoundTrip) {
  GameData full = FullRecord();
  EXPECT_EQ(GameData::Deserialize(full.Serialize()), full);

  GameData sparse;  // null arrays and no season pass, as a record built without its managers
  sparse.version = "1.0";
  GameData back = GameData::Deserialize(sparse.Serialize());
  EXPECT_EQ(back, sparse);
  // Absent must stay distinct from empty: a null array may not come back as an array without
  // entries.
  EXPECT_FALSE(back.perksData.has_value());
  EXPECT_FALSE(back.battlePassSave.has_value());
}

TEST(GameDataStream, RecordsTheStoredClassNames) {
  Bytes bytes = FullRecord().Serialize();
  std::string text(bytes.begin(), bytes.end());
  // These names are part of the saved bytes, so renaming a C++ type must not change them, or
  // existing files would no longer match.
  for (const char* name :
       {"GameData+SquaddieCardData", "GameData+CostumeData", "GameData+PerksData",
        "BattlePassSave+BattlePassStepSave", "BattlePassSave+BattlePassItemSave",
        "Velmorand, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
        "System.Collections.Generic.List`1[[BattlePassSave+BattlePassStepSave, Velmorand, Version=0.0.0.0, "
        "Culture=neutral, PublicKeyToken=null]]"}) {
    EXPECT_NE(text.find(name), std::string::npos) << name;
  }
}

// `bytes` with every length-prefixed occurrence of `from` replaced by `to`.
Bytes Relabelled(const Bytes& bytes, const std::string& from, const std::string& to) {
  // Writes the length seven bits at a time, lowest first, with the top bit set while more bytes
  // follow: 200 becomes C8 01. The prefix has to be rebuilt because the new text may have another
  // length. Leaving the loop from inside gives even an empty text its one length byte.
  auto prefixed = [](const std::string& text) {
    Bytes out;
    for (auto n = static_cast<std::uint32_t>(text.size());; n >>= 7) {
      out.push_back(static_cast<std::uint8_t>((n & 0x7F) | (n >= 0x80 ? 0x80 : 0)));
      if (n < 0x80) break;
    }
    out.insert(out.end(), text.begin(), text.end());
    return out;
  };
  const Bytes needle = prefixed(from);
  const Bytes replacement = prefixed(to);
  Bytes out;
  for (std::size_t i = 0; i < bytes.size();) {
    // The second range is cut off at the end of the input. Near the end the two lengths then
    // differ and the comparison fails without reading too far.
    if (std::equal(needle.begin(), needle.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i),
                   bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), i + needle.size())))) {
      out.insert(out.end(), replacement.begin(), replacement.end());
      i += needle.size();
    } else {
      out.push_back(bytes[i++]);
    }
  }
  return out;
}

TEST(GameDataStream, LibrariesMatchBySimpleName) {
  // Earlier builds recorded the library by its simple name alone; records of another library are refused
  // however they are spelled.
  const GameData full = FullRecord();
  const Bytes bytes = full.Serialize();
  const std::string display = GameData::kLibrary;
  const std::string list = "System.Collections.Generic.List`1[[BattlePassSave+BattlePassStepSave, ";
  auto relabel = [&](const std::string& library) {
    // The library name also occurs inside the list's type name. That is one longer string with its
    // own length, which the first replacement does not match, so it needs a second pass.
    return Relabelled(Relabelled(bytes, display, library), list + display + "]]", list + library + "]]");
  };
  // Guards the checks below: if nothing had been replaced, they would pass on unchanged bytes.
  ASSERT_NE(relabel("Velmorand"), bytes);
  EXPECT_EQ(GameData::Deserialize(relabel("Velmorand")), full);
  EXPECT_EQ(
      GameData::Deserialize(relabel("Velmorand, Version=8.0.0.0, Culture=neutral, PublicKeyToken=null")),
      full);
  // The first name merely starts with the right text, so matching by prefix would wrongly accept
  // it.
  for (const char* other :
       {"Velmorand.Tools", "Other, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"}) {
    SCOPED_TRACE(other);
    EXPECT_THROW(GameData::Deserialize(relabel(other)), nrbf::FormatError);
  }
}

// The result always has three bytes. A missing or unreadable part becomes 0, a fourth part is
// ignored, and spaces and a plus sign are allowed. A number that does not fit a byte, such as 300
// or -1, throws instead of being cut down.
TEST(SaveSystemVersion, VersionTextToBytes) {
  struct Case {
    const char* text;
    Bytes bytes;
  };
  for (const Case& c :
       {Case{"1.2", {1, 2, 0}}, Case{"1.x.3", {1, 0, 3}}, Case{"8.3.1.99", {8, 3, 1}},
        Case{" 9 .+4.  7", {9, 4, 7}}, Case{"", {0, 0, 0}}, Case{"255.0.255", {255, 0, 255}}}) {
    EXPECT_EQ(SaveSystem::VersionToBytes(c.text), c.bytes) << c.text;
  }
  for (const char* text : {"2.300.1", "-1.0.0", "256"})
    EXPECT_THROW(SaveSystem::VersionToBytes(text), std::overflow_error) << text;
}

TEST_F(SaveSystemTest, SaveWritesTheStreamAndReturnsItBehindTheVersion) {
  MakeProgress();
  Bytes blob = saveSystem->SaveGame();
  // Stops here on a short blob, since the lines below step three bytes into it.
  ASSERT_GT(blob.size(), 3u);
  EXPECT_EQ(Bytes(blob.begin(), blob.begin() + 3), (Bytes{8, 3, 1}));
  EXPECT_EQ(Bytes(blob.begin() + 3, blob.end()), FileBytes());
  // A finished save leaves no temporary file beside the real one.
  EXPECT_FALSE(engine::Files::Exists(saveSystem->filePath.string() + ".tmp"));

  GameData stored = GameData::Deserialize(FileBytes());
  EXPECT_EQ(stored.softCurrency, 500);
  EXPECT_EQ(stored.hardCurrency, 40);
  ASSERT_TRUE(stored.squaddieCardData);
  // Each entry is level, experience and kind, so the first one is the Rifle at level 4 with
  // experience 7, as the log line also says.
  EXPECT_EQ(*stored.squaddieCardData,
            (std::vector<GameData::SquaddieCardData>{{4, 7, "Rifle"}, {2, 1, "Sniper"}, {0, 1, "Shotgun"}}));
  EXPECT_EQ(*stored.perksData, (std::vector<GameData::PerksData>{{0, 0}, {2, 3}, {4, 0}}));
  EXPECT_EQ(*stored.costumeData, (std::vector<GameData::CostumeData>{{0, true}, {1, true}, {22, false}}));
  ASSERT_TRUE(stored.battlePassSave);
  EXPECT_EQ(stored.battlePassSave->level, 3);
  EXPECT_EQ(stored.battlePassSave->battlePassStepSaves.size(), 4u);
  EXPECT_TRUE(log().Contains("SAVING"));
  EXPECT_TRUE(log().Contains("Game Center Remote Save : For card Rifle level is 4 with experience 7"));
}

TEST_F(SaveSystemTest, FileRoundTripRestoresTheWholeProgress) {
  MakeProgress();
  saveSystem->SaveGame();
  const std::string saved = Progress();

  // The player then changes everything the record covers.
  wallet->AddCurrency(1000, 0, game::CurrencyType::Soft, false, nullptr, false);
  wallet->RemoveCurrency(30, game::CurrencyType::Hard, false);
  hero->listPerks[1]->SetLvlPerks(9);
  hero->listSkins[1]->SetOwnedFromSave(false);
  hero->listSkins[2]->SetOwnedFromSave(true);
  squad->cards[0]->SetLevel(1);
  squad->cards[2]->SetExp(44);
  pass->level = 9;
  pass->isPremium = false;
  pass->battlePass->steps[0].freeItem.isCollected = false;
  pass->battlePass->steps[3].freeItem.isCollected = true;
  // Makes sure the changes are visible in the progress text; otherwise the comparison after
  // loading would prove nothing.
  ASSERT_NE(Progress(), saved);

  ASSERT_TRUE(saveSystem->LoadFromFile());
  EXPECT_EQ(Progress(), saved);
  EXPECT_TRUE(log().Contains("LOADING"));
  // One refresh for the whole load, however many steps were changed.
  EXPECT_EQ(pass->displayerRefreshes(), 1);
  EXPECT_EQ(game::ShopManager_Game::outfitRebuilds(), 3);  // once per costume entry
}

TEST_F(SaveSystemTest, LoadingItsOwnBlobChangesNothing) {
  MakeProgress();
  const std::string before = Progress();
  saveSystem->Test();
  EXPECT_EQ(Progress(), before);
}

TEST_F(SaveSystemTest, UnknownIdsAndExtraStepsAreSkipped) {
  GameData data = FullRecord();
  data.softCurrency = 10;
  data.hardCurrency = 40;
  data.perksData = {{{2, 6}, {99, 1}}};
  data.costumeData = {{{77, true}, {22, true}}};
  // Cards are matched by kind name, including its case. "RIFLE" therefore finds no card and the
  // first one stays at level 0, while the Sniper entry after it is still applied.
  data.squaddieCardData = {{{3, 2, "RIFLE"}, {6, 5, "Sniper"}}};  // titles are not kind names
  // Nine entries are more than the pass has steps. The surplus must be dropped and not written
  // past the end.
  data.battlePassSave->battlePassStepSaves.assign(9, {{true}, {true}});
  Bytes blob = data.Serialize();
  // LoadGame expects the version in front of the stream, which Serialize does not add.
  blob.insert(blob.begin(), {8, 3, 1});

  saveSystem->LoadGame(blob);
  EXPECT_EQ(wallet->totalCurrency, 10);
  EXPECT_EQ(hero->listPerks[1]->lvlPerks, 6);
  EXPECT_TRUE(hero->listSkins[2]->ownIt);
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt("22_OwnIt", 0), 1);  // kept for the next launch
  EXPECT_EQ(squad->cards[0]->GetLevel(), 0);
  EXPECT_EQ(squad->cards[1]->GetLevel(), 6);
  for (const auto& step : pass->battlePass->steps)
    EXPECT_TRUE(step.freeItem.isCollected && step.premiumItem.isCollected);
  EXPECT_TRUE(log().Contains("matches no perk"));
  EXPECT_TRUE(log().Contains("matches no skin"));
}

TEST_F(SaveSystemTest, SaveWithoutSeasonPassLeavesThePassOut) {
  engine::DestroyImmediate(&pass->object());
  Bytes blob = saveSystem->SaveGame();
  EXPECT_FALSE(GameData::Deserialize(Bytes(blob.begin() + 3, blob.end())).battlePassSave.has_value());
}

TEST_F(SaveSystemTest, VersionOverflowFailsAfterTheFileWasWritten) {
  SaveSystem::SetApplicationVersionForTests("2.300.1");
  // The file is written before the version text is converted, so an exception from SaveGame does
  // not mean that the previous file is still in place.
  EXPECT_THROW(saveSystem->SaveGame(), std::overflow_error);
  EXPECT_TRUE(engine::Files::Exists(saveSystem->filePath));
}

// Patches the length of the first single-dimension array of `count` entries to a huge value.
Bytes WithHugeArrayCount(Bytes bytes, std::uint8_t count) {
  const Bytes shape = {0x00, 0x01, 0x00, 0x00, 0x00, count, 0x00, 0x00, 0x00};
  // Starts at 5 because each candidate is also checked five bytes back. The copy is patched, so
  // the caller's bytes stay whole.
  for (std::size_t i = 5; i + shape.size() <= bytes.size(); ++i) {
    if (bytes[i - 5] == 0x07 &&
        std::equal(shape.begin(), shape.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i))) {
      // Overwrites the four count bytes, lowest first, with 2147483647. The few real entries still
      // follow, so a reader has to check the count against the data that is left.
      bytes[i + 5] = 0xFF, bytes[i + 6] = 0xFF, bytes[i + 7] = 0xFF, bytes[i + 8] = 0x7F;
      return bytes;
    }
  }
  ADD_FAILURE() << "no array of " << int(count) << " entries";
  return bytes;
}

Bytes StreamOf(const std::function<void(nrbf::Graph&, nrbf::ClassObject&)>& build,
               const char* rootName = "GameData") {
  // Builds a stream by hand, so that a test can write records the normal serializer would not
  // produce.
  nrbf::Graph g;
  nrbf::ClassObject& root = g.NewClass(rootName, GameData::kLibrary);
  build(g, root);
  g.SetRoot(nrbf::Value(root));
  return nrbf::Writer::Write(g);
}

void StandardMembers(nrbf::Graph& g, nrbf::ClassObject& root, bool hardAsInt64) {
  root.Add("version", nrbf::TypeInfo::String(), g.String("8.0.0"));
  // The one member that can be given the wrong width. With false the members are as expected, so
  // the wrong top class case fails on its class name alone.
  root.Add("hardCurrency", hardAsInt64 ? nrbf::Value::Int64(9) : nrbf::Value::Int32(9));
  root.Add("softCurrency", nrbf::Value::Int32(9));
  for (const char* member : {"squaddieCardData", "costumeData", "perksData"})
    root.Add(member, nrbf::TypeInfo::Class(std::string("GameData+") + "X[]", GameData::kLibrary),
             nrbf::Value::Null());
}

TEST_F(SaveSystemTest, DamagedFilesAreRefusedAndChangeNothing) {
  MakeProgress();
  const Bytes blob = saveSystem->SaveGame();
  // The file format has no version in front, so the three bytes are removed before the stream is
  // damaged.
  const Bytes good(blob.begin() + 3, blob.end());
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"truncated", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
      {"last byte missing", Bytes(good.begin(), good.end() - 1)},
      {"not a stream", Bytes(64, 0xAB)},
      {"wrong top class",
       StreamOf([](nrbf::Graph& g, nrbf::ClassObject& r) { StandardMembers(g, r, false); }, "SaveRecord")},
      {"wrong member type",
       StreamOf([](nrbf::Graph& g, nrbf::ClassObject& r) { StandardMembers(g, r, true); })},
      {"missing members", StreamOf([](nrbf::Graph& g, nrbf::ClassObject& r) {
         r.Add("version", nrbf::TypeInfo::String(), g.String("8"));
       })},
      {"huge count", WithHugeArrayCount(good, 3)},
  };
  const std::string before = Progress();
  std::size_t damagedFiles = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log().Clear();
    WriteFile(c.bytes);
    EXPECT_FALSE(saveSystem->LoadFromFile());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "is damaged"));
    EXPECT_EQ(Progress(), before);
    // Each damaged file is kept under a name of its own, all within the same second.
    const auto kept = testing_support::KeptAside(saveSystem->filePath);
    // Goes up by one per case: each refused file must be kept beside the earlier ones, not over
    // them.
    ASSERT_EQ(kept.size(), ++damagedFiles);
    const std::string bytes(c.bytes.begin(), c.bytes.end());
    EXPECT_TRUE(std::any_of(kept.begin(), kept.end(),
                            [&](const auto& f) { return engine::Files::ReadAll(f) == bytes; }));

    Bytes damaged = c.bytes;
    damaged.insert(damaged.begin(), {8, 0, 0});
    // The same bytes given as a blob throw, whereas LoadFromFile reports the damage by returning
    // false and logging it.
    EXPECT_THROW(saveSystem->LoadGame(damaged), game::SaveLoadError);
    EXPECT_EQ(Progress(), before);
  }
  // Two bytes are too short even for the version, so this has to be caught before the stream is
  // looked at.
  EXPECT_THROW(saveSystem->LoadGame(Bytes{8, 0}), game::SaveLoadError);
  EXPECT_EQ(Progress(), before);
}

TEST_F(SaveSystemTest, ATemporaryLeftByAKilledSaveIsRemovedAtStart) {
  saveSystem->SaveGame();
  // The path and contents are copied before the relaunch, so the checks afterwards do not depend
  // on the old component.
  const std::filesystem::path file = saveSystem->filePath;
  const auto saved = engine::Files::ReadAll(file);
  const std::filesystem::path temp = file.string() + ".tmp";
  ASSERT_TRUE(engine::Files::WriteAll(temp, "half a save"));
  Relaunch();
  engine::Object::Create("Save")->AddComponent<SaveSystem>();
  // The unfinished text is thrown away and not taken for a save; the complete file beside it stays
  // as it was.
  EXPECT_FALSE(engine::Files::Exists(temp));
  EXPECT_EQ(engine::Files::ReadAll(file), saved);
}

TEST_F(SaveSystemTest, MissingFileLoadsNothing) {
  EXPECT_FALSE(saveSystem->LoadFromFile());
  // The return value is the same as for a damaged file, so the absent error is what tells a first
  // start from a broken save.
  EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "damaged"));
}

TEST_F(SaveSystemTest, SecondSaveSystemDestroysItself) {
  auto* second = engine::Object::Create("Save2")->AddComponent<SaveSystem>();
  // The first component keeps the shared instance, and the later one is already marked for
  // destruction when AddComponent returns.
  EXPECT_EQ(SaveSystem::instance.get(), saveSystem);
  EXPECT_TRUE(second->isDestroying());
}

}  // namespace
