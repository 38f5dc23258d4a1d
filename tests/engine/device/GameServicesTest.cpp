/*
 * Drives the saved-game requests of GameServices through their callbacks, which run on a later
 * Device::Poll and not inside the request. The tests start from an inactive account that answers
 * nothing to the storage requests; SetTestAccount switches on an account that does store games.
 * The fixture's Fetch, Load and Save each join a request with one Poll, so a test can use the
 * answer as a return value. Account, stored games and call records are static, and Device::Reset
 * clears them between tests.
 */
#include "engine/device/GameServices.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/device/Device.h"
#include "engine/log/Log.h"

namespace {

using engine::Device;
using engine::GameServices;
using engine::SavedGame;
using engine::SavedGameBytes;

constexpr const char* kName = "Velmorand_Save";

class GameServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { Device::Reset(); }
  void TearDown() override { Device::Reset(); }

  // Makes the asynchronous fetch look synchronous. The answered flag separates a request that got
  // an empty answer from one that got none, since both leave result without a value.
  static std::optional<std::vector<SavedGame>> Fetch() {
    std::optional<std::vector<SavedGame>> result;
    bool answered = false;
    GameServices::FetchSavedGames([&](std::optional<std::vector<SavedGame>> games) {
      result = std::move(games);
      answered = true;
    });
    // Polling at the current time delivers what is already due without moving the clock for the
    // rest of the test.
    Device::Poll(Device::Now());
    EXPECT_TRUE(answered);
    return result;
  }

  // The callback writes to a local of this function, so the answer has to arrive within the Poll
  // below and not after the return. An empty result means either that the answer was empty or that
  // none came.
  static std::optional<SavedGameBytes> Load(const SavedGame& game) {
    std::optional<SavedGameBytes> result;
    GameServices::LoadGame(game, [&](std::optional<SavedGameBytes> data) { result = std::move(data); });
    Device::Poll(Device::Now());
    return result;
  }

  // Returns the handle of the written copy, which later Load and Delete calls need. It is empty
  // when the save was refused or not answered, and the same lifetime rule as in Load holds for the
  // callback.
  static std::optional<SavedGame> Save(SavedGameBytes data, const char* name = kName) {
    std::optional<SavedGame> result;
    GameServices::SaveGame(std::move(data), name,
                           [&](std::optional<SavedGame> game) { result = std::move(game); });
    Device::Poll(Device::Now());
    return result;
  }
};

TEST_F(GameServicesTest, InactiveAccountRecordsRequestsAndNeverAnswers) {
  int answers = 0;
  GameServices::Init([&](auto) { ++answers; }, [&](auto) { ++answers; });
  GameServices::FetchSavedGames([&](auto) { ++answers; });
  GameServices::SaveGame({1, 2, 3}, kName, [&](auto) { ++answers; });
  GameServices::LoadGame(SavedGame{kName, "", 0, 1}, [&](auto) { ++answers; });
  GameServices::DeleteGame(SavedGame{kName, "", 0, 1}, [&](bool) { ++answers; });
  // Several polls at rising times, so that an answer queued with a delay would also have its
  // chance to run.
  for (int i = 1; i <= 5; ++i) Device::Poll(i);

  EXPECT_EQ(answers, 0);
  EXPECT_FALSE(GameServices::HasAccount());
  EXPECT_TRUE(GameServices::StoredGames().empty());
  // Init counts as a request too: Init, Fetch, Save, Load and Delete make five, which puts Save at
  // index 2 with its 3 bytes.
  ASSERT_EQ(GameServices::Calls().size(), 5u);
  for (const auto& call : GameServices::Calls()) EXPECT_FALSE(call.answered) << call.operation;
  EXPECT_EQ(GameServices::Calls()[2].operation, "Save");
  EXPECT_EQ(GameServices::Calls()[2].bytes, 3u);
}

TEST_F(GameServicesTest, SignInFailsWithoutAnAccountAndSucceedsWithTheTestAccount) {
  // Three states are needed here: no answer yet, answered false and answered true.
  std::optional<bool> signedIn;
  GameServices::Authenticate([&](bool ok) { signedIn = ok; });
  EXPECT_FALSE(signedIn.has_value()) << "answered on a later Poll";
  Device::Poll(0.1);
  EXPECT_EQ(signedIn, false);

  // False means the account exists but is signed out. Storage requests are then answered empty,
  // while Authenticate, which failed without an account, now succeeds.
  GameServices::SetTestAccount(false);
  EXPECT_FALSE(Save({1}).has_value()) << "signed out: the request is answered empty";
  signedIn.reset();
  GameServices::Authenticate([&](bool ok) { signedIn = ok; });
  EXPECT_FALSE(GameServices::IsSignedIn());
  Device::Poll(0.2);
  EXPECT_EQ(signedIn, true);
  EXPECT_TRUE(GameServices::IsSignedIn());
}

