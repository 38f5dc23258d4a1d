/*
 * Keeps the player's name in the settings store and deals out bot names from two lists. The
 * player's name works through static methods and needs no instance. The bot lists are loaded when
 * the single instance is created, so getnameBot returns names only after that.
 */
#include "ui/GameKit/UsernamesManager.h"

#include "engine/kernel/Resources.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/store/SettingsStore.h"

namespace game::GameKit {

ENGINE_REGISTER(UsernamesManager, engine::Component, "GameKit.UsernamesManager")

void UsernamesManager::Reflect(engine::FieldsBuilder<UsernamesManager>& b) {
  b.Field("botsUsernamesMen", &UsernamesManager::botsUsernamesMen)
      .Field("botsUsernamesWomen", &UsernamesManager::botsUsernamesWomen);
}

std::string UsernamesManager::PlayerUsername() {
  std::string name = engine::SettingsStore::Current().GetString(playerUsername_saveKey, "");
  if (name.empty()) {
    // Reading the name while none is stored therefore writes the default and raises
    // onPlayerUsernameChange. The store is written before the event, so a handler that reads the
    // name finds it.
    SetPlayerUsername(GenerateDefaultUsername());
    name = GenerateDefaultUsername();
  }
  return name;
}

void UsernamesManager::SetPlayerUsername(const std::string& value) {
  engine::SettingsStore::Current().SetString(playerUsername_saveKey,
                                             value.empty() ? GenerateDefaultUsername() : value);
  onPlayerUsernameChange.Raise();
}

std::vector<std::string> UsernamesManager::LoadNames(const std::string& resource) {
  std::vector<std::string> names;
  if (resource.empty()) return names;
  std::optional<std::string> text = engine::Resources::LoadText(resource);
  if (!text) {
    engine::Log::Error("The name list " + resource + " is missing");
    return names;
  }
  std::string current;
  for (char c : *text) {
    if (c == '\t' || c == '\n') {
      names.push_back(std::move(current));
      // A moved-from string has no specified content, so it is emptied before reuse.
      current.clear();
    } else {
      current += c;
    }
  }
  // The last name has no separator after it: in "Ann\tBob", Bob is added here.
  names.push_back(std::move(current));
  return names;
}

void UsernamesManager::OnCreate() {
  // A second instance removes itself before loading any names, and the first stays registered.
  if (UsernamesManager* first = instance.get(); first && first != this) {
    engine::Log::Warning("A singleton can only be instantiated once!");
    engine::Destroy(&object());
    return;
  }
  instance = this;
  botsUsernamesListWomen = LoadNames(botsUsernamesWomen);
  botsUsernamesListMan = LoadNames(botsUsernamesMen);
}

void UsernamesManager::OnDestroy() {
  // A duplicate being destroyed must not clear the first one's registration.
  if (instance.get() == this) instance = nullptr;
}

std::string UsernamesManager::getnameBot(bool men) const {
  if (botsUsernamesListMan.empty() || botsUsernamesListWomen.empty()) return "";
  const std::vector<std::string>& names = men ? botsUsernamesListMan : botsUsernamesListWomen;
  return names[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
}

}  // namespace game::GameKit
