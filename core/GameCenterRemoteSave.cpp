/*
 * Keeps the game's progress in the account's saved games. AuthenticateUser signs in, registers the
 * conflict handlers and, after a delay, fetches the list; OnFetched then either loads the save
 * named saveName or, when there are no saves, asks for a first upload. Uploads go from Save
 * through a one-second delay to RealSave, WriteBlob and OnSaved, with saveAsked set all the way.
 * The flags for login, fetching and loading hold RealSave back until the cloud copy has been dealt
 * with.
 */
#include "core/GameCenterRemoteSave.h"

#include <charconv>
#include <cstring>
#include <stdexcept>

#include "core/SaveSystem.h"
#include "core/ZqPlayerPrefs.h"
#include "engine/device/GameServices.h"
#include "engine/log/Log.h"
#include "engine/kernel/World.h"
#include "squad/SquadManager.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(GameCenterRemoteSave, engine::Component, "GameCenterRemoteSave")

namespace {

const std::string kPrefix = "Game Center Remote Save : ";

// Answers reach the component through a weak handle: one that arrives after it was destroyed is dropped.
template <typename F>
auto Weak(GameCenterRemoteSave* self, F method) {
  return [ref = engine::Ref<GameCenterRemoteSave>(self), method](auto&&... args) {
    if (GameCenterRemoteSave* live = ref.get()) (live->*method)(std::forward<decltype(args)>(args)...);
  };
}

// Gives the shortest text that reads back as the same double, with "." as the decimal sign in
// every locale.
std::string NumberText(double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("NaN");
}

// Reads four bytes with the lowest first: 10 27 00 00 in hex is 10000. The caller must have
// checked that offset + 3 lies inside the data. Copying the bits keeps the sign, so four FF bytes
// give -1.
std::int32_t ReadInt32(std::span<const std::uint8_t> data, std::size_t offset) {
  std::uint32_t raw = static_cast<std::uint32_t>(data[offset]) |
                      (static_cast<std::uint32_t>(data[offset + 1]) << 8) |
                      (static_cast<std::uint32_t>(data[offset + 2]) << 16) |
                      (static_cast<std::uint32_t>(data[offset + 3]) << 24);
  std::int32_t value;
  std::memcpy(&value, &raw, sizeof value);
  return value;
}

// Clears saveAsked when a write is abandoned on any path, so that one failure never blocks later requests.
struct PendingGuard {
  bool& flag;
  bool keep = false;
  ~PendingGuard() {
    if (!keep) flag = false;
  }
};

}  // namespace

void GameCenterRemoteSave::OnCreate() {
  // The first live instance stays and a later one destroys its own object. An instance already
  // being destroyed does not count, so its successor can take over.
  if (GameCenterRemoteSave* live = Instance.get(); live && live != this && !live->isDestroying()) {
    engine::Destroy(&object());
    return;
  }
  Instance = this;
  // The choice is read back from the stored preferences; with nothing stored, the cloud save is
  // off.
  hasRemoteSaveActivated = ZqPlayerPrefs::GetInt(kActivatedKey, 0) == 1;
  engine::KeepAcrossLoads(&object());
}

void GameCenterRemoteSave::OnStart() {
  // Starting up asks for no sign-in. Until AuthenticateUser succeeds, both the fetch and RealSave
  // stop at this flag.
  loginSuccessful = false;
  engine::Log::Info(kPrefix + "Unavailable for this platform");
}

void GameCenterRemoteSave::OnDestroy() {
  // A duplicate removed in OnCreate passes through here too and must not clear the instance that
  // stays.
  if (Instance.get() == this) Instance = nullptr;
}

void GameCenterRemoteSave::SwitchRemoteSave() {
  hasRemoteSaveActivated = !hasRemoteSaveActivated;
  // Turning the option on starts no fetch by itself, and RealSave writes nothing until saveFetched
  // is set.
  ZqPlayerPrefs::SetInt(kActivatedKey, hasRemoteSaveActivated ? 1 : 0);
}

