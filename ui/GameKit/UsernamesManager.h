#pragma once
// The player's display name, kept in the settings store ("You" until one is given), and the bot names shown
// beside it, read from two text resources of names separated by tabs or line feeds.
#include <string>
#include <vector>

#include "engine/kernel/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game::GameKit {

class UsernamesManager : public engine::Component {
  ENGINE_TYPE(UsernamesManager)
 public:
  static void Reflect(engine::FieldsBuilder<UsernamesManager>& b);

  static constexpr const char* playerUsername_saveKey = "PlayerUsername";
  static inline engine::Ref<UsernamesManager> instance;
  static inline engine::Event<> onPlayerUsernameChange;

  // Text resources by name.
  std::string botsUsernamesMen;
  std::string botsUsernamesWomen;
  std::vector<std::string> botsUsernamesListMan;
  std::vector<std::string> botsUsernamesListWomen;

  static UsernamesManager* Instance() { return instance.get(); }
  static std::string PlayerUsername();
  // An empty name stores the default one.
  static void SetPlayerUsername(const std::string& value);
  static std::string GenerateDefaultUsername() { return "You"; }

  void OnCreate() override;
  void OnDestroy() override;
  // A random bot name of the men's or the women's list; "" while either list is empty.
  std::string getnameBot(bool men) const;

 private:
  static std::vector<std::string> LoadNames(const std::string& resource);
};

}  // namespace game::GameKit
