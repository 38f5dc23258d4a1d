/*
 * Joins texts by appending, putting the link before every element except the first one.
 */
#include "core/StringTools.h"

namespace game {

std::string StringTools::MergeStringArray(const std::vector<std::string>& a, std::string_view link) {
  std::string out;
  for (size_t i = 0; i < a.size(); ++i) {
    if (i > 0) out += link;
    out += a[i];
  }
  return out;
}

}  // namespace game