void GameCenterRemoteSave::AuthenticateUser() {
  SetLoadingScreen(true);
  engine::GameServices::Authenticate([ref = engine::Ref<GameCenterRemoteSave>(this)](bool signedIn) {
    GameCenterRemoteSave* self = ref.get();
    if (self == nullptr) return;
    if (!signedIn) {
      engine::Log::Info(kPrefix + "Login to Game Center Failed");
      self->SetLoadingScreen(false);
      return;
    }
    self->loginSuccessful = true;
    engine::Log::Info(kPrefix + "Login to Game Center Succeed");
    // Reset before GKInit because the conflict handler registered there sets it; done afterwards,
    // this could wipe out a conflict just reported.
    self->hasConflict = false;
    GKNativeExtensions::GKInit(Weak(self, &GameCenterRemoteSave::OnConflict),
                               Weak(self, &GameCenterRemoteSave::OnModified));
    // A conflict reported during these two seconds and not yet settled makes InvokeFetchSave skip
    // the fetch.
    self->Invoke("InvokeFetchSave", 2.0f, [self] { self->InvokeFetchSave(); });
  });
}

void GameCenterRemoteSave::OnConflict(std::optional<std::vector<SavedGameDataGameCenter>> games) {
  // A second GKInit, as after signing in again, also answers with no list, so this is a normal
  // outcome and not an error.
  if (!games) {
    engine::Log::Info(kPrefix + "No conflict detected");
    return;
  }
  std::string names = "[";
  for (std::size_t i = 0; i < games->size(); ++i) names += (i ? ", " : "") + (*games)[i].name;
  engine::Log::Info(kPrefix + "Conflicts detected during init of cloud save : " + names + "]");
  // Set before the handling, which clears it again and does so at once when the list is empty.
  hasConflict = true;
  HandleConflicts(*games);
}

void GameCenterRemoteSave::OnModified(std::optional<SavedGameDataGameCenter> /*game*/) {
  engine::Log::Info(kPrefix + "Conflicted Save changed");
  hasConflict = false;
}

void GameCenterRemoteSave::HandleConflicts(const std::vector<SavedGameDataGameCenter>& conflictedGames) {
  engine::Log::Info(kPrefix + "Handling Conflict for " + std::to_string(conflictedGames.size()) + "saves");
  auto finish = [](GameCenterRemoteSave& self) {
    self.SetLoadingScreen(false);
    self.saveFetchSucceed = true;
    self.hasConflict = false;
  };
  if (conflictedGames.empty()) {
    finish(*this);
    return;
  }
  // Deleting one copy removes every copy under the name; the local state is then written as the only one.
  GKNativeExtensions::GKDeleteGame(
      conflictedGames.front(), [ref = engine::Ref<GameCenterRemoteSave>(this), finish](bool noerror) {
        GameCenterRemoteSave* self = ref.get();
        if (self == nullptr) return;
        engine::Log::Info(kPrefix + "No save = No conflict : " + (noerror ? "True" : "False"));
        // Writes directly instead of through Save, because saveFetched may still be false here and
        // RealSave would then refuse. When the delete fails nothing is written, but the loading
        // screen is still released.
        if (noerror) self->WriteBlob();
        finish(*self);
      });
}

void GameCenterRemoteSave::InvokeFetchSave() {
  // saveFetched lets the fetch be requested only once; later calls just release the loading
  // screen.
  if (!hasRemoteSaveActivated || !loginSuccessful || saveFetched || hasConflict) {
    SetLoadingScreen(false);
    return;
  }
  // Set before the request, since the binding answers at once when a fetch is already running.
  // OnFetched clears the flag, and setting it afterwards would leave it on and block RealSave.
  fetchSaveInProgress = true;
  GKNativeExtensions::GKFetchSavedGames(Weak(this, &GameCenterRemoteSave::OnFetched));
  // Means that the fetch was requested, not that it was answered; fetchSaveInProgress covers the
  // time in between.
  saveFetched = true;
}