TEST_F(GameServicesTest, SavedGameRoundTripWithTheTestAccount) {
  GameServices::SetTestAccount(true);
  // A zero byte and 0xff in the middle would expose a copy that stops at the first zero or passes
  // through text.
  const SavedGameBytes blob = {8, 1, 0, 8, 1, 0, 0x00, 0xff, 0x10};

  bool answeredInside = false;
  GameServices::SaveGame(blob, kName, [&](auto) { answeredInside = true; });
  EXPECT_FALSE(answeredInside) << "never inside the request";
  Device::Poll(0.1);
  EXPECT_TRUE(answeredInside);

  auto games = Fetch();
  ASSERT_TRUE(games.has_value());
  ASSERT_EQ(games->size(), 1u);
  EXPECT_EQ((*games)[0].name, kName);
  EXPECT_EQ(Load((*games)[0]), blob);

  // Writing again replaces the copy instead of adding one.
  const SavedGameBytes newer = {8, 1, 1};
  auto written = Save(newer);
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(Fetch()->size(), 1u);
  EXPECT_EQ(Load(*written), newer);
  // Old and new handle carry the same name, so a handle has to identify one written copy and not
  // merely the name.
  EXPECT_FALSE(Load((*games)[0]).has_value()) << "the replaced copy is gone";

  std::optional<bool> deleted;
  GameServices::DeleteGame(*written, [&](bool ok) { deleted = ok; });
  Device::Poll(0.2);
  EXPECT_EQ(deleted, true);
  EXPECT_TRUE(Fetch()->empty());
  // Deleting a copy that is gone is still answered, with false, so a caller is not left waiting.
  GameServices::DeleteGame(*written, [&](bool ok) { deleted = ok; });
  Device::Poll(0.3);
  EXPECT_EQ(deleted, false);
}

TEST_F(GameServicesTest, BadNamesAndOversizedDataAreRefused) {
  GameServices::SetTestAccount(true);
  engine::LogCapture log;
  EXPECT_FALSE(Save({1}, "").has_value());
  EXPECT_FALSE(Save({1}, "bad\nname").has_value());
  // One byte over the limit, the smallest size that is refused.
  EXPECT_FALSE(Save(SavedGameBytes(GameServices::kMaxSavedGameBytes + 1, 0)).has_value());
  EXPECT_TRUE(GameServices::StoredGames().empty());
  // One log entry per refusal: the empty name, the name with a line break and the oversized data.
  EXPECT_EQ(log.Count("Saved game refused"), 3);
}

TEST_F(GameServicesTest, ConflictFromAnotherDeviceIsReportedAndResolved) {
  GameServices::SetTestAccount(true);
  std::optional<std::vector<SavedGame>> conflict;
  std::optional<SavedGame> changed;
  // The first callback receives the list of conflicting copies, the second a single game that was
  // changed elsewhere.
  GameServices::Init([&](auto games) { conflict = std::move(games); },
                     [&](auto game) { changed = std::move(game); });

  // No copy yet: another device's write is a change, not a conflict.
  GameServices::WriteFromOtherDevice(kName, {1}, "Tablet");
  Device::Poll(0.1);
  ASSERT_TRUE(changed.has_value());
  EXPECT_EQ(changed->deviceName, "Tablet");
  EXPECT_FALSE(conflict.has_value());

  // A copy now exists under this name, so the second write is kept beside it and the pair is
  // reported as a conflict.
  GameServices::WriteFromOtherDevice(kName, {2}, "Phone");
  Device::Poll(0.2);
  ASSERT_TRUE(conflict.has_value() && conflict->size() == 2u);

  // Both copies are listed under the one name and each loads its own bytes.
  auto games = Fetch();
  ASSERT_EQ(games->size(), 2u);
  EXPECT_EQ(Load((*games)[0]), SavedGameBytes{1});
  EXPECT_EQ(Load((*games)[1]), SavedGameBytes{2});

  std::optional<bool> resolved;
  // Passes the list as the conflict callback delivered it. Both listed copies give way to the one
  // new copy {3}.
  GameServices::ResolveConflicts({3}, *conflict, [&](bool ok) { resolved = ok; });
  Device::Poll(0.3);
  EXPECT_EQ(resolved, true);
  games = Fetch();
  ASSERT_EQ(games->size(), 1u);
  EXPECT_EQ(Load((*games)[0]), SavedGameBytes{3});

  // A second resolution with the same, now stale, list changes nothing.
  GameServices::ResolveConflicts({4}, *conflict, [&](bool ok) { resolved = ok; });
  Device::Poll(0.4);
  EXPECT_EQ(resolved, false);
  EXPECT_EQ(Load((*Fetch())[0]), SavedGameBytes{3});
}

TEST_F(GameServicesTest, DeleteThenWriteClearsAConflict) {
  GameServices::SetTestAccount(true);
  Save({1});
  GameServices::WriteFromOtherDevice(kName, {2}, "Phone");
  auto games = Fetch();
  ASSERT_EQ(games->size(), 2u);

  std::optional<bool> deleted;
  GameServices::DeleteGame((*games)[0], [&](bool ok) { deleted = ok; });
  Device::Poll(1.0);
  EXPECT_EQ(deleted, true);
  // Whatever the delete left under the name, this write has to end as the one copy there, holding
  // {9}.
  Save({9});
  games = Fetch();
  ASSERT_EQ(games->size(), 1u);
  EXPECT_EQ(Load((*games)[0]), SavedGameBytes{9});
}

TEST_F(GameServicesTest, ResetReturnsToTheInactiveAccount) {
  GameServices::SetTestAccount(true);
  Save({1});
  bool answered = false;
  GameServices::FetchSavedGames([&](auto) { answered = true; });
  // The fetch is already queued at this point. Its answer must be dropped, or the Poll at 1.0
  // would deliver it after the account is gone.
  Device::Reset();
  Device::Poll(1.0);
  EXPECT_FALSE(answered);
  EXPECT_FALSE(GameServices::HasAccount());
  EXPECT_TRUE(GameServices::StoredGames().empty());
}

}  // namespace
