/*
 * Checks how the cloud copy of the progress is requested, written, fetched, merged after a
 * conflict and decoded. The tests run against the test account of the game services and observe
 * the outcome through its call list, its stored games, the component's flags and the log. Requests
 * and fetches are delayed, so a test has to let enough frames pass before it looks. The second
 * fixture builds blobs by hand, since the first byte decides which layout a blob is read with.
 */
#include "core/GameCenterRemoteSave.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/ProgressFixture.h"
#include "engine/device/GameServices.h"
#include "ui/UIController.h"

namespace {

using game::GameCenterRemoteSave;
using savetest::Bytes;

class CloudSaveTest : public savetest::ProgressFixture {
 protected:
  CloudSaveTest() {
    MakeManagers();
    MakeProgress();
  }

  // The setting is written before the component exists, because its start reads it during the one
  // frame run here.
  GameCenterRemoteSave* MakeCloud(bool activated) {
    game::ZqPlayerPrefs::SetInt("HasRemoteSaveActivated", activated ? 1 : 0);
    cloud = engine::Object::Create("Cloud")->AddComponent<GameCenterRemoteSave>();
    Frames(1);  // start
    return cloud;
  }
  // Signs in and lets the delayed fetch and its answers run.
  void SignIn() {
    cloud->AuthenticateUser();
    // The fetch begins some time after the login, so less waiting could end the step before the
    // answer is in.
    Seconds(2.5);
  }
  // Assumes 60 frames a second. The product is truncated and two frames are added, so Seconds(1.2)
  // runs 72 + 2 = 74 frames.
  void Seconds(double s) { Frames(static_cast<int>(s * 60) + 2); }
  int CallCount(const std::string& operation) const {
    const auto& calls = engine::GameServices::Calls();
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const auto& c) { return c.operation == operation; }));
  }
  // Looks at what the service holds, not at the component's flags, so it proves that the write
  // arrived.
  bool HasCopy() const {
    for (const auto& game : engine::GameServices::StoredGames())
      if (game.name == "Velmorand_Save") return true;
    return false;
  }

  GameCenterRemoteSave* cloud = nullptr;
};

TEST_F(CloudSaveTest, InactiveAccountDropsEveryRequest) {
  MakeCloud(true);
  EXPECT_TRUE(log().Contains("Game Center Remote Save : Unavailable for this platform"));
  EXPECT_FALSE(cloud->loginSuccessful);
  for (int i = 0; i < 10; ++i) cloud->Save();
  EXPECT_TRUE(cloud->saveAsked);
  Seconds(1.2);
  // The request is dropped when its delay ends, so the flag does not stay set although nothing was
  // written.
  EXPECT_FALSE(cloud->saveAsked);
  EXPECT_EQ(CallCount("Save"), 0);
  EXPECT_EQ(CallCount("Fetch"), 0);
}

TEST_F(CloudSaveTest, InactiveAccountNeverAnswersTheLogin) {
  MakeCloud(true);
  cloud->AuthenticateUser();
  Seconds(3);
  EXPECT_FALSE(cloud->loginSuccessful);
  EXPECT_EQ(CallCount("Fetch"), 0);
}

TEST_F(CloudSaveTest, SwitchStoresTheSetting) {
  MakeCloud(false);
  cloud->SwitchRemoteSave();
  EXPECT_TRUE(cloud->hasRemoteSaveActivated);
  // The default passed here and below is the opposite of the expected value, so a missing key
  // would fail the test.
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt("HasRemoteSaveActivated", 0), 1);
  cloud->SwitchRemoteSave();
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt("HasRemoteSaveActivated", 1), 0);
}

TEST_F(CloudSaveTest, FirstLoginWithNoCopyWritesOneAfterASecond) {
  engine::GameServices::SetTestAccount(true);
  MakeCloud(true);
  SignIn();
  EXPECT_TRUE(cloud->loginSuccessful);
  EXPECT_TRUE(cloud->saveFetched);
  EXPECT_TRUE(log().Contains("Game Center Remote Save : No save found"));
  Seconds(1.5);
  EXPECT_TRUE(log().Contains("Game Center Remote Save : Save succeed"));
  EXPECT_FALSE(cloud->saveAsked);
  ASSERT_TRUE(HasCopy());
  // Six version bytes, then the stream.
  ASSERT_GT(cloud->previousSave.size(), 6u);
  // Version 8.3.1 stands there twice: once in front of the whole blob and once at the head of the
  // save record inside it.
  EXPECT_EQ(Bytes(cloud->previousSave.begin(), cloud->previousSave.begin() + 6), (Bytes{8, 3, 1, 8, 3, 1}));
}

