/*
 * Shortens numbers, rounds vectors, compares words and walks object trees, with no state but a
 * constant suffix table. CheckWordPerWords relies on PourcentageWordSame, which normalises both
 * texts, splits them into characters and turns their edit distance into a percentage. The layer
 * and material changes share one pattern: the public method takes the root, and a local recursive
 * function handles its children.
 */
#include "core/Extender.h"

#include <array>
#include <cmath>

#include "core/YZ/Scripts/Core/TextUtil.h"
#include "engine/log/Log.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/SkinnedMeshRenderer.h"
#include "engine/object/Object.h"
#include "engine/physics/LayerMask.h"

namespace game {
namespace {

const std::array<std::string, Extender::kSuffixCount>& Suffixes() {
  static const std::array<std::string, Extender::kSuffixCount> table = [] {
    std::array<std::string, Extender::kSuffixCount> t{"", "k", "M", "B", "T"};
    // The pairs fill positions 5 to 56: k = 0 gives "aa", k = 27 gives "bb" and k = 51 gives "bz".
    // Five plain suffixes and 52 pairs make up kSuffixCount, so the three numbers must change
    // together.
    for (size_t k = 0; k < 52; ++k)
      t[5 + k] = {static_cast<char>('a' + k / 26), static_cast<char>('a' + k % 26)};
    return t;
  }();
  return table;
}

// Round half to even, whatever the floating-point rounding mode is.
float RoundHalfEven(float x) {
  float r = std::round(x);  // half away from zero
  // Half of an exact tie is no tie itself, so rounding it and doubling finds the even neighbour:
  // 2.5 becomes 1.25, then 1, then 2, while 3.5 becomes 1.75, then 2, then 4.
  if (std::fabs(x - std::trunc(x)) == 0.5f) r = 2.0f * std::round(x / 2.0f);
  return r;
}

// UTF-8 text as characters; a byte that starts no valid sequence counts as one character.
std::u32string Characters(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text is taken byte by byte, which keeps the reads below
    // inside the string.
    if (i + len > s.size()) len = 1;
    // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. For C3 A9 that leaves 3, and the loop makes it 0xE9.
    char32_t cp = len == 1 ? b : static_cast<char32_t>(b & (0x7F >> len));
    bool valid = true;
    for (size_t k = 1; k < len; ++k) {
      unsigned char c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!valid) {
      // Only the lead byte is consumed, so the bytes after it are examined afresh and a valid
      // character among them is still found.
      len = 1;
      cp = b;
    }
    out += cp;
    i += len;
  }
  return out;
}

// Levenshtein distance kept in a single row: after pass i, row[j] is the distance between the
// first i characters of a and the first j of b. An empty a gives the length of b.
int EditDistance(const std::u32string& a, const std::u32string& b) {
  std::vector<int> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
  for (size_t i = 1; i <= a.size(); ++i) {
    // Holds the previous pass's value at j - 1, which the loop overwrites before it is needed for
    // the substitution case.
    int diagonal = row[0];
    row[0] = static_cast<int>(i);
    for (size_t j = 1; j <= b.size(); ++j) {
      int above = row[j];
      int cost = a[i - 1] == b[j - 1] ? 0 : 1;
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + cost});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// Every occurrence of `what`, left to right, without looking again at what the removal joins.
std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with) {
  std::string out;
  size_t at = 0;
  // Needs a non-empty `what`, because the search position advances by its length. Removing "the"
  // from "tthehe" leaves "the".
  for (size_t hit; (hit = text.find(what, at)) != std::string_view::npos; at = hit + what.size()) {
    out.append(text.substr(at, hit - at));
    out.append(with);
  }
  out.append(text.substr(at));
  return out;
}

void SetLayerBelow(engine::Object& trans, int layer) {
  for (engine::Object* child : trans.children()) {
    child->SetLayer(layer);
    SetLayerBelow(*child, layer);
  }
}

// M is Material* or std::shared_ptr<Material>, whichever the caller holds.
template <class M>
void SetMaterialBelow(engine::Object& trans, const M& mat) {
  for (engine::Object* child : trans.children()) {
    engine::Renderer* renderer = child->GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = child->GetComponent<engine::SkinnedMeshRenderer>();
    if (renderer) {
      const size_t count = renderer->materialCount();
      if (count == 1)
        renderer->SetMaterial(mat);
      else if (count > 1)
        renderer->SetSharedMaterials(std::vector<M>(count, mat));
    }
    SetMaterialBelow(*child, mat);
  }
}

}  // namespace

const std::string& Extender::Suffix(int index) {
  // A static string, so that the reference returned for an index outside the table stays valid.
  static const std::string none;
  return index >= 0 && index < kSuffixCount ? Suffixes()[static_cast<size_t>(index)] : none;
}

