/*
 * Copies progress between the live managers and one GameData record, and turns that record into
 * bytes and back. A save gathers, serialises, writes the file and returns the same stream behind
 * three version bytes; a load deserialises into a local record, stores it in gameData and applies
 * it. The file holds the bare stream, so LoadFromFile reads from its first byte while LoadGame
 * skips three. gameData outlives a call and serves both directions, so a manager absent during a
 * save can leave its older entries in the record. Managers absent during a load are passed over.
 */
#include "core/SaveSystem.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "economy/BattlePassManager.h"
#include "economy/CurrencyManager.h"
#include "engine/device/Application.h"
#include "engine/log/Log.h"
#include "engine/kernel/Files.h"
#include "engine/kernel/Paths.h"
#include "engine/kernel/World.h"
#include "shop/ShopManager_Game.h"
#include "squad/HeroManager.h"
#include "squad/SquadManager.h"

namespace game {

ENGINE_REGISTER(SaveSystem, engine::Component, "SaveSystem")

namespace {

// Both the length of the prefix before a blob's stream and the number of parts read from a version
// text. SaveGame and LoadGame must agree on it, or the stream is read from the wrong offset.
constexpr std::size_t kVersionBytes = 3;
const std::string kLogPrefix = "Game Center Remote Save : ";

const char* BoolText(bool value) {
  return value ? "True" : "False";
}

// The ordinary integer parse: surrounding white space and one leading sign accepted, nothing else.
std::optional<std::int64_t> ParseInt32(std::string_view text) {
  auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // Parsed in 64 bits so that 2147483648 fits before the sign is applied: "-2147483648" then
  // passes the range check, while "2147483648" is refused.
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The parse must use up the whole text, so "12b" gives no number rather than 12.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (negative) value = -value;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return value;
}

std::vector<std::int64_t> VersionNumbers(std::string_view text) {
  std::vector<std::int64_t> numbers;
  std::size_t start = 0;
  while (numbers.size() < kVersionBytes) {
    std::size_t dot = text.find('.', start);
    if (start > text.size()) {
      numbers.push_back(0);
      continue;
    }
    std::string_view part =
        text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    numbers.push_back(ParseInt32(part).value_or(0));
    // One past the end marks the text as used up, and the check above then fills with zeros. After
    // a trailing dot, start equals the size instead, and the empty part that follows also reads as
    // 0.
    start = dot == std::string_view::npos ? text.size() + 1 : dot + 1;
  }
  return numbers;
}

}  // namespace

void SaveSystem::OnCreate() {
  // An instance already being destroyed does not count, so a replacement can take the slot. A
  // duplicate returns before it sets filePath or touches the temporary.
  if (SaveSystem* live = instance.get(); live && live != this && !live->isDestroying()) {
    engine::Destroy(&object());
    return;
  }
  instance = this;
  filePath = engine::Paths::PersistentDataPath() / kFileName;
  // A save killed before its rename leaves its temporary behind; the file itself is then still the old one.
  engine::Files::RemoveStaleTemporary(filePath);
}

void SaveSystem::OnDestroy() {
  // A duplicate destroyed by OnCreate never held the slot, so its end must not clear the live
  // instance.
  if (instance.get() == this) instance = nullptr;
}

std::string SaveSystem::ApplicationVersion() {
  return versionOverride_ ? *versionOverride_ : std::string(engine::Application::Version());
}

void SaveSystem::SetApplicationVersionForTests(std::optional<std::string> version) {
  versionOverride_ = std::move(version);
}

std::vector<std::uint8_t> SaveSystem::VersionToBytes() {
  return VersionToBytes(ApplicationVersion());
}

// Checks the range instead of truncating: "1.12.3" gives the bytes 1, 12, 3, while "1.300" throws,
// since a plain cast would store 300 as 44.
std::vector<std::uint8_t> SaveSystem::VersionToBytes(std::string_view versionText) {
  std::vector<std::uint8_t> bytes;
  for (std::int64_t number : VersionNumbers(versionText)) {
    if (number < 0 || number > 255) {
      throw std::overflow_error("version number " + std::to_string(number) + " of \"" +
                                std::string(versionText) + "\" does not fit in a byte");
    }
    bytes.push_back(static_cast<std::uint8_t>(number));
  }
  return bytes;
}

// Not limited to a byte, unlike VersionToBytes: a part of 300 comes back as 300.
std::array<float, 3> SaveSystem::GetVersion() const {
  std::vector<std::int64_t> n = VersionNumbers(ApplicationVersion());
  return {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])};
}

