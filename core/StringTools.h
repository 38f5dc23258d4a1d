#pragma once
// Joining texts.
#include <string>
#include <string_view>
#include <vector>

namespace game {

class StringTools {
 public:
  // The elements in order with `link` between neighbours; the empty text for no elements.
  static std::string MergeStringArray(const std::vector<std::string>& a, std::string_view link);
};

}  // namespace game
