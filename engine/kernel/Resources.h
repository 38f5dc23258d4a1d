#pragma once
// Content loaded by name: templates (content/templates/NAME.json), data assets (content/data/NAME.json) and
// text resources (content/resources/NAME.txt or .json). Each is read once and kept for the run.
#include <optional>
#include <string>

#include "engine/kernel/Asset.h"

namespace engine {

class Resources {
 public:
  // The template's root object (dormant, never run); nullptr when there is no such template. Bad content throws.
  static Object* LoadTemplate(const std::string& name);
  static Asset* LoadAsset(const std::string& name);
  template <class T>
  static T* Load(const std::string& name) {
    return dynamic_cast<T*>(LoadAsset(name));
  }
  static std::optional<std::string> LoadText(const std::string& name);
};

}  // namespace engine
