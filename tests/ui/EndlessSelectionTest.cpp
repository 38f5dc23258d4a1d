// The endless run's squad choice: picks fill the first free slot, the start stays locked until every slot
// is filled, and the picked kinds join the squad for this run only.
#include "ui/UIPanel_Endless.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../squad/SquadFixture.h"
#include "UiCanvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestDriver.h"
#include "squad/SquaddieCard.h"

namespace {

using game::rareteCard;
using game::SquaddieCard;
using game::UnitType;

// Builds the selection panel in code and plays it by pressing cards and the start button through
// their canvas paths. The constructor makes only the scene, the canvas and its controller;
// MakePanel adds the cards, the start button and a gameplay panel to switch to, and has to run
// before any press or any read through the panel pointer. Keeping it separate lets a test set up
// its squad first. Results are read from the panel's label, lock and slots, and in the last test
// from the squad itself.
class EndlessSelectionTest : public squadtest::SquadTest {
 protected:
  EndlessSelectionTest() {
    MakeScene(game::GameMode::Endless);
    canvas = uitest::MakeCanvas();
    frame = canvas->AddComponent<game::UIController>();
  }

  // The panel with its cards in scene order; the sniper is owned through its stored experience, the
  // bazooka is not owned at all.
  void MakePanel() {
    engine::Object* root = &uitest::Element("ENDLESS_SELECTION", canvas, {0, 0}, {1080, 1920})->object();
    // Stays inactive while its fields are filled; showing it through the controller at the end of
    // MakePanel is what brings it up.
    root->SetActive(false);
    root->AddComponent<engine::CanvasGroup>();
    panel = root->AddComponent<game::UIPanel_Endless>();
    panel->PanelName = game::UIPanelName::ENDLESS_SELECTION;
    panel->cardsParent = &uitest::Element("Cards", root, {0, 300}, {1000, 600})->object();
    struct CardRow {
      UnitType type;
      const char* title;
      rareteCard grade;
    };
    int i = 0;
    // The rows are not in grade order, so the order the panel ends up with can't be mistaken for
    // the order of creation.
    for (const CardRow& s : {CardRow{UnitType::Rifle, "RIFLE", rareteCard::Common},
                          CardRow{UnitType::Bazooka, "BAZOOKA", rareteCard::Legendary},
                          CardRow{UnitType::Shotgun, "SHOTGUN", rareteCard::Common},
                          CardRow{UnitType::Sniper, "SNIPER", rareteCard::Rare},
                          CardRow{UnitType::Grenade, "GRENADE", rareteCard::Epic}}) {
      // Five cards 180 wide, 200 apart from -400 to 400, don't overlap, so a press lands on one
      // card only.
      engine::Object* o =
          &uitest::Element(s.title, &*panel->cardsParent, {-400.0f + 200 * i++, 0}, {180, 250})->object();
      o->AddComponent<engine::Image>();
      o->AddComponent<engine::Button>();
      auto* card = o->AddComponent<SquaddieCard>();
      // The cards hold bare pointers to these stats. Each sits in its own allocation, so its
      // address stays good while the vector grows.
      stats.push_back(std::make_unique<game::UnitStats>(s.title));
      card->unitStats = stats.back().get();
      card->typeUnit = s.type;
      card->cardRarete = s.grade;
      card->selectedFilter = engine::Object::Create("Selected", o);
      card->selectedFilter->SetActive(false);
      cardsByTitle[s.title] = card;
    }
    game::ZqPlayerPrefs::SetInt("SNIPERExperience", 2);
    engine::Object* start = &uitest::Element("Start", root, {0, -700}, {400, 120})->object();
    start->AddComponent<engine::Image>();
    panel->startButton = start->AddComponent<engine::Button>();
    panel->startButtonDescription = engine::Object::Create("Label", start)->AddComponent<engine::Text>();
    panel->startButtonLockedFilter = engine::Object::Create("Locked", start);

    engine::Object* gameplay = &uitest::Element("GAMEPLAY", canvas)->object();
    gameplay->SetActive(false);
    gameplay->AddComponent<engine::CanvasGroup>();
    auto* gameplayPanel = gameplay->AddComponent<game::UIPanel>();
    gameplayPanel->PanelName = game::UIPanelName::GAMEPLAY;
    frame->UIPanels = {panel, gameplayPanel};
    // The controller was added in the constructor, before it had any panels; turning the canvas
    // off and on enables it again with the list filled.
    canvas->SetActive(false);
    canvas->SetActive(true);
    frame->ShowPanelInstantly(game::UIPanelName::ENDLESS_SELECTION);
    Frames(1);
  }

  // A card's title is also its element's name, so the same string serves as path here and as key
  // in cardsByTitle.
  engine::PressResult Press(const std::string& title) {
    return engine::UiTestDriver::Press("Canvas/ENDLESS_SELECTION/Cards/" + title);
  }
  std::string Description() const { return panel->startButtonDescription->text; }
  // Either sign of a lock is enough for true, so expecting false demands both: the filter hidden
  // and the button interactable.
  bool Locked() const {
    return panel->startButtonLockedFilter->activeSelf() || panel->startButton->interactable == false;
  }