TEST_F(CloudSaveTest, TenRequestsWithinASecondMakeOneWrite) {
  engine::GameServices::SetTestAccount(true);
  MakeCloud(true);
  SignIn();
  Seconds(1.5);  // the first copy
  // The login already caused a write of its own, so later writes are counted from this number.
  const int writes = CallCount("Save");
  // Ten rounds of 5 frames take 50 frames, less than the 60 of the one-second delay, so all the
  // requests fall into one wait.
  for (int i = 0; i < 10; ++i) {
    cloud->Save();
    Frames(5);
  }
  Seconds(1.5);
  EXPECT_EQ(CallCount("Save"), writes + 1);
}

TEST_F(CloudSaveTest, SettingOffDropsTheRequest) {
  engine::GameServices::SetTestAccount(true);
  MakeCloud(false);
  SignIn();
  cloud->Save();
  Seconds(1.5);
  EXPECT_FALSE(cloud->saveAsked);
  EXPECT_EQ(CallCount("Save"), 0);
}

TEST_F(CloudSaveTest, FailedBlobDoesNotBlockLaterRequests) {
  engine::GameServices::SetTestAccount(true);
  MakeCloud(true);
  SignIn();
  Seconds(1.5);
  const int writes = CallCount("Save");
  // A version part is kept in one byte, and 300 does not fit, so building the blob fails. The
  // request must still be cleared, or the next one would never be written.
  game::SaveSystem::SetApplicationVersionForTests("8.300.0");
  cloud->Save();
  Seconds(1.5);
  EXPECT_FALSE(cloud->saveAsked);
  EXPECT_EQ(CallCount("Save"), writes);
  game::SaveSystem::SetApplicationVersionForTests("8.3.1");
  cloud->Save();
  Seconds(1.5);
  EXPECT_EQ(CallCount("Save"), writes + 1);
}

TEST_F(CloudSaveTest, CopyFromTheAccountIsLoadedAtLogin) {
  engine::GameServices::SetTestAccount(true);
  // Another device's copy holds more gold and a higher card.
  Bytes blob = {8, 3, 1};
  Bytes inner = saveSystem->SaveGame();
  // The record starts with three version bytes that are not part of the serialized stream, so they
  // are skipped.
  game::GameData data = game::GameData::Deserialize(Bytes(inner.begin() + 3, inner.end()));
  // The changes go into the decoded data and not into the wallet or the squad, so the 900 and
  // level 8 found later can only come from the loaded copy.
  data.softCurrency = 900;
  (*data.squaddieCardData)[2].level = 8;
  Bytes stream = data.Serialize();
  blob.insert(blob.end(), {8, 3, 1});
  blob.insert(blob.end(), stream.begin(), stream.end());
  engine::GameServices::WriteFromOtherDevice("Velmorand_Save", blob, "phone");

  MakeCloud(true);
  SignIn();
  Frames(5);
  EXPECT_TRUE(log().Contains("Game Center Remote Save : Loading save Velmorand_Save of date : "));
  EXPECT_EQ(wallet->totalCurrency, 900);
  EXPECT_EQ(squad->cards[2]->GetLevel(), 8);
  EXPECT_FALSE(cloud->loadingInProgress);
  EXPECT_EQ(cloud->previousSave, blob);
}

TEST_F(CloudSaveTest, ConflictIsResolvedByWritingTheLocalState) {
  engine::GameServices::SetTestAccount(true);
  MakeCloud(true);
  SignIn();
  Seconds(1.5);  // the first copy
  // A second write under the same name leaves two versions side by side, which is the conflict.
  engine::GameServices::WriteFromOtherDevice("Velmorand_Save", Bytes{7, 0, 0}, "tablet");
  Frames(5);
  EXPECT_TRUE(log().Contains("Game Center Remote Save : Conflicts detected during init of cloud save : "));
  EXPECT_TRUE(log().Contains("Game Center Remote Save : Handling Conflict for 2saves"));
  EXPECT_TRUE(log().Contains("Game Center Remote Save : No save = No conflict : True"));
  EXPECT_FALSE(cloud->hasConflict);
  const auto games = engine::GameServices::StoredGames();
  // Resolving it must leave a single stored game, not both versions.
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0].name, "Velmorand_Save");
  EXPECT_EQ(wallet->totalCurrency, 500);  // the other device's copy was not applied
}

TEST_F(CloudSaveTest, LoadingLockShowsAndTimesOut) {
  auto* ui = engine::Object::Create("UI")->AddComponent<game::UIController>();
  MakeCloud(true);
  cloud->SetLoadingScreen(true);
  EXPECT_TRUE(ui->loadingLockShown());
  EXPECT_TRUE(log().Contains("Game Center Cloud Save : Set loading screen at True"));
  // Nothing in the test takes the lock away, so it has to go by itself within this time.
  Seconds(10.5);
  EXPECT_FALSE(ui->loadingLockShown());
}