// Changes only the record in memory; nothing is written until SaveGame, which sets the version
// again itself.
void SaveSystem::SaveVersion() {
  if (!gameData) gameData.emplace();
  gameData->version = ApplicationVersion();
}

std::vector<std::uint8_t> SaveSystem::ReadFully(std::istream& input) {
  std::vector<std::uint8_t> bytes;
  char buffer[16 * 1024];
  // The last read usually comes up short and fails, yet gcount still tells how many bytes arrived.
  // With 20000 bytes the first pass takes 16384, the second fails but keeps 3616, and the third
  // gets none and ends the loop.
  while (input.read(buffer, sizeof buffer) || input.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + input.gcount());
  }
  return bytes;
}

// Overwrites the record part by part. Without a wallet the currencies stay as they were, and the
// perk and costume lists are rebuilt only when the hero manager's list has a first entry that is
// set; otherwise the earlier list remains.
void SaveSystem::Gather(GameData& data) {
  data.version = ApplicationVersion();
  if (CurrencyManager* wallet = CurrencyManager::Instance.get()) {
    data.softCurrency = wallet->totalCurrency;
    data.hardCurrency = wallet->totalHardCurrency;
  }
  HeroManager* hero = HeroManager::instance.get();
  if (hero && !hero->listPerks.empty() && hero->listPerks.front()) {
    data.perksData.emplace();
    for (const auto& perk : hero->listPerks)
      if (perk) data.perksData->push_back({perk->ID_CloudSave(), perk->lvlPerks});
  }
  SquadManager* squad = SquadManager::Instance.get();
  if (squad && !squad->cards.empty() && squad->cards.front().get()) {
    data.squaddieCardData.emplace();
    for (const auto& ref : squad->cards) {
      if (SquaddieCard* card = ref.get())
        data.squaddieCardData->push_back(
            {card->GetLevel(), card->GetEXP(), std::string(UnitTypeName(card->typeUnit))});
    }
  } else if (!data.squaddieCardData) {
    data.squaddieCardData.emplace();
  }
  if (hero && !hero->listSkins.empty() && hero->listSkins.front().get()) {
    data.costumeData.emplace();
    for (const auto& ref : hero->listSkins)
      if (SkinScript_Hero* skin = ref.get()) data.costumeData->push_back({skin->ID_CloudSave(), skin->ownIt});
  }
  BattlePassManager* pass = BattlePassManager::Instance.get();
  if (pass == nullptr) {
    // Without the season pass the record carries none, and a later load leaves the pass alone.
    engine::Log::Warning("123456 BP: no season-pass manager, the record carries no season pass");
    // The record is reused between saves, so a pass from an earlier save has to be cleared
    // explicitly.
    data.battlePassSave.reset();
    return;
  }
  engine::Log::Info("123456 BP" + pass->name());
  BattlePassSave save;
  save.isPremium = pass->isPremium;
  save.level = pass->level;
  save.progress = pass->progress;
  save.previousProgress = pass->previousProgress;
  save.previousDateInMilliseconds = pass->previousDateInMilliseconds;
  if (pass->battlePass) {
    // Steps are stored without an id, by position alone, so Apply can only match them in the same
    // order.
    for (const auto& step : pass->battlePass->steps)
      save.battlePassStepSaves.push_back({{step.freeItem.isCollected}, {step.premiumItem.isCollected}});
  }
  engine::Log::Info("123456 Count" + std::to_string(save.battlePassStepSaves.size()));
  data.battlePassSave = std::move(save);
}