void GameCenterRemoteSave::OnFetched(std::optional<std::vector<SavedGameDataGameCenter>> saves) {
  engine::Log::Info(kPrefix + "Fetch save succeed");
  saveFetchSucceed = true;
  if (saves && saves->empty()) engine::Log::Info(kPrefix + "0 Saves found");
  if (!saves || saves->empty()) {
    engine::Log::Info(kPrefix + "No save found");
    SetLoadingScreen(false);
    // Save only schedules the write. That matters here because fetchSaveInProgress is still true
    // until the end of this method, and RealSave would refuse if it ran now.
    Save();
  } else {
    engine::Log::Info(kPrefix + std::to_string(saves->size()) + " Saves found");
    for (const auto& save : *saves) {
      engine::Log::Info(kPrefix + "Save with name " + save.name);
      if (save.name != saveName) continue;
      engine::Log::Info(kPrefix + "Loading save " + save.name +
                        " of date : " + NumberText(save.modificationDate));
      // Holds RealSave back until LoadSave has run, so that the local state does not overwrite the
      // cloud copy before it has been read.
      loadingInProgress = true;
      GKNativeExtensions::GKLoadGame(save, [ref = engine::Ref<GameCenterRemoteSave>(this)](
                                               std::optional<std::vector<std::uint8_t>> data) {
        if (GameCenterRemoteSave* self = ref.get())
          self->LoadSave(data ? *data : std::vector<std::uint8_t>{});
      });
    }
    SetLoadingScreen(false);
  }
  fetchSaveInProgress = false;
}

void GameCenterRemoteSave::Save() {
  // Requests made while one is pending are merged into it. The state is collected when RealSave
  // runs, so changes made during the one-second wait are included, while a request made during the
  // write itself is dropped.
  if (saveAsked) return;
  saveAsked = true;
  Invoke("RealSave", 1.0f, [this] { RealSave(); });
}

void GameCenterRemoteSave::RealSave() {
  if (!(hasRemoteSaveActivated && loginSuccessful && saveFetched && !fetchSaveInProgress &&
        !loadingInProgress)) {
    // Releases the request, so that a later Save can try again once the conditions hold. The
    // refused one is not repeated.
    saveAsked = false;
    return;
  }
  engine::Log::Info(kPrefix + "Saving process started");
  WriteBlob();
}

void GameCenterRemoteSave::WriteBlob() {
  PendingGuard guard{saveAsked};
  std::vector<std::uint8_t> blob;
  try {
    blob = BuildSave();
  } catch (const std::exception& e) {
    engine::Log::Error(kPrefix + "Save Failed: " + e.what());
    return;
  }
  // A copy has to be taken here, because the blob itself is moved into the request below.
  previousSave = blob;
  guard.keep = true;  // the answer of the write clears it
  GKNativeExtensions::GKSaveGame(std::move(blob), saveName, Weak(this, &GameCenterRemoteSave::OnSaved));
}

void GameCenterRemoteSave::OnSaved(std::optional<SavedGameDataGameCenter> written) {
  engine::Log::Info(kPrefix + (written ? "Save succeed" : "Save Failed"));
  SetLoadingScreen(false);
  // Cleared for a failed or refused write as well, which lets the next Save through.
  saveAsked = false;
}

std::vector<std::uint8_t> GameCenterRemoteSave::BuildSave() {
  SaveSystem* saveSystem = SaveSystem::instance.get();
  if (saveSystem == nullptr || saveSystem->isDestroying())
    throw std::runtime_error("no save system in the scene");
  // The version bytes go in front of the save data. LoadSave skips exactly three bytes, so this
  // prefix must stay three bytes long.
  std::vector<std::uint8_t> blob = SaveSystem::VersionToBytes();
  std::vector<std::uint8_t> inner = saveSystem->SaveGame();
  blob.insert(blob.end(), inner.begin(), inner.end());
  return blob;
}

