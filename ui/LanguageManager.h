#pragma once
// Texts built in code (reward titles and descriptions, reel captions) by key, from the text resource
// "Chinese_Text": one JSON object whose members are key -> Chinese text. The resource is read at the first
// lookup, and again at any lookup while nothing has been read from it.
#include <map>
#include <string>

#include "engine/object/Reflection.h"
#include "publisher/RUZURE/MonoSingleton.h"

namespace game {

class LanguageManager : public RUZURE::MonoSingleton<LanguageManager> {
  ENGINE_TYPE(LanguageManager)
 public:
  static constexpr const char* kResourceName = "Chinese_Text";
  static constexpr const char* kMissingKey = "中文字库缺少该字段--key:";

  std::map<std::string, std::string> _language;

  // The text of the key; a missing key is logged and answers the empty text.
  std::string GetValue(const std::string& key);

 private:
  void Load();
};

}  // namespace game