std::vector<std::uint8_t> SaveSystem::SaveGame() {
  if (!gameData) gameData.emplace();
  Gather(*gameData);
  std::vector<std::uint8_t> payload = gameData->Serialize();
  // Still empty when OnCreate has not set it; LoadFromFile falls back to the same path.
  if (filePath.empty()) filePath = engine::Paths::PersistentDataPath() / kFileName;
  std::string_view bytes(reinterpret_cast<const char*>(payload.data()), payload.size());
  if (!engine::Files::WriteAll(filePath, bytes))
    throw std::runtime_error("cannot write the save file " + filePath.string());
  engine::Log::Info("SAVING");
  Dump(*gameData);
  // The version goes into the returned blob only, after the file has been written from the payload
  // alone.
  std::vector<std::uint8_t> blob = VersionToBytes();
  blob.insert(blob.end(), payload.begin(), payload.end());
  return blob;
}

void SaveSystem::ApplyCurrencyTotals(int hardCurrency, int softCurrency) {
  CurrencyManager* wallet = CurrencyManager::Instance.get();
  if (wallet == nullptr) {
    engine::Log::Warning("SaveSystem: no wallet, the saved currencies are not applied");
    return;
  }
  // Goes through the wallet's own calls with the difference instead of setting the total: saved 50
  // with 80 held removes 30, saved 80 with 50 held adds 30.
  auto apply = [wallet](int saved, int current, CurrencyType type) {
    if (saved < current) {
      wallet->RemoveCurrency(current - saved, type, false);
    } else {
      wallet->AddCurrency(saved - current, 0.0f, type, false, nullptr, false);
    }
  };
  apply(hardCurrency, wallet->totalHardCurrency, CurrencyType::Hard);
  apply(softCurrency, wallet->totalCurrency, CurrencyType::Soft);
}

// Entries are matched to live objects by id. Perks and skins that match nothing are logged and
// skipped, cards that match nothing are skipped silently, and the rest of the record is still
// applied.
void SaveSystem::Apply(const GameData& data) {
  ApplyCurrencyTotals(data.hardCurrency, data.softCurrency);
  HeroManager* hero = HeroManager::instance.get();
  if (data.perksData && hero) {
    for (const auto& entry : *data.perksData) {
      if (PerksStats* perk = hero->GetPerks(entry.id)) {
        perk->SetLvlPerks(entry.level);
      } else {
        engine::Log::Warning("SaveSystem: the saved perk id " + std::to_string(entry.id) +
                             " matches no perk, skipped");
      }
    }
  }
  if (data.costumeData && hero) {
    for (const auto& entry : *data.costumeData) {
      if (SkinScript_Hero* skin = hero->GetSkin(entry.id)) {
        skin->SetOwnedFromSave(entry.purchased);
      } else {
        engine::Log::Warning("SaveSystem: the saved skin id " + std::to_string(entry.id) +
                             " matches no skin, skipped");
      }
      // Runs once per saved entry, also after one that matched no skin.
      ShopManager_Game::InitSkin();
    }
  }
  if (SquadManager* squad = SquadManager::Instance.get(); squad && data.squaddieCardData) {
    squad->UpdateCardsInfos();
    for (const auto& entry : *data.squaddieCardData) {
      if (SquaddieCard* card = squad->GetCardByString(entry.id)) {
        card->SetLevel(entry.level);
        card->SetExp(entry.experience);
      }
    }
    // Repeated because levels and experience have changed since the call before the loop.
    squad->UpdateCardsInfos();
  }
  BattlePassManager* pass = BattlePassManager::Instance.get();
  if (data.battlePassSave && pass) {
    const BattlePassSave& save = *data.battlePassSave;
    pass->isPremium = save.isPremium;
    pass->level = save.level;
    pass->progress = save.progress;
    pass->previousProgress = save.previousProgress;
    pass->previousDateInMilliseconds = save.previousDateInMilliseconds;
    if (pass->battlePass) {
      auto& steps = pass->battlePass->steps;
      // Only positions present on both sides are copied. With 10 saved steps and 8 in the pass,
      // the first 8 are applied and a warning is logged; with 8 saved and 10 in the pass, the last
      // 2 keep their state.
      std::size_t count = std::min(steps.size(), save.battlePassStepSaves.size());
      if (count < save.battlePassStepSaves.size()) {
        engine::Log::Warning("SaveSystem: the save holds " + std::to_string(save.battlePassStepSaves.size()) +
                             " season-pass steps, the pass has " + std::to_string(steps.size()));
      }
      for (std::size_t i = 0; i < count; ++i) {
        steps[i].freeItem.isCollected = save.battlePassStepSaves[i].freeItemSave.isCollected;
        steps[i].premiumItem.isCollected = save.battlePassStepSaves[i].premiumItemSave.isCollected;
      }
    }
    // The display calls come last, once the level, progress and collected flags hold the loaded
    // values.
    pass->UpdateDisplayer(pass->level);
    pass->UpdateWidgetDisplay();
  }
  engine::Log::Info("LOADING");
  Dump(data);
}

