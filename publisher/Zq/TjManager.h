#pragma once
// The publisher's analytics: custom events with text attributes and the three level events. Events go to
// the device layer's publisher SDK, which keeps them and appends them to its analytics file.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game::Zq {

class TjManager {
 public:
  // Attribute names and values in the order they were given, so the recorded event reads as it was built.
  using Attributes = std::vector<std::pair<std::string, std::string>>;

  static TjManager* Instance();

  void TJCustomEvent(std::string_view name);
  void TJCustomEvent(std::string_view name, const Attributes& attributes);
  void StartLevel(std::string_view levelId);
  void FinishLevel(std::string_view levelId, std::string_view score);
  void FailLevel(std::string_view levelId, std::string_view score);
};

}  // namespace game::Zq