  engine::Object* canvas = nullptr;
  game::UIController* frame = nullptr;
  // Null until MakePanel runs; Description and Locked read through it.
  game::UIPanel_Endless* panel = nullptr;
  std::vector<std::unique_ptr<game::UnitStats>> stats;
  std::map<std::string, SquaddieCard*> cardsByTitle;
};

TEST_F(EndlessSelectionTest, OwnedCardsAreLaidOutByGradeAndTheOthersHidden) {
  MakePanel();
  // The grade runs from Legendary down to Common, and cards of equal grade keep their scene order:
  // RIFLE before SHOTGUN.
  std::vector<std::string> order;
  for (const auto& o : panel->orderedList) order.push_back(o->name());
  EXPECT_EQ(order, (std::vector<std::string>{"BAZOOKA", "GRENADE", "SNIPER", "RIFLE", "SHOTGUN"}));
  // Bazooka 0, grenade 1, sniper 2: the hidden card still counts.
  EXPECT_EQ(cardsByTitle["SNIPER"]->object().siblingIndex(), 2);
  EXPECT_FALSE(cardsByTitle["BAZOOKA"]->object().activeSelf());  // never owned, but keeps its place
  EXPECT_TRUE(cardsByTitle["GRENADE"]->object().activeSelf());   // a starter kind
}

TEST_F(EndlessSelectionTest, TheStartStaysLockedUntilEverySlotIsFilled) {
  MakePanel();
  EXPECT_EQ(Description(), "0/3");
  ASSERT_TRUE(Press("RIFLE"));
  EXPECT_EQ(Description(), "1/3");
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(cardsByTitle["RIFLE"]->selectedFilter->activeSelf());
  EXPECT_FALSE(engine::UiTestDriver::Press("Canvas/ENDLESS_SELECTION/Start"));

  // RIFLE holds slot 0 and SNIPER takes slot 1. Picking RIFLE again empties slot 0 and leaves the
  // sniper where it is, so the count is 1 and SHOTGUN goes into slot 0.
  ASSERT_TRUE(Press("SNIPER"));
  ASSERT_TRUE(Press("RIFLE"));  // picked again: unpicked, its slot freed
  EXPECT_EQ(Description(), "1/3");
  EXPECT_FALSE(cardsByTitle["RIFLE"]->selectedFilter->activeSelf());
  ASSERT_TRUE(Press("SHOTGUN"));
  EXPECT_EQ(panel->cardsSelection[0].get(), cardsByTitle["SHOTGUN"]);  // the first free slot, not the last
  // Fills slot 2, the last free one; the label then changes from a count to the start text.
  ASSERT_TRUE(Press("GRENADE"));
  EXPECT_EQ(Description(), game::UIPanel_Endless::kStartText);
  EXPECT_FALSE(Locked());

  ASSERT_TRUE(Press("RIFLE"));  // a fourth pick with every slot filled does nothing
  EXPECT_FALSE(cardsByTitle["RIFLE"]->selectedFilter->activeSelf());
  EXPECT_EQ(panel->SelectedCards(), 3);
}

TEST_F(EndlessSelectionTest, ThePickedKindsJoinTheSquadForThisRunOnly) {
  // The squad gets a template for each kind pressed below and is initialized before the panel
  // exists, so the hero is already its first unit.
  auto* hero = UnitTemplate("Rifle", {{"isHero", true}});
  MakeSquad(hero, {UnitTemplate("Rifle"), UnitTemplate("Shotgun"), UnitTemplate("Sniper"),
                   UnitTemplate("Grenade")});
  squad->Initialize();
  MakePanel();
  // SNIPER takes slot 0 and RIFLE slot 1, the second SNIPER frees slot 0, GRENADE takes it and
  // SHOTGUN goes to slot 2.
  for (const char* title : {"SNIPER", "RIFLE", "SNIPER", "GRENADE", "SHOTGUN"}) ASSERT_TRUE(Press(title));
  ASSERT_TRUE(engine::UiTestDriver::Press("Canvas/ENDLESS_SELECTION/Start"));

  // The hero, then the slots in order: the grenade took the sniper's freed first slot.
  std::vector<UnitType> kinds;
  for (const auto& unit : squad->units) kinds.push_back(unit->type);
  EXPECT_EQ(kinds,
            (std::vector<UnitType>{UnitType::Rifle, UnitType::Grenade, UnitType::Rifle, UnitType::Shotgun}));
  EXPECT_EQ(frame->GetCurrentPanel()->PanelName, game::UIPanelName::GAMEPLAY);
  // The stored unit counts must still read 0 after the start, since anything saved there would
  // outlive the run. The sniper is not in the list because it was unpicked.
  for (UnitType kind : {UnitType::Rifle, UnitType::Grenade, UnitType::Shotgun})
    EXPECT_EQ(game::ZqPlayerPrefs::GetInt(game::UnitsManager::CountKey(kind), 0), 0)
        << game::UnitTypeName(kind);
}

}  // namespace