void SaveSystem::LoadGame(std::span<const std::uint8_t> byteArraySave) {
  if (byteArraySave.size() < kVersionBytes)
    throw SaveLoadError("the save blob holds " + std::to_string(byteArraySave.size()) +
                        " bytes, fewer than its version");
  GameData data;
  try {
    data = GameData::Deserialize(byteArraySave.subspan(kVersionBytes));
  } catch (const engine::nrbf::FormatError& e) {
    throw SaveLoadError(std::string("the save record cannot be read: ") + e.what());
  }
  // Reached only after a complete parse, so a failed load leaves the previous record in gameData
  // as well.
  gameData = data;
  Apply(*gameData);
}

bool SaveSystem::LoadFromFile() {
  if (filePath.empty()) filePath = engine::Paths::PersistentDataPath() / kFileName;
  std::optional<std::string> bytes = engine::Files::ReadAll(filePath);
  if (!bytes) {
    engine::Log::Info("SaveSystem: no save file at " + filePath.string());
    return false;
  }
  GameData data;
  // Unlike LoadGame, a format error is not passed on to the caller: it ends in a log entry and
  // false.
  try {
    data =
        GameData::Deserialize(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
  } catch (const engine::nrbf::FormatError& e) {
    // Moved, not copied: the next save then writes a fresh file, and no later damaged file replaces this one.
    const std::optional<std::filesystem::path> aside = engine::Files::KeepAside(filePath);
    engine::Log::Error("SaveSystem: the save file " + filePath.string() + " is damaged (" + e.what() +
                       "); nothing was loaded" +
                       (aside ? " and it is kept as " + aside->filename().string() : std::string()));
    return false;
  }
  gameData = data;
  Apply(*gameData);
  return true;
}

void SaveSystem::Test() {
  // SaveGame runs first and its blob is loaded straight back, so this also rewrites the save file.
  LoadGame(SaveGame());
}

void SaveSystem::Dump(const GameData& data) const {
  using engine::Log;
  Log::Info(kLogPrefix + "Application version of the save :" + data.version);
  Log::Info(kLogPrefix + "Gems currency = " + std::to_string(data.hardCurrency));
  Log::Info(kLogPrefix + "Coin currency = " + std::to_string(data.softCurrency));
  const std::size_t cards = data.squaddieCardData ? data.squaddieCardData->size() : 0;
  Log::Info(kLogPrefix + "Cards type in save = " + std::to_string(cards));
  if (data.squaddieCardData) {
    for (const auto& card : *data.squaddieCardData)
      Log::Info(kLogPrefix + "For card " + card.id + " level is " + std::to_string(card.level) +
                " with experience " + std::to_string(card.experience));
  }
  HeroManager* hero = HeroManager::instance.get();
  if (data.perksData) {
    for (const auto& entry : *data.perksData) {
      // Records hold only ids, so names are looked up in the live hero manager; without it, or for
      // an id it lacks, the line reads like "(unknown perk 7)".
      PerksStats* perk = hero ? hero->GetPerks(entry.id) : nullptr;
      std::string name = perk ? perk->namePerks : "(unknown perk " + std::to_string(entry.id) + ")";
      Log::Info(kLogPrefix + "For Perks " + name + " level is " + std::to_string(entry.level));
    }
  }
  if (data.costumeData) {
    for (const auto& entry : *data.costumeData) {
      SkinScript_Hero* skin = hero ? hero->GetSkin(entry.id) : nullptr;
      std::string name =
          skin ? std::string(SkinTypeName(skin->type)) : "(unknown skin " + std::to_string(entry.id) + ")";
      Log::Info(kLogPrefix + "For skin " + name + " we have ownIt value : " + BoolText(entry.purchased));
    }
  }
}

}  // namespace game
