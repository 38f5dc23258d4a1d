/*
 * Plays the part of an account with saved games held in memory. Each request is recorded at once;
 * with an account, its work is queued through Device::Defer and done on a later Poll, so sign-in
 * state and stored copies are read when the answer runs, not when the request is made. Copies stay
 * in write order, which is how the newest one of a name is found. Without an account only
 * Authenticate is answered, and the callbacks of other requests are dropped.
 */
#include "engine/device/GameServices.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/device/Device.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// Inactive means there is no account at all, so requests go unanswered. SignedOut still answers
// them, but with empty or false results.
enum class Account { Inactive, SignedOut, SignedIn };

struct StoredCopy {
  SavedGame game;
  SavedGameBytes data;
};

struct GameServicesState {
  Account account = Account::Inactive;
  std::vector<StoredCopy> copies;  // in write order
  std::vector<GameServicesCall> calls;
  GameServices::ConflictCallback onConflict;
  GameServices::ModifiedCallback onModified;
  // Versions start at 1, which leaves 0 free to mark a SavedGame that was made by hand.
  std::uint64_t nextVersion = 1;
  double lastModification = 0;
  std::uint64_t generation = 0;  // bumped by Reset so answers queued before it are dropped
};

GameServicesState& State() {
  static GameServicesState* state = new GameServicesState();
  return *state;
}

constexpr const char* kThisDevice = "This device";

// Records the call; true when an answer will come (an account exists).
bool Record(std::string operation, std::string_view name = {}, std::size_t bytes = 0) {
  GameServicesState& s = State();
  const bool answered = s.account != Account::Inactive;
  s.calls.push_back(GameServicesCall{std::move(operation), std::string(name), bytes, answered});
  return answered;
}

// Runs the answer on a later Poll, unless the service was reset meanwhile.
void Answer(std::function<void()> fn) {
  // The generation is taken at request time and compared when the answer runs; after a Reset the
  // two differ and fn is skipped.
  const std::uint64_t generation = State().generation;
  Device::Defer(0, [generation, fn = std::move(fn)] {
    if (State().generation == generation) fn();
  });
}

bool SignedIn() {
  return State().account == Account::SignedIn;
}

// Returns the reason a name is refused, or an empty text when it is fine. The length limit counts
// bytes, not characters.
std::string NameProblem(std::string_view name) {
  if (name.empty()) return "empty name";
  if (name.size() > GameServices::kMaxSavedGameNameLength) return "name too long";
  // Reading bytes as unsigned matters: where char is signed, UTF-8 bytes from 0x80 up would be
  // negative and count as control characters.
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f) return "name contains control characters";
  }
  return {};
}

// Two writes in the same tick at 1000.0 get 1000.0 and 1000.001. If the system clock is set back,
// dates still climb by a millisecond per write.
double NextModificationDate() {
  GameServicesState& s = State();
  const double now =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  // Strictly increasing, so "newest copy" is well defined even within one clock tick.
  s.lastModification = std::max(now, s.lastModification + 0.001);
  return s.lastModification;
}

// Appends at the end, so the list stays in write order, and gives the copy a version not used
// since the last Reset.
SavedGame AddCopy(std::string_view name, SavedGameBytes data, std::string_view deviceName) {
  GameServicesState& s = State();
  SavedGame game{std::string(name), std::string(deviceName), NextModificationDate(), s.nextVersion++};
  s.copies.push_back(StoredCopy{game, std::move(data)});
  return game;
}

std::vector<SavedGame> CopiesNamed(std::string_view name) {
  std::vector<SavedGame> games;
  for (const StoredCopy& copy : State().copies) {
    if (copy.game.name == name) games.push_back(copy.game);
  }
  return games;
}

}  // namespace

// Changes only the account state. Stored copies, recorded calls and registered handlers are kept,
// so a test can sign out and in again over the same data.
void GameServices::SetTestAccount(bool signedIn) {
  State().account = signedIn ? Account::SignedIn : Account::SignedOut;
}

bool GameServices::HasAccount() {
  return State().account != Account::Inactive;
}

bool GameServices::IsSignedIn() {
  return SignedIn();
}

void GameServices::Authenticate(AuthenticateCallback done) {
  if (!Record("Authenticate")) {
    // Without an account the platform reports a failed sign-in rather than leaving the caller waiting.
    State().calls.back().answered = true;
    Answer([done = std::move(done)] {
      if (done) done(false);
    });
    return;
  }
  Answer([done = std::move(done)] {
    // The sign-in happens here, when the answer runs, so IsSignedIn stays false between the
    // request and the Poll that answers it.
    if (State().account == Account::SignedOut) State().account = Account::SignedIn;
    if (done) done(SignedIn());
  });
}

void GameServices::Init(ConflictCallback onConflict, ModifiedCallback onModified) {
  // Without an account the handlers are not kept, so the test account must be switched on before
  // Init for notices to arrive.
  if (!Record("Init")) return;
  State().onConflict = std::move(onConflict);
  State().onModified = std::move(onModified);
}

void GameServices::FetchSavedGames(FetchCallback done) {
  if (!Record("Fetch")) return;
  Answer([done = std::move(done)] {
    // No value means not signed in; an empty list means signed in with nothing stored.
    std::optional<std::vector<SavedGame>> games;
    if (SignedIn()) {
      games.emplace();
      for (const StoredCopy& copy : State().copies) games->push_back(copy.game);
    }
    if (done) done(std::move(games));
  });
}

