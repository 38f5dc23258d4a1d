#pragma once
// Small shared helpers: vector components, in-place shuffles, short texts for big numbers, word
// similarity scores and layer changes over an object's descendants.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Random.h"

namespace engine {
class Material;
class Object;
}  // namespace engine

namespace game {

class Extender {
 public:
  // A copy of v with one component replaced.
  static glm::vec3 SetX(glm::vec3 v, float value) { return {value, v.y, v.z}; }
  static glm::vec3 SetY(glm::vec3 v, float value) { return {v.x, value, v.z}; }
  static glm::vec3 SetZ(glm::vec3 v, float value) { return {v.x, v.y, value}; }

  // Shuffles in place, drawing from the engine's shared random source (so a seeded run replays it): each
  // position from the first to the last but one swaps with a position at or after it.
  template <class T>
  static void Shuffle(std::vector<T>& ts) {
    const int n = static_cast<int>(ts.size());
    for (int i = 0; i + 1 < n; ++i) {
      const int j = engine::Random::Range(i, n);
      std::iter_swap(ts.begin() + i, ts.begin() + j);  // also right for std::vector<bool>
    }
  }

  // The number as a short text: divided by a thousand (one decimal kept, truncated) while it is 999 or
  // more, then written with one decimal when it has a fraction and without otherwise, followed by the
  // magnitude suffix ("", "k", "M", "B", "T", "aa".."az", "ba".."bz"). So 999 is "0.9k", 12345 "12.3k" and
  // 999999 "0.9M"; negative numbers are never shortened. Decimals use "." whatever the device's language.
  // Infinity is "inf" ("-inf" below zero) and not-a-number "NaN", without a suffix.
  static std::string ConvertFloat(float score);
  static constexpr int kSuffixCount = 57;
  // "" outside the table.
  static const std::string& Suffix(int index);

  // Each component rounded to `decimalPlaces` decimals (none when 0 or less), halves to the even neighbour.
  static glm::vec3 Round(glm::vec3 vector3, int decimalPlaces);

  // The form two words are compared in: ASCII letters lower-cased, every "the", "-" and "&" removed, double
  // quotes turned into blanks and then every blank removed.
  static std::string SetWordNormal(std::string_view text);
  // How alike two words are, in percent of the second one's normalised length: 100 minus the edit
  // distance (insertions, deletions, substitutions) times 100 divided by that length, in whole numbers
  // (truncated). 0 when either is missing or empty; 100 when the second normalises to nothing. Very
  // different words score below 0. Lengths count characters (UTF-8 sequences), not bytes.
  static int PourcentageWordSame(const std::optional<std::string>& txt1,
                                 const std::optional<std::string>& txt2);
  // PourcentageWordSame(txt2, wordToCut) and, while below pourcentAccepted, txt2 against each part of
  // wordToCut (split at blanks and commas, empty parts included) in order; the last score. 0 when either is
  // missing or empty.
  static int CheckWordPerWords(const std::optional<std::string>& txt2,
                               const std::optional<std::string>& wordToCut, float pourcentAccepted);

  // Puts every descendant of trans (children first, depth first, inactive ones too; not trans itself) on
  // the layer of that name. An unknown name is logged and changes nothing.
  static void ChangeLayersRecursively(engine::Object& trans, const std::string& nameLayer);

  // Gives every descendant's mesh renderer (or, when it has none, its skinned mesh renderer) mat in each
  // material slot, in the same order as above; renderers without slots are left alone. The first form is for
  // content materials, the second for materials made in code (the renderers then keep mat alive).
  static void ChangeMaterialRecursively(engine::Object& trans, engine::Material* mat);
  static void ChangeMaterialRecursively(engine::Object& trans, const std::shared_ptr<engine::Material>& mat);
};

}  // namespace game