std::string Extender::ConvertFloat(float score) {
  // Infinity would be divided forever; it and not-a-number get words of their own.
  if (std::isnan(score)) return "NaN";
  if (std::isinf(score)) return score > 0 ? "inf" : "-inf";
  int i = 0;
  // 999 and not 1000: anything from 999 up is shown in the next unit ("0.9k"), truncated, never rounded up.
  // Finite floats stop at index 12; the bound only keeps the index inside the table.
  while (score >= 999.0f && i < kSuffixCount - 1) {
    // Dividing by 100, flooring and dividing by 10 keeps one truncated decimal. 12345 gives 123
    // and then 12.3. 999999 gives 999.9, which is still at least 999, so a second pass makes it
    // 0.9 with suffix "M".
    score = std::floor(score / 100.0f) / 10.0f;
    ++i;
  }
  using YZ::Scripts::Core::TextArg;
  std::string text =
      score != std::trunc(score) ? TextArg::FixedText(score, 1, 7) : TextArg::GeneralText(score, 7);
  return text + Suffix(i);
}

glm::vec3 Extender::Round(glm::vec3 vector3, int decimalPlaces) {
  float m = 1.0f;
  // The factor stays 1 for zero or fewer places, which rounds to whole numbers. With one place,
  // 1.25 becomes 12.5, then 12, then 1.2.
  for (int i = 0; i < decimalPlaces; ++i) m *= 10.0f;
  return {RoundHalfEven(vector3.x * m) / m, RoundHalfEven(vector3.y * m) / m,
          RoundHalfEven(vector3.z * m) / m};
}

std::string Extender::SetWordNormal(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // Lower-casing comes first so that "The" is caught too. The match ignores word limits, so
  // "other" becomes "or", while "The Red-Fox" ends as "redfox".
  s = ReplaceAll(s, "the", "");
  s = ReplaceAll(s, "-", "");
  s = ReplaceAll(s, "&", "");
  s = ReplaceAll(s, "\"", " ");
  s = ReplaceAll(s, " ", "");
  return s;
}

int Extender::PourcentageWordSame(const std::optional<std::string>& txt1,
                                  const std::optional<std::string>& txt2) {
  if (!txt1 || !txt2 || txt1->empty() || txt2->empty()) return 0;
  std::u32string a = Characters(SetWordNormal(*txt1));
  std::u32string b = Characters(SetWordNormal(*txt2));
  const int n = static_cast<int>(b.size());
  // A second word such as "The" normalises to nothing, and its length could not be divided by
  // below.
  if (n == 0) return 100;
  const int d = EditDistance(a, b);
  // "kitten" against "sitting" has distance 3 and length 7, so 300 / 7 is cut to 42 and the score
  // is 58. Swapped, the length is 6 and the score 50, so the order of the arguments matters.
  return 100 - d * 100 / n;
}

int Extender::CheckWordPerWords(const std::optional<std::string>& txt2,
                                const std::optional<std::string>& wordToCut, float pourcentAccepted) {
  if (!txt2 || !wordToCut || txt2->empty() || wordToCut->empty()) return 0;
  int score = PourcentageWordSame(*txt2, *wordToCut);
  if (static_cast<float>(score) >= pourcentAccepted) return score;
  const std::string& whole = *wordToCut;
  size_t start = 0;
  // Runs one step past the end so that the last part, which no separator follows, is compared too.
  // For "fox" against "red,fox" with 80 accepted, the whole text scores 50, "red" scores 0 and
  // "fox" scores 100, which stops the loop.
  for (size_t i = 0; i <= whole.size(); ++i) {
    if (i < whole.size() && whole[i] != ' ' && whole[i] != ',') continue;
    score = PourcentageWordSame(*txt2, whole.substr(start, i - start));
    if (static_cast<float>(score) >= pourcentAccepted) break;
    start = i + 1;
  }
  return score;
}

void Extender::ChangeLayersRecursively(engine::Object& trans, const std::string& nameLayer) {
  const int layer = engine::LayerMask::NameToLayer(nameLayer);
  // The name is resolved and checked once here, so the recursion can apply the number without
  // testing it again.
  if (layer < 0 || layer > 31) {
    engine::Log::Error("ChangeLayersRecursively: no layer is named \"" + nameLayer + "\"");
    return;
  }
  SetLayerBelow(trans, layer);
}

void Extender::ChangeMaterialRecursively(engine::Object& trans, engine::Material* mat) {
  SetMaterialBelow(trans, mat);
}

void Extender::ChangeMaterialRecursively(engine::Object& trans,
                                         const std::shared_ptr<engine::Material>& mat) {
  SetMaterialBelow(trans, mat);
}

}  // namespace game