// Which layout a loaded blob is read with, by its first byte, and whether it applies.
class CloudBlobTest : public CloudSaveTest {
 protected:
  // Builds the old layout: three version bytes, gems and gold in four bytes each, a card count,
  // then a level byte and four experience bytes for each card. Two cards make 22 bytes. The drop
  // cuts bytes off the end while the count stays, so a drop of 3 leaves the second card with 2 of
  // its 5.
  Bytes Legacy(std::uint8_t major, int gems, int gold, std::vector<std::pair<std::uint8_t, int>> cards,
               std::size_t drop = 0) {
    Bytes b = {major, 4, 2};
    auto put = [&b](int v) {
      // The low byte comes first: 650 is written as 138, 2, 0, 0. The shift works on an unsigned
      // value.
      for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(static_cast<unsigned>(v) >> (8 * i)));
    };
    put(gems);
    put(gold);
    b.push_back(static_cast<std::uint8_t>(cards.size()));
    for (auto [level, exp] : cards) {
      b.push_back(level);
      put(exp);
    }
    b.resize(b.size() - drop);
    return b;
  }
  Bytes Current(std::uint8_t major) {
    Bytes inner = saveSystem->SaveGame();
    game::GameData data = game::GameData::Deserialize(Bytes(inner.begin() + 3, inner.end()));
    // 321 differs from the 500 in the wallet, so the gold shows whether the blob was applied.
    data.softCurrency = 321;
    Bytes stream = data.Serialize();
    Bytes blob = {major, 0, 0, major, 0, 0};
    blob.insert(blob.end(), stream.begin(), stream.end());
    return blob;
  }
};

// A first byte of 8 or more selects the record layout and a lower one the old layout. A blob that
// fails must change nothing: the short card list carries a gold of 2 ahead of its cards, yet the
// wallet keeps its 500.
TEST_F(CloudBlobTest, VersionByteTable) {
  MakeCloud(true);
  struct Case {
    const char* name;
    // A function and not the bytes, so that each blob is built inside the loop after the wallet
    // has been reset.
    std::function<Bytes()> blob;
    bool applies;
    int gold;
  };
  const Case cases[] = {
      {"major 8 record", [&] { return Current(8); }, true, 321},
      {"major 255 record", [&] { return Current(255); }, true, 321},
      {"major 7 old layout",
       [&] {
         return Legacy(7, 40, 650, {{3, 5}});
       },
       true, 650},
      {"major 0 old layout, no cards", [&] { return Legacy(0, 12, 70, {}); }, true, 70},
      {"major 7 record read as old layout", [&] { return Current(7); }, false, 500},
      {"old layout, short card list",
       [&] {
         return Legacy(7, 1, 2, {{3, 5}, {1, 1}}, 3);
       },
       false, 500},
      {"old layout, more cards than the squad",
       [&] {
         return Legacy(7, 1, 2, {{1, 1}, {1, 1}, {1, 1}, {1, 1}});
       },
       false, 500},
      {"empty", [] { return Bytes{}; }, false, 500},
      {"major 8, damaged record", [] { return Bytes{8, 0, 0, 8, 0, 0, 1, 2, 3}; }, false, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Brings the gold back to 500 by adding the difference, for example 179 after 321 or -150
    // after 650.
    wallet->AddCurrency(500 - wallet->totalCurrency, 0, game::CurrencyType::Soft, false, nullptr, false);
    // An error line from an earlier case would otherwise be taken for this one's.
    log().Clear();
    Bytes blob = c.blob();
    cloud->LoadSave(blob);
    EXPECT_EQ(log().Contains(engine::LogLevel::Error, "Game Center Load error : "), !c.applies);
    EXPECT_EQ(wallet->totalCurrency, c.gold);
    // The blob is remembered even when it could not be applied.
    EXPECT_EQ(cloud->previousSave, blob);
  }
}

TEST_F(CloudBlobTest, OldLayoutSetsCardsByPosition) {
  MakeCloud(true);
  // Two cards for a squad of three are accepted, while more cards than the squad holds are an
  // error. The gems replace the 40 in the wallet and are not added to it.
  cloud->LoadSave(Legacy(3, 7, 8, {{9, 4}, {2, 0}}));
  EXPECT_EQ(wallet->totalHardCurrency, 7);
  EXPECT_EQ(squad->cards[0]->GetLevel(), 9);
  EXPECT_EQ(squad->cards[0]->GetEXP(), 4);
  EXPECT_EQ(squad->cards[1]->GetLevel(), 2);
  EXPECT_TRUE(log().Contains("Game Center Remote Save : For card at index 1 level is 2 with experience 0"));
}

}  // namespace