void GameServices::SaveGame(SavedGameBytes data, std::string_view name, SaveCallback done) {
  if (!Record("Save", name, data.size())) return;
  // Name and size are judged at the request, sign-in only when the answer runs. A refused save is
  // still answered, with no value.
  std::string problem = NameProblem(name);
  // The limit itself is allowed: exactly 3145728 bytes pass, one more is refused.
  if (problem.empty() && data.size() > kMaxSavedGameBytes) problem = "data too large";
  if (!problem.empty()) Log::Warning("Saved game refused: " + problem);
  Answer([data = std::move(data), name = std::string(name), problem, done = std::move(done)]() mutable {
    std::optional<SavedGame> written;
    if (SignedIn() && problem.empty()) {
      auto& copies = State().copies;
      // The newest copy of the name is the one this device knows; older conflicting copies stay.
      auto newest = std::find_if(copies.rbegin(), copies.rend(),
                                 [&](const StoredCopy& c) { return c.game.name == name; });
      // A reverse iterator's base() points one element past it, so it is stepped on first. With
      // copies [A, B, A] and name A, newest is index 2, its own base() is index 3, and the base()
      // of the next one is index 2, the element to erase.
      if (newest != copies.rend()) copies.erase(std::next(newest).base());
      written = AddCopy(name, std::move(data), kThisDevice);
    }
    if (done) done(std::move(written));
  });
}

void GameServices::LoadGame(const SavedGame& game, LoadCallback done) {
  if (!Record("Load", game.name)) return;
  // Only the version and name are captured, so the caller's record need not outlive the request.
  Answer([version = game.version, name = game.name, done = std::move(done)] {
    std::optional<SavedGameBytes> data;
    if (SignedIn()) {
      // A record made by hand (version 0) names no copy: it gets the newest one under its name.
      for (const StoredCopy& copy : State().copies) {
        // The loop runs on after a match, so by name the last match wins, which is the newest
        // copy. By version at most one copy can match.
        if (version != 0 ? copy.game.version == version : copy.game.name == name) data = copy.data;
      }
    }
    if (done) done(std::move(data));
  });
}

void GameServices::DeleteGame(const SavedGame& game, DoneCallback done) {
  if (!Record("Delete", game.name)) return;
  Answer([name = game.name, done = std::move(done)] {
    bool deleted = false;
    if (SignedIn()) {
      auto& copies = State().copies;
      // Comparing sizes tells whether anything went, since remove_if does not report it.
      auto before = copies.size();
      copies.erase(std::remove_if(copies.begin(), copies.end(),
                                  [&](const StoredCopy& c) { return c.game.name == name; }),
                   copies.end());
      deleted = copies.size() != before;
    }
    if (done) done(deleted);
  });
}

void GameServices::ResolveConflicts(SavedGameBytes data, const std::vector<SavedGame>& games,
                                    DoneCallback done) {
  // The first entry supplies the name; a list that mixes names is invalid and is answered with
  // false.
  const std::string name = games.empty() ? std::string() : games.front().name;
  if (!Record("Resolve", name, data.size())) return;
  bool valid = !games.empty() && NameProblem(name).empty() && data.size() <= kMaxSavedGameBytes &&
               std::all_of(games.begin(), games.end(), [&](const SavedGame& g) { return g.name == name; });
  std::vector<std::uint64_t> versions;
  for (const SavedGame& g : games) versions.push_back(g.version);
  Answer([data = std::move(data), name, valid, versions = std::move(versions),
          done = std::move(done)]() mutable {
    bool ok = false;
    if (SignedIn() && valid) {
      auto& copies = State().copies;
      auto before = copies.size();
      // Only copies whose version is listed go. One that another device added after the list was
      // fetched stays, and remains in conflict with the merged copy.
      copies.erase(std::remove_if(copies.begin(), copies.end(),
                                  [&](const StoredCopy& c) {
                                    return std::find(versions.begin(), versions.end(), c.game.version) !=
                                           versions.end();
                                  }),
                   copies.end());
      // A list that names no stored copy is stale: someone resolved it already.
      if (copies.size() != before) {
        AddCopy(name, std::move(data), kThisDevice);
        ok = true;
      }
    }
    if (done) done(ok);
  });
}

void GameServices::WriteFromOtherDevice(std::string_view name, SavedGameBytes data,
                                        std::string_view deviceName) {
  // This has to be looked up before AddCopy, or the new copy would itself count as the existing
  // one and every write would look like a conflict.
  const bool conflict = !CopiesNamed(name).empty();
  SavedGame written = AddCopy(name, std::move(data), deviceName);
  // The copy is stored even when nobody is signed in; only the notice is left out, and it is not
  // sent later.
  if (!SignedIn()) return;
  if (conflict) {
    Answer([name = std::string(name)] {
      // The copies are collected when the notice runs, so the handler gets the list as it stands
      // then, including writes made since.
      if (State().onConflict) State().onConflict(CopiesNamed(name));
    });
  } else {
    Answer([written] {
      if (State().onModified) State().onModified(written);
    });
  }
}

const std::vector<GameServicesCall>& GameServices::Calls() {
  return State().calls;
}

std::vector<SavedGame> GameServices::StoredGames() {
  std::vector<SavedGame> games;
  for (const StoredCopy& copy : State().copies) games.push_back(copy.game);
  return games;
}

void GameServices::Reset() {
  // The count is carried over the wipe and raised by one; starting again at 0 could let an answer
  // from before the Reset match.
  const std::uint64_t generation = State().generation + 1;
  State() = GameServicesState();
  State().generation = generation;
}

}  // namespace engine
