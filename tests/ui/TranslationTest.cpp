// The translation table, the sweeps of the scenes, the stored language and the keyed texts.
#include "ui/TranslationManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "core/ZqPlayerPrefs.h"
#include "engine/kernel/Files.h"
#include "engine/kernel/Paths.h"
#include "engine/kernel/SceneManager.h"
#include "engine/kernel/World.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"
#include "ui/LanguageButtonController.h"
#include "ui/LanguageManager.h"
#include "ui/LanguagePopupController.h"

namespace {

using game::TranslationManager;
using Language = game::TranslationManager::Language;

// Key column, two unread columns, replacement column.
constexpr const char* kTable =
    "Play\tx\tx\t开始\n"
    "ROOM *\tx\tx\t房间 *\n"
    "tap the briefcase\tx\tx\t点击\\n箱子\n"
    "\\nearly\tx\tx\t\\n开头\n"
    "short\tx";

// Most cases build a manager over the small table above, put labels in the scene and check what a
// lookup or a sweep makes of them. The chosen language is read and written through the stored
// preferences, whose caches outlive a single case. They are cleared on both sides so that no case
// starts with another's language.
class TranslationTest : public testing_support::WorldTest {
 protected:
  TranslationTest() { game::ZqPlayerPrefs::ClearCaches(); }
  ~TranslationTest() override { game::ZqPlayerPrefs::ClearCaches(); }

  TranslationManager* Manager(const std::string& table = kTable) {
    auto* manager = engine::Object::Create("TranslationManager")->AddComponent<TranslationManager>();
    // Assigned after the component is added, so lookups and sweeps use these rows whatever the
    // component held before.
    manager->translationTexts = TranslationManager::ParseTable(table, "table");
    return manager;
  }
  static engine::Text* Label(const std::string& text, engine::Object* parent = nullptr) {
    auto* label = engine::Object::Create(text, parent)->AddComponent<engine::Text>();
    label->text = text;
    return label;
  }
};

TEST_F(TranslationTest, LooksUpTextsByTheirLowerCasedWording) {
  TranslationManager* manager = Manager();
  // An empty optional means that no key matches, which is different from a match with an empty
  // replacement.
  struct Case {
    const char* written;
    std::optional<std::string> expected;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"play", "开始"},
           {"PLAY", "开始"},  // the key column is lower-cased, so any casing matches
           {"pLaY", "开始"},
           {"Room *", "房间 *"},
           {"TAP THE\nBRIEFCASE", "点击\n箱子"},  // two lines joined by a blank; an escaped line feed expands
           {"\\nEARLY", "\\n开头"},               // an escape at the very start is kept as written
           {"pause", std::nullopt},
           {"", std::nullopt},
           {" \t", std::nullopt},
           {"开始", std::nullopt},  // already translated: no key, so translating twice changes nothing
       })
    EXPECT_EQ(manager->Lookup(c.written), c.expected) << c.written;
}

TEST_F(TranslationTest, ShortLinesLeaveEmptyCellsAndWideLinesAreBadContent) {
  // The result is indexed by column first and then by line. The second line lacks two cells, which
  // are filled with empty strings, so the columns stay equally long and a line number is valid in
  // each of them.
  const auto columns = TranslationManager::ParseTable("a\tb\tc\td\ne\tf", "t");
  ASSERT_EQ(columns.size(), 4u);
  EXPECT_EQ(columns[1], (std::vector<std::string>{"b", "f"}));
  EXPECT_EQ(columns[3], (std::vector<std::string>{"d", ""}));
  try {
    // The first line sets the width at two cells and the second has three. The message must name
    // the source and the line, counted from one.
    TranslationManager::ParseTable("a\tb\nc\td\te", "wide.txt");
    FAIL() << "a line wider than the first was accepted";
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("wide.txt: line 2"), std::string::npos) << e.what();
  }
}

TEST_F(TranslationTest, KnowsOnlyExactReplacements) {
  TranslationManager* manager = Manager();
  // GetLanguage compares with the replacement column and gives the text back when it is there, or
  // an empty string. A key such as "Play" or a part of a replacement does not count.
  EXPECT_EQ(manager->GetLanguage("开始"), "开始");
  EXPECT_EQ(manager->GetLanguage("Play"), "");
  EXPECT_EQ(manager->GetLanguage("开"), "");
}

TEST_F(TranslationTest, TranslatesOneObjectButNotItsChildren) {
  TranslationManager* manager = Manager();
  engine::Text* plain = Label("PLAY");
  auto* rich = plain->object().AddComponent<engine::RichText>();
  rich->text = "room *";
  engine::Text* child = Label("PLAY", &plain->object());
  // The rich text on the same object holds "room *" and gets its own replacement, so it is looked
  // up by its own wording and not by the one passed in.
  manager->TranslateText(plain->object(), Language::ENG, "PLAY");
  EXPECT_EQ(plain->text, "开始");
  EXPECT_EQ(rich->text, "房间 *");
  EXPECT_EQ(child->text, "PLAY");
}

