/*
 * Builds the state the unit card tests share. The constructor empties the preference caches, then
 * makes the canvas, the wallet, the achievements manager and the upgrade table, and the cards a
 * test makes later point at that one table and sit on that canvas unless given another parent. A
 * test sets balances and stored progress through the helpers, acts on a card, and reads the result
 * from the wallet, the achievements or the store.
 */
#pragma once
// A world for the unit cards: a wallet, an achievements manager that counts the card reports, one upgrade
// table and cards built in code with the texts, bar and upgrade control a menu card has.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../ui/UiCanvas.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/AchievementData.h"
#include "economy/AchievementsManager.h"
#include "economy/CurrencyManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/LevelManager.h"
#include "squad/SquadManager.h"
#include "squad/SquaddieCard.h"
#include "squad/UnitsUpgradeTable.h"
#include "support/TestWorld.h"

namespace cardtest {

// WakeAchievements makes one achievement for each id here, so an id added to this list can be read
// through Reported at once.
inline const char* const kCardReports[] = {"UNITS_UPGRADED", "UNITS_UPGRADED_ALLTIME",
                                           "LEVEL_MAX_UNITS_REACHED_ALLTIME", "UNITS_UNLOCKED_ALLTIME"};

class CardsTest : public testing_support::WorldTest {
 protected:
  CardsTest() {
    game::ZqPlayerPrefs::ClearCaches();
    canvas = uitest::MakeCanvas();
    wallet = engine::Object::Create("Wallet")->AddComponent<game::CurrencyManager>();
    WakeAchievements();
    table = Asset<game::UnitsUpgradeTable>("UPGRADES");
    // The six values in the two lists all differ, so a card that reads the wrong entry or the
    // wrong list shows a different number.
    table->expThresholds = {2, 5, 10};
    table->priceThresholds = {100, 250, 500};
  }
  // The caches belong to the class, not to this fixture, so they are emptied at both ends to keep
  // one test's values out of the next.
  ~CardsTest() override { game::ZqPlayerPrefs::ClearCaches(); }

  // The world's asset map takes ownership and the caller gets a plain pointer. A second asset
  // under the same name takes the first one's place, so names must differ within a test.
  template <class T>
  T* Asset(const std::string& name) {
    auto made = std::make_unique<T>();
    T* asset = made.get();
    world().assets()[name] = std::move(made);
    return asset;
  }

  // The holder stays inactive while the manager is added and given its data, so the data is in
  // place before activation lets the manager start.
  void WakeAchievements() {
    auto* data = Asset<game::AchievementData>("CARD_ACHIEVEMENTS");
    for (const char* id : kCardReports) {
      game::AchievementData::Achievement a;
      a.ID = a.title = a.description = id;
      a.category = game::AchievementData::Achievement::Category::AllTime;
      a.steps.resize(1);
      // The single step's goal and goalProgress are both 1000; keep them equal when changing
      // either.
      a.steps[0].goal = 1000;
      a.goalProgress = 1000;
      data->achievements.push_back(a);
    }
    engine::Object* object = engine::Object::Create("Achievements");
    object->SetActive(false);
    achievements = object->AddComponent<game::AchievementsManager>();
    achievements->achievementsData = data;
    object->SetActive(true);
  }

  // Find's result is used without a check, so ask only for ids listed in kCardReports.
  int Reported(const char* id) const { return achievements->Find(id)->currentProgress; }

  // Zeroing first makes this a set, not an add: after a balance of 300, SetGold(50) leaves 50 and
  // not 350.
  void SetGold(int gold) {
    wallet->totalCurrency = 0;
    wallet->AddCurrency(gold, 0.0f, game::CurrencyType::Soft, false, nullptr, false);
  }
  void SetGems(int gems) {
    wallet->totalHardCurrency = 0;
    wallet->AddCurrency(gems, 0.0f, game::CurrencyType::Hard, false, nullptr, false);
  }

  // A card of the kind with its texts, bar, cover and upgrade control, under `parent` (the canvas when
  // none).
  game::SquaddieCard* MakeCard(game::UnitType type, const std::string& title,
                               game::rareteCard grade = game::rareteCard::Common, int worldUnlocked = 0,
                               engine::Object* parent = nullptr) {
    // The stats are filed under the title, so two cards in one test need different titles or the
    // second card's stats replace the first's.
    auto* stats = Asset<game::UnitStats>("STATS_" + title);
    stats->title = title;
    stats->worldUnlocked = worldUnlocked;
    stats->visual = "unit_" + title;
    engine::Object* root = &uitest::Element(title, parent ? parent : canvas, {0, 0}, {200, 280})->object();
    root->AddComponent<engine::Image>();
    root->AddComponent<engine::Button>();
    auto* card = root->AddComponent<game::SquaddieCard>();
    card->typeUnit = type;
    card->cardRarete = grade;
    card->unitStats = stats;
    card->unitsUpgradeTable = table;
    card->level = Text("Level", root);
    card->experience = Text("Experience", root);
    card->upgradePrice = Text("Price", root);
    engine::Object* bar = &uitest::Element("Bar", root, {0, -60}, {180, 20})->object();
    auto* slider = bar->AddComponent<engine::Slider>();
    auto* fill = uitest::Element("Fill", bar);
    fill->object().AddComponent<engine::Image>();
    slider->fillRect = fill;
    card->expSlider = slider;
    engine::Object* upgrade = &uitest::Element("Upgrade", root, {0, -110}, {180, 50})->object();
    upgrade->AddComponent<engine::Image>();
    auto* button = upgrade->AddComponent<engine::Button>();
    // The handler holds a plain pointer to the card, which is sound while the button lives on a
    // child of the card's own object.
    button->onClick.Add([card] { card->OnUpgradeButtonClicked(); });
    card->upgradeButton = button;
    engine::Object* cover = &uitest::Element("Locked", root, {0, 0}, {200, 280})->object();
    // The cover spans the whole 200 x 280 card, so it must not be a raycast target or it would
    // catch clicks meant for the button below.
    cover->AddComponent<engine::Image>()->raycastTarget = false;
    card->lockedFilter = cover;
    card->unlockPrice = Text("UnlockPrice", root);
    card->upgradeIcon = uitest::Element("Icon", root, {80, 120}, {30, 30})->object().AddComponent<engine::Image>();
    return card;
  }

  engine::Text* Text(const std::string& name, engine::Object* parent) {
    auto* text = uitest::Element(name, parent, {0, 0}, {10, 10})->object().AddComponent<engine::Text>();
    text->raycastTarget = false;
    return text;
  }

  // The cards join the list after the component is added, so whatever the manager does on being
  // added sees an empty list.
  game::SquadManager* MakeCollection(const std::vector<game::SquaddieCard*>& cards) {
    auto* squad = engine::Object::Create("Squad")->AddComponent<game::SquadManager>();
    for (auto* card : cards) squad->cards.emplace_back(card);
    return squad;
  }

  // Both keys come from the card, so its unit type must be set first. This writes the preferences
  // and leaves the card's own fields as they were.
  static void Store(const game::SquaddieCard& card, int level, int experience) {
    game::ZqPlayerPrefs::SetInt(card.LevelKey(), level);
    game::ZqPlayerPrefs::SetInt(card.ExperienceKey(), experience);
  }

  engine::Object* canvas = nullptr;
  game::CurrencyManager* wallet = nullptr;
  game::AchievementsManager* achievements = nullptr;
  game::UnitsUpgradeTable* table = nullptr;
};

}  // namespace cardtest
