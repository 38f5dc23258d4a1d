// Shared helpers: number shortening, shuffles, word scores, and changes over an object's descendants.
#include "core/Extender.h"

#include <array>
#include <cmath>
#include <limits>
#include <map>

#include <gtest/gtest.h>

#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/SkinnedMeshRenderer.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/TestWorld.h"

using game::Extender;

namespace {

struct ConvertCase {
  float score;
  const char* text;
};

class ConvertFloatTest : public ::testing::TestWithParam<ConvertCase> {};

// Shortening starts at 999, not 1000, and cuts digits off: 999 is 0.999 thousand and shows as
// 0.9k, and 999999 moves on to 0.9M in the same way. Smaller and negative values keep their size,
// and there a decimal is rounded, so 0.25 becomes 0.3.
TEST_P(ConvertFloatTest, ShortensWithTruncationFromNineHundredNinetyNine) {
  EXPECT_EQ(Extender::ConvertFloat(GetParam().score), GetParam().text) << "score " << GetParam().score;
}

INSTANTIATE_TEST_SUITE_P(Table, ConvertFloatTest,
                         ::testing::Values(ConvertCase{998, "998"}, ConvertCase{999, "0.9k"},
                                           ConvertCase{1000, "1k"}, ConvertCase{1500, "1.5k"},
                                           ConvertCase{12345, "12.3k"}, ConvertCase{999999, "0.9M"},
                                           ConvertCase{2500000, "2.5M"}, ConvertCase{998.5f, "998.5"},
                                           ConvertCase{-5000, "-5000"}, ConvertCase{0, "0"},
                                           ConvertCase{-0.0f, "0"}, ConvertCase{0.25f, "0.3"},
                                           ConvertCase{1e9f, "1B"}, ConvertCase{1999, "1.9k"},
                                           ConvertCase{std::numeric_limits<float>::infinity(), "inf"},
                                           ConvertCase{-std::numeric_limits<float>::infinity(), "-inf"},
                                           ConvertCase{std::numeric_limits<float>::quiet_NaN(), "NaN"}));

// The index counts powers of a thousand. After T come two-letter suffixes, 26 for each first
// letter: aa to az are 5 to 30, ba to bz are 31 to 56. An index outside the table gives an empty
// text.
TEST(ExtenderTest, SuffixTableRunsFromThousandsToBz) {
  const std::map<int, std::string> expected{{0, ""},    {1, "k"},   {2, "M"},   {3, "B"}, {4, "T"}, {5, "aa"},
                                            {30, "az"}, {31, "ba"}, {56, "bz"}, {57, ""}, {-1, ""}};
  for (auto& [index, text] : expected) EXPECT_EQ(Extender::Suffix(index), text) << index;
  // The largest float stops well inside the table.
  std::string biggest = Extender::ConvertFloat(std::numeric_limits<float>::max());
  // The largest float is about 340 * 10^36, which is index 12, seven places after aa at 5.
  EXPECT_EQ(biggest.substr(biggest.size() - 2), "ah") << biggest;
}

TEST(ExtenderTest, SetComponentsAndRoundHalvesToEven) {
  glm::vec3 v{1, 2, 3};
  // Each call gets the original vector back in the other two places, so the setters return a
  // changed copy and leave v alone.
  EXPECT_EQ(Extender::SetX(v, 9), glm::vec3(9, 2, 3));
  EXPECT_EQ(Extender::SetY(v, 9), glm::vec3(1, 9, 3));
  EXPECT_EQ(Extender::SetZ(v, 9), glm::vec3(1, 2, 9));

  EXPECT_EQ(Extender::Round({2.5f, 3.5f, -2.5f}, 0), glm::vec3(2, 4, -2));
  // 0.125 and 0.375 are exact in binary, so both are true ties at two places: 12.5 goes to the
  // even 12 and 37.5 to the even 38.
  EXPECT_EQ(Extender::Round({0.125f, 0.375f, 1.2f}, 2), glm::vec3(0.12f, 0.38f, 1.2f));
  EXPECT_EQ(Extender::Round({1.5f, 0.5f, 7.7f}, -3), glm::vec3(2, 0, 8));  // no decimals below zero places
}

TEST(ExtenderTest, ShuffleOfTwoSwapsAboutHalfTheTime) {
  // A fixed seed makes the count the same on each run, so the tolerance cannot fail by chance from
  // one run to the next.
  engine::Random::InitState(42);
  int swapped = 0;
  const int trials = 4000;
  std::vector<int> bystander{1, 2, 3};
  for (int t = 0; t < trials; ++t) {
    std::vector<int> pair{1, 2};
    Extender::Shuffle(pair);
    if (pair[0] == 2) ++swapped;
  }
  // 2000 swaps are expected and 200 either way allowed, over six standard deviations (about 32)
  // for a fair shuffle.
  EXPECT_NEAR(swapped, trials / 2, trials / 20);
  EXPECT_EQ(bystander, (std::vector<int>{1, 2, 3}));

  // Lists with nothing to swap must pass through unchanged.
  std::vector<int> empty, one{7};
  Extender::Shuffle(empty);
  Extender::Shuffle(one);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(one, std::vector<int>{7});
}

TEST(ExtenderTest, ShuffleIsUniformAndReplaysWithTheSeed) {
  // Every order of three is equally likely (a draw over the whole list each time would favour some).
  engine::Random::InitState(7);
  // Three draws over three places would make 27 equally likely paths, which cannot be shared
  // evenly among 6 orders.
  std::map<std::vector<char>, int> seen;
  const int trials = 6000;
  for (int t = 0; t < trials; ++t) {
    std::vector<char> abc{'a', 'b', 'c'};
    Extender::Shuffle(abc);
    ++seen[abc];
  }
  // The loop below visits just the orders that came up, so a missing one would go unnoticed
  // without this check.
  ASSERT_EQ(seen.size(), 6u);
  for (auto& [order, count] : seen) EXPECT_NEAR(count, trials / 6, trials / 30);

  // A vector of bool hands out proxy objects instead of references to its elements, so swapping
  // them needs its own check.
  std::vector<bool> flags{true, false, false, true, false};
  auto shuffled = [&](uint64_t seed) {
    engine::Random::InitState(seed);
    std::vector<bool> copy = flags;
    Extender::Shuffle(copy);
    return copy;
  };
  EXPECT_EQ(shuffled(99), shuffled(99));
  std::vector<bool> once = shuffled(99);
  // Equal results for one seed would also come from a shuffle that lost elements, so the two true
  // values are counted.
  EXPECT_EQ(std::count(once.begin(), once.end(), true), 2);
}

TEST(ExtenderTest, SetWordNormalStripsTheArticleSignsAndBlanks) {
  // The text is lowered, then "the", the hyphen, the ampersand, the quotes and the blanks go,
  // including the one at the end.
  EXPECT_EQ(Extender::SetWordNormal("The Cat-&\"Dog\" "), "catdog");
  EXPECT_EQ(Extender::SetWordNormal("ththee"), "the");  // one pass: what a removal joins stays
  EXPECT_EQ(Extender::SetWordNormal(""), "");
}

// The texts are optional because a null and an empty text are separate inputs, though both score
// 0.
struct WordCase {
  std::optional<std::string> txt1, txt2;
  int score;
};

// The score is 100 minus the edits as a truncated percentage of the second text's length, after
// both are normalised. It has no lower bound: 6 edits over 2 characters are 300 percent, hence
// -200. An empty input scores 0, but a reference that only becomes empty by normalising scores
// 100.
TEST(ExtenderTest, PourcentageWordSame) {
  const WordCase cases[] = {
      {"Hello", "hello", 100},
      {"hello world", "HelloWorld", 100},
      {"The-Lion", "lion", 100},
      {"rock & roll", "\"Rock\"Roll", 100},
      {"kitten", "sitting", 58},  // 3 edits over 7: 100 - 42
      {"abc", "abd", 67},         // 100 - 33, truncated
      {"abcdefgh", "ab", -200},   // 6 edits over 2
      {"anything", "the", 100},   // the reference normalises to nothing
      {"", "x", 0},
      {"x", "", 0},
      {std::nullopt, "x", 0},
      {"x", std::nullopt, 0},
      {"café", "cafe", 75},  // one character, not two bytes
  };
  for (const auto& c : cases)
    EXPECT_EQ(Extender::PourcentageWordSame(c.txt1, c.txt2), c.score)
        << c.txt1.value_or("<null>") << " / " << c.txt2.value_or("<null>");
}

// The reference is split at blanks and commas, and the search ends at the first part that reaches
// the minimum. In "red apple, pie" it must stop at "apple", since otherwise the score of "pie"
// would replace the 100.
TEST(ExtenderTest, CheckWordPerWordsTriesThePartsUntilOneIsGoodEnough) {
  EXPECT_EQ(Extender::CheckWordPerWords("apple", "Apple", 80), 100);
  EXPECT_EQ(Extender::CheckWordPerWords("apple", "red apple, pie", 80), 100);
  // No part is good enough: the last part's score ("zzz" against "cd": 3 edits over 2).
  EXPECT_EQ(Extender::CheckWordPerWords("zzz", "ab cd", 90), -50);
  // An empty part (between ',' and ' ') scores 0 and the search goes on.
  EXPECT_EQ(Extender::CheckWordPerWords("pie", "red, pie", 80), 100);
  // A null word and an empty reference score 0 even when the minimum is 0.
  EXPECT_EQ(Extender::CheckWordPerWords(std::nullopt, "a", 0), 0);
  EXPECT_EQ(Extender::CheckWordPerWords("a", "", 0), 0);
}

class ExtenderTreeTest : public testing_support::WorldTest {
 protected:
  ExtenderTreeTest() {
    root = engine::Object::Create("root");
    first = engine::Object::Create("first", root);
    inner = engine::Object::Create("inner", first);
    second = engine::Object::Create("second", root);
    // Deactivating this branch lets the tests check that the walk also enters inactive objects and
    // their children.
    first->SetActive(false);
  }
  engine::Object* root;
  engine::Object* first;
  engine::Object* inner;
  engine::Object* second;
};

TEST_F(ExtenderTreeTest, ChangeLayersReachesEveryDescendantButNotTheRoot) {
  engine::PhysicsSettings settings;
  settings.layerNames = {{"Obstacles", 9}};
  world().GetSystem<engine::PhysicsWorld>().Apply(settings);

  Extender::ChangeLayersRecursively(*root, "Obstacles");
  EXPECT_EQ(root->layer(), 0);
  EXPECT_EQ(first->layer(), 9);  // inactive ones too
  EXPECT_EQ(inner->layer(), 9);
  EXPECT_EQ(second->layer(), 9);

  Extender::ChangeLayersRecursively(*root, "NoSuchLayer");
  // The unknown name is reported once for the whole call, not once for each of the three
  // descendants, and their layers stay as they were.
  EXPECT_EQ(log().Count("no layer is named \"NoSuchLayer\""), 1);
  EXPECT_EQ(inner->layer(), 9);
  Extender::ChangeLayersRecursively(*root, "Default");
  EXPECT_EQ(inner->layer(), 0);
}

TEST_F(ExtenderTreeTest, ChangeMaterialFillsEverySlotOfMeshOrElseSkinnedRenderers) {
  auto old = engine::Material::Create("Standard");
  auto mat = engine::Material::Create("Unlit");
  auto* rootRenderer = root->AddComponent<engine::MeshRenderer>();
  rootRenderer->SetSharedMaterial(old);
  auto* single = first->AddComponent<engine::MeshRenderer>();
  single->SetSharedMaterial(old);
  auto* skinned = inner->AddComponent<engine::SkinnedMeshRenderer>();
  // Three slots show that the whole list is replaced and keeps its length, not just the first
  // entry.
  skinned->SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>>{old, old, old});
  // The mesh renderer wins even with no slots: the skinned one beside it is left alone.
  second->AddComponent<engine::MeshRenderer>();
  auto* shadowed = second->AddComponent<engine::SkinnedMeshRenderer>();
  shadowed->SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>>{old, old});

  Extender::ChangeMaterialRecursively(*root, mat);
  EXPECT_EQ(rootRenderer->sharedMaterial(), old.get());
  EXPECT_EQ(single->sharedMaterial(), mat.get());
  EXPECT_EQ(skinned->sharedMaterials(), (std::vector<engine::Material*>{mat.get(), mat.get(), mat.get()}));
  EXPECT_EQ(shadowed->sharedMaterials(), (std::vector<engine::Material*>{old.get(), old.get()}));
  // The material is set as a shared one, so the renderer must not end up with a copy of its own.
  EXPECT_FALSE(single->HasInstanceMaterial());
}

}  // namespace