TEST_F(TranslationTest, ChoosingALanguageStoresItAndSweepsBothScenesInactiveObjectsIncluded) {
  TranslationManager* manager = Manager();
  engine::Text* hidden = Label("PLAY");
  hidden->object().SetActive(false);
  engine::Text* kept = Label("ROOM *");
  // Moves this label to the persistent scene, so the sweep has to go through that scene as well as
  // the active one.
  engine::KeepAcrossLoads(&kept->object());

  auto* popup = engine::Object::Create("LanguagePopup")->AddComponent<game::LanguagePopupController>();
  auto* english =
      engine::Object::Create("ENG", &popup->object())->AddComponent<game::LanguageButtonController>();
  english->ID = "ENG";
  english->languagePopupController = popup;
  english->fill = english->object().AddComponent<engine::Image>();
  auto* chinese =
      engine::Object::Create("CN", &popup->object())->AddComponent<game::LanguageButtonController>();
  chinese->ID = "CN";
  chinese->fill = chinese->object().AddComponent<engine::Image>();
  // The popup recolours the buttons in this list. The Chinese button is not pressed and has no
  // link to the popup, yet its fill must change too.
  popup->languageButtons = {english, chinese};

  // One press goes the whole way: the language is stored and set, both scenes are swept and the
  // popup marks the chosen button.
  english->OnClick();
  // ENG is stored as 0, so the fallback of -1 is needed to tell it from nothing stored.
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt(TranslationManager::CustomLanguageIndexKey, -1), 0);
  EXPECT_EQ(manager->gameLanguage, Language::ENG);
  // Whatever the language, the replacements are the table's one column.
  EXPECT_EQ(hidden->text, "开始");
  EXPECT_EQ(kept->text, "房间 *");
  EXPECT_EQ(english->fill->color, popup->selectedColor);
  EXPECT_EQ(chinese->fill->color, popup->unselectedColor);

  // A text written after the sweep waits for the next one; choosing again sweeps again.
  engine::Text* later = Label("Play");
  manager->SetGameLanguage("KR", true);
  EXPECT_EQ(later->text, "开始");
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt(TranslationManager::CustomLanguageIndexKey, -1), 1);

  manager->SetGameLanguage("FR", true);  // no such language: logged, nothing changes
  EXPECT_EQ(manager->gameLanguage, Language::KR);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "FR"));
}

TEST_F(TranslationTest, ASceneLoadSweepsAQuarterOfASecondLaterInTheStoredLanguage) {
  TranslationManager* manager = Manager();
  engine::Text* label = Label("play");
  // Only the stored number changes here. The manager has to read it when the scene load is
  // announced, where 2 stands for JP.
  game::ZqPlayerPrefs::SetInt(TranslationManager::CustomLanguageIndexKey, 2);
  engine::SceneManager::sceneLoaded().Raise(engine::SceneManager::GetActiveScene());
  Frames(12);  // 0.2 s
  EXPECT_EQ(label->text, "play");
  // Twelve frames are 0.2 s and these four bring it to about 0.27 s, just past the quarter second.
  Frames(4);
  EXPECT_EQ(label->text, "开始");
  EXPECT_EQ(manager->gameLanguage, Language::JP);
}

TEST_F(TranslationTest, NoStoredLanguageOrAnUnknownNumberStartsInChinese) {
  TranslationManager* manager = Manager();
  for (int stored : {-1, 7}) {
    // Set to another language first, so that ending in Chinese shows that Initialize changed it.
    manager->gameLanguage = Language::ENG;
    game::ZqPlayerPrefs::SetInt(TranslationManager::CustomLanguageIndexKey, stored);
    manager->Initialize();
    EXPECT_EQ(manager->gameLanguage, Language::CN) << stored;
  }
  // Zero is a valid stored number and must not be taken for a missing one.
  game::ZqPlayerPrefs::SetInt(TranslationManager::CustomLanguageIndexKey, 0);
  manager->Initialize();
  EXPECT_EQ(manager->gameLanguage, Language::ENG);
}

TEST_F(TranslationTest, TheFirstManagerIsKeptAndALaterOneRemovesItself) {
  TranslationManager* first = Manager();
  EXPECT_EQ(TranslationManager::instance.get(), first);
  EXPECT_EQ(first->object().scene(), &world().persistentScene());
  engine::Object* second = engine::Object::Create("Second");
  second->AddComponent<TranslationManager>();
  // The second object is looked for after a frame, which gives its removal time to take effect.
  Frames(1);
  EXPECT_EQ(TranslationManager::instance.get(), first);
  EXPECT_EQ(engine::FindObject("Second"), nullptr);
}

TEST_F(TranslationTest, KeyedTextsComeFromTheTextResource) {
  auto* texts = game::LanguageManager::Instance();
  EXPECT_EQ(texts->GetValue("GOLD BRIEFCASE"), "黄金箱");
  // An unknown key gives an empty string and an error that names it, so the gap shows in the log
  // and not on screen.
  EXPECT_EQ(texts->GetValue("NO SUCH TITLE"), "");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "中文字库缺少该字段--key:NO SUCH TITLE"));
}

// The shipped table keeps the rules the reader relies on.
TEST_F(TranslationTest, TheShippedTableHasFourFilledColumnsAndUniqueKeys) {
  const auto text = engine::Files::ReadText(engine::Paths::StreamingAssetsPath() / "Translation.txt");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->find('\r'), std::string::npos);
  const auto columns = TranslationManager::ParseTable(*text, "Translation.txt");
  ASSERT_EQ(columns.size(), 4u);
  std::set<std::string> keys;
  for (std::size_t r = 0; r < columns[0].size(); ++r) {
    // A short line is padded with empty cells when parsed, so a missing cell raises no error there
    // and has to be looked for here.
    for (const auto& column : columns) EXPECT_FALSE(column[r].empty()) << "line " << r + 1;
    // insert reports false in second when the key is already in the set, which means two lines
    // compete for the same wording.
    EXPECT_TRUE(keys.insert(columns[0][r]).second) << "twice: " << columns[0][r];
  }
}

}  // namespace