void GameCenterRemoteSave::LoadSave(std::span<const std::uint8_t> data) {
  engine::Log::Info(kPrefix + "Loading data : ");
  try {
    if (data.empty()) throw std::runtime_error("the saved game holds no data");
    // The first byte is the leading version number and selects the format: 8 and above have their
    // three version bytes skipped and go to the save system, while 7 and below go to LoadLegacy.
    if (data[0] >= 8) {
      SaveSystem* saveSystem = SaveSystem::instance.get();
      if (saveSystem == nullptr) throw std::runtime_error("no save system in the scene");
      if (data.size() < 3) throw std::runtime_error("the saved game is too short");
      saveSystem->LoadGame(data.subspan(3));
    } else {
      LoadLegacy(data);
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Game Center Load error : ") + e.what());
  }
  // Reached after an error too, since the exceptions end in the handler above. Otherwise one
  // unreadable save would block RealSave for good.
  loadingInProgress = false;
  previousSave.assign(data.begin(), data.end());
  SetLoadingScreen(false);
}

void GameCenterRemoteSave::LoadLegacy(std::span<const std::uint8_t> data) {
  // Every length is checked before anything is applied, so a short or oversized blob changes nothing.
  if (data.size() < 12)
    throw std::runtime_error("the old-format save holds " + std::to_string(data.size()) +
                             " bytes, fewer than 12");
  // Old layout: bytes 0 to 2 hold the version, 3 to 6 the gems, 7 to 10 the gold and 11 the number
  // of cards, followed by five bytes per card, one for the level and four for the experience. Two
  // cards need 22 bytes, and the second one starts at byte 17.
  const std::size_t n = data[11];
  if (data.size() < 12 + 5 * n) {
    throw std::runtime_error("the old-format save announces " + std::to_string(n) + " cards but holds only " +
                             std::to_string(data.size()) + " bytes");
  }
  SquadManager* squad = SquadManager::Instance.get();
  // Without a squad this check is skipped; the currencies are still applied below and the cards
  // are left out.
  if (squad && n > squad->cards.size()) {
    throw std::runtime_error("the old-format save holds " + std::to_string(n) + " cards, the squad has " +
                             std::to_string(squad->cards.size()));
  }
  const int gems = ReadInt32(data, 3);
  const int gold = ReadInt32(data, 7);
  using engine::Log;
  Log::Info(kPrefix + "Application version of the save :" + std::to_string(data[0]) + "." +
            std::to_string(data[1]) + "." + std::to_string(data[2]));
  Log::Info(kPrefix + "Gems currency = " + std::to_string(gems));
  Log::Info(kPrefix + "Coin currency = " + std::to_string(gold));
  Log::Info(kPrefix + "Cards type in save = " + std::to_string(n));
  for (std::size_t i = 0; i < n; ++i) {
    Log::Info(kPrefix + "For card at index " + std::to_string(i) + " level is " +
              std::to_string(data[12 + 5 * i]) + " with experience " +
              std::to_string(ReadInt32(data, 13 + 5 * i)));
  }
  SaveSystem::ApplyCurrencyTotals(gems, gold);
  if (squad) {
    squad->UpdateCardsInfos();
    for (std::size_t i = 0; i < n; ++i) {
      // An empty slot is skipped, but its five bytes still count, so the cards after it keep their
      // own values.
      if (SquaddieCard* card = squad->cards[i].get()) {
        card->SetLevel(data[12 + 5 * i]);
        card->SetExp(ReadInt32(data, 13 + 5 * i));
      }
    }
    squad->UpdateCardsInfos();
  }
}

void GameCenterRemoteSave::SetLoadingScreen(bool state) {
  UIController* ui = UIController::Instance.get();
  if (ui == nullptr) return;
  engine::Log::Info(std::string("Game Center Cloud Save : Set loading screen at ") +
                    (state ? "True" : "False"));
  ui->SetLoadingLockScreenState(state);
  // Lifts the lock after ten seconds if no answer has done so. It does not cancel the request,
  // whose answer may still arrive later. The timed call passes false and so starts no further
  // timer.
  if (state) Invoke("TimeoutCloudSave", 10.0f, [this] { SetLoadingScreen(false); });
}

}  // namespace game
