// The squad screen: the five groups and the order inside them, the grids rebuilt a moment after the cards
// move, the scroll back to the top after a show, the card popup; and the shipped menu, where the tab opens
// the screen, a card upgrade is bought with presses and won card copies fly to the tab.
#include "squad/UIPanel_Squad.h"

#include <gtest/gtest.h>

#include "../economy/MenuScene.h"
#include "CardsFixture.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTestDriver.h"
#include "shop/ProductCatalog.h"
#include "squad/Popup_UpgradeSquad.h"
#include "shop/ProductIAPPremiumUnit.h"
#include "ui/UIController.h"

namespace {

using game::rareteCard;
using game::SquaddieCard;
using game::UnitType;

// Checks the squad screen twice: first on a panel built by hand, then in the real menu scene.
// MakePanel wires five groups, nine cards and the two popup cards, and leaves the screen switched
// off until a test shows it. ShowInstantly and UpdateOrder then move the cards between groups, and
// the tests read the result from the order of the children. Part of the work ends some frames
// later, so the number of frames run before a check matters. The second fixture loads the menu and
// acts through presses on named interface paths.
class SquadPanelTest : public cardtest::CardsTest {
 protected:
  engine::GridLayoutGroup* Group(const std::string& name, engine::Object* parent) {
    auto* group = uitest::Element(name, parent, {0, 0}, {1000, 400})->object().AddComponent<engine::GridLayoutGroup>();
    // The heading is the first child, so in a sorted group the cards start at index 1.
    uitest::Element("Heading", &group->object());
    return group;
  }

  // A panel with the five groups, all its cards first in the owned group as a designer would drop them.
  void MakePanel() {
    root = &uitest::Element("SQUAD", canvas, {0, 0}, {1080, 1920})->object();
    // The screen is switched off before the panel component is added and stays off during the
    // wiring, so the panel isn't shown with half of its references set.
    root->SetActive(false);
    root->AddComponent<engine::CanvasGroup>();
    panel = root->AddComponent<game::UIPanel_Squad>();
    panel->PanelName = game::UIPanelName::SQUAD;
    // The content is taller than the 1920 units of the screen, which gives the scroll test a
    // distance to travel.
    engine::Object* content = &uitest::Element("Content", root, {0, 0}, {1080, 4000})->object();
    panel->rect = root->AddComponent<engine::ScrollRect>();
    panel->rect->content = content->GetComponent<engine::RectTransform>();
    panel->VIPlayoutGroup = Group("VIP", content);
    panel->premiumLayoutGroup = Group("Premium", content);
    panel->yourCardsLayoutGroup = Group("Yours", content);
    panel->unlockableLayoutGroup = Group("Unlockable", content);
    panel->nextWorldsLayoutGroup = Group("Next", content);
    // The separators are the headings made by Group; the VIP group's heading isn't handed to the
    // panel.
    panel->separatorPremium = panel->premiumLayoutGroup->object().FindChild("Heading");
    panel->separatorYourCards = panel->yourCardsLayoutGroup->object().FindChild("Heading");
    panel->separatorUnlockable = panel->unlockableLayoutGroup->object().FindChild("Heading");
    panel->separatorNextWorlds = panel->nextWorldsLayoutGroup->object().FindChild("Heading");
    engine::Object* yours = &panel->yourCardsLayoutGroup->object();
    // World 1 is current, so the cards of worlds 2 and 3 belong to the worlds still to come.
    game::ZqPlayerPrefs::SetInt(game::LevelManager::Key_CurrentTheme, 1);
    // Owned: levels 2, 0 (3 copies) and 1, and an owned premium; locked: one of world 1, two of worlds 3 and 2,
    // the VIP unit and a premium unit not owned.
    two = MakeCard(UnitType::Sniper, "SNIPER", rareteCard::Rare, 0, yours);
    zero = MakeCard(UnitType::Rifle, "RIFLE", rareteCard::Common, 0, yours);
    one = MakeCard(UnitType::Shotgun, "SHOTGUN", rareteCard::Common, 0, yours);
    ownedPremium = MakeCard(UnitType::Paladin, "PALADIN", rareteCard::Premium, 0, yours);
    reached = MakeCard(UnitType::Akimbo, "AKIMBO", rareteCard::Common, 1, yours);
    world3 = MakeCard(UnitType::Minigun, "MINIGUN", rareteCard::Epic, 3, yours);
    world2 = MakeCard(UnitType::Spy, "SPY", rareteCard::Epic, 2, yours);
    vip = MakeCard(UnitType::Shock, "SHOCK", rareteCard::Premium, 0, yours);
    premium = MakeCard(UnitType::FutureSoldier, "FUTURE SOLDIER", rareteCard::Premium, 0, yours);
    // The numbers are level, then copies. Sniper and shotgun have no copies left and are owned
    // through their level alone.
    Store(*two, 2, 0);
    Store(*zero, 0, 3);
    Store(*one, 1, 0);
    Store(*ownedPremium, 0, 1);
    engine::Object* popup = &uitest::Element("Popup", root, {0, 0}, {800, 1100})->object();
    popup->SetActive(false);
    panel->popUp = popup;
    panel->popUpCardClassic = MakeCard(UnitType::None, "POPUP", rareteCard::Common, 0, popup);
    panel->popUpCardClassic->isPopUpCard = true;
    // Cleared so that the popup test can tell that the stats come from the card that was opened.
    panel->popUpCardClassic->unitStats = nullptr;
    panel->popUpCardPremium = MakeCard(UnitType::None, "POPUP_PREMIUM", rareteCard::Premium, 0, popup);
    panel->popUpCardPremium->isPopUpCard = true;
    panel->popUpCardPremium->unitStats = nullptr;
  }

  // Lists the children in hierarchy order, heading included, so a comparison checks both
  // membership and order.
  static std::vector<std::string> Names(const engine::GridLayoutGroup* group) {
    std::vector<std::string> out;
    for (engine::Object* child : group->object().children()) out.push_back(child->name());
    return out;
  }

  engine::Object* root = nullptr;
  game::UIPanel_Squad* panel = nullptr;
  SquaddieCard *two = nullptr, *zero = nullptr, *one = nullptr, *ownedPremium = nullptr, *reached = nullptr,
               *world3 = nullptr, *world2 = nullptr, *vip = nullptr, *premium = nullptr;
};

TEST_F(SquadPanelTest, ShowingSortsTheCardsIntoTheirGroupsAndOrdersThem) {
  MakePanel();
  panel->ShowInstantly();
  Frames(1);
  // Called directly, so the order can be checked at once without waiting for further frames.
  panel->UpdateOrder();
  using V = std::vector<std::string>;
  // The cards were created as sniper, rifle, shotgun, paladin, so this order can't be left over
  // from creation. Behind the premium card come levels 0, 1 and 2.
  EXPECT_EQ(Names(&*panel->yourCardsLayoutGroup), (V{"Heading", "PALADIN", "RIFLE", "SHOTGUN", "SNIPER"}))
      << "premium first, then by level and copies";
  EXPECT_EQ(Names(&*panel->premiumLayoutGroup), (V{"Heading", "FUTURE SOLDIER"}));
  EXPECT_EQ(Names(&*panel->unlockableLayoutGroup), (V{"Heading", "AKIMBO"}));
  // The minigun of world 3 was created before the spy of world 2, so this order takes a real sort.
  EXPECT_EQ(Names(&*panel->nextWorldsLayoutGroup), (V{"Heading", "SPY", "MINIGUN"})) << "by world";
  // Shock has the premium grade like the future soldier, but goes to the VIP group instead of the
  // premium one.
  EXPECT_EQ(Names(&*panel->VIPlayoutGroup), (V{"Heading", "SHOCK"}));
  EXPECT_FALSE(panel->VIPlayoutGroup->object().activeSelf()) << "the locked VIP card stays out of sight";

  panel->ShowInstantly();
  panel->UpdateOrder();
  // The lists are filled afresh on each show; appending would give 8 here and 4 below.
  EXPECT_EQ(panel->yourCards.size(), 4u) << "each card once after a second show";
  EXPECT_EQ(panel->nextWorldsCards.size(), 2u);
}

TEST_F(SquadPanelTest, TheGridsComeBackAMomentAfterTheCardsMoveAndTheScreenOpensAtTheTop) {
  MakePanel();
  panel->ShowInstantly();
  Frames(1);
  panel->UpdateOrder();
  EXPECT_FALSE(panel->yourCardsLayoutGroup->enabled()) << "switched off while the cards move";
  Frames(3);
  EXPECT_TRUE(panel->yourCardsLayoutGroup->enabled());
  EXPECT_TRUE(panel->yourCardsLayoutGroup->object().activeSelf());

  // A vertical position of 0 is the bottom of the content and 1 is the top, so the screen starts
  // at the end farthest from where it should return.
  panel->rect->SetNormalizedPosition({0.0f, 0.0f});
  panel->ShowInstantly();
  // The two waits bracket the half second: 25 frames fall short of it and 35 have passed it.
  Frames(25);
  EXPECT_FLOAT_EQ(panel->rect->normalizedPosition().y, 0.0f) << "not yet";
  Frames(10);
  EXPECT_FLOAT_EQ(panel->rect->normalizedPosition().y, 1.0f) << "back at the top 0.5 s after the show";
}

TEST_F(SquadPanelTest, AnObtainedPremiumUnitJoinsTheFrontOfYourCardsAndItsEmptyGroupGoes) {
  MakePanel();
  // The grant reaches the card through the collection, so one has to exist; it holds just the card
  // being bought.
  MakeCollection({premium});
  auto* ui = engine::Object::Create("UI")->AddComponent<game::UIController>();
  // The panel is registered with the interface controller before the grant, as the squad screen is
  // meant to be the one on show when the purchase comes in.
  ui->UIPanels.emplace_back(panel);
  auto* catalog = engine::Object::Create("Catalog")->AddComponent<game::ProductCatalog>();
  auto* offer = engine::Object::Create("Offer", &catalog->object())->AddComponent<game::ProductIAPPremiumUnit>();
  // The kind ties the offer to the card made by MakePanel.
  offer->typeUnit = UnitType::FutureSoldier;
  panel->ShowInstantly();
  Frames(2);
  catalog->GrantAsBought(*offer);  // bought by itself while the squad screen is shown
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt("FUTURE SOLDIERExperience", 0), 1);
  // Index 0 is the heading, so index 1 is the first card. No frame runs between the grant and this
  // check, so the move happens within the grant.
  EXPECT_EQ(panel->yourCardsLayoutGroup->object().children()[1]->name(), "FUTURE SOLDIER")
      << "the last premium moved stands on top";
  // The future soldier was the only card in the premium group. The group is checked a few frames
  // later, when only its heading is left.
  Frames(4);
  EXPECT_FALSE(panel->premiumLayoutGroup->object().activeSelf()) << "every premium unit owned";

  catalog->GrantAsBought(*offer);
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt("FUTURE SOLDIERExperience", 0), 1) << "a premium card takes one copy";
}

TEST_F(SquadPanelTest, ACardOpensItsKindInThePopupCardOfItsGrade) {
  MakePanel();
  panel->ShowInstantly();
  Frames(2);
  // A recognisable value, so the check below can see it arrive on the popup card.
  zero->previewSprite = "unit_rifle";
  zero->OpenPopUp(true);
  SquaddieCard& popUp = *panel->popUpCardClassic;
  EXPECT_TRUE(panel->popUp->activeSelf());
  EXPECT_TRUE(popUp.object().activeSelf());
  EXPECT_FALSE(panel->popUpCardPremium->object().activeSelf());
  EXPECT_EQ(popUp.typeUnit, UnitType::Rifle);
  // The pointers are compared: the popup card shares the stats of the opened card and has no copy
  // of its own.
  EXPECT_EQ(popUp.unitStats.get(), zero->unitStats.get());
  EXPECT_EQ(popUp.previewSprite, "unit_rifle");
  // The texts are read a frame after opening, unlike the kind, stats and sprite above.
  Frames(1);
  // Levels are stored from 0 and shown from 1, so level 0 reads as 1. The line below shows 3
  // copies held against 2 needed.
  EXPECT_EQ(popUp.level->text, "LVL 1");
  EXPECT_EQ(popUp.experience->text, "3/2");

  // Opening a premium card while the other popup card is up swaps the two, so only one of them is
  // visible.
  ownedPremium->OpenPopUp(false);
  EXPECT_TRUE(panel->popUpCardPremium->object().activeSelf());
  EXPECT_FALSE(popUp.object().activeSelf());
}

// The shipped menu: the squad tab opens the screen, the starters are owned and a card's upgrade is bought
// with presses when the gold is there.
class ShippedSquadScreenTest : public testing_support::WorldTest {
 protected:
  // The preference caches outlive a single fixture, so they are emptied on both sides of each
  // test; otherwise values from one test could show up in the next.
  ShippedSquadScreenTest() { game::ZqPlayerPrefs::ClearCaches(); }
  ~ShippedSquadScreenTest() override { game::ZqPlayerPrefs::ClearCaches(); }
};

TEST_F(ShippedSquadScreenTest, TheTabOpensTheScreenAndACardUpgradeIsBought) {
  economytest::PastTheTutorial(1);
  // Progress and gold are stored before the scene is loaded, so the menu starts with them. An
  // upgrade costs 50, as the balance at the end shows.
  game::ZqPlayerPrefs::SetInt(game::CurrencyManager::kGoldKey, 60);
  world().LoadSceneNow(1);
  Frames(30);
  const engine::Object* dot = engine::UiTestDriver::Find("MenuUI/Tabs/Squad/Dot");
  ASSERT_NE(dot, nullptr);
  EXPECT_TRUE(dot->activeSelf());
  // The gold covers only one upgrade at 50, but the count still takes in all three starters, as
  // each is judged by itself.
  EXPECT_EQ(engine::UiTestDriver::Find("MenuUI/Tabs/Squad/Dot/Count")->GetComponent<engine::TextBase>()->text, "3")
      << "the three starters can each be upgraded";
  ASSERT_TRUE(game::Popup_UpgradeSquad::Instance) << "the home screen holds the squad-upgrade popup";
  // Opened on purpose, to see that a change of tab closes it.
  game::Popup_UpgradeSquad::Instance->Open();
  Frames(1);
  ASSERT_TRUE(game::Popup_UpgradeSquad::Instance->popup->object().activeSelf());
  ASSERT_TRUE(engine::UiTestDriver::Press("MenuUI/Tabs/Squad"));
  // Checked right after the press, with no frame in between.
  EXPECT_FALSE(game::Popup_UpgradeSquad::Instance->popup->object().activeSelf()) << "left with the home tab";
  Frames(40);
  auto* panel = engine::FindObjectOfType<game::UIPanel_Squad>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->object().activeInHierarchy());
  EXPECT_EQ(panel->yourCards.size(), 3u) << "the three starters";
  ASSERT_TRUE(game::SquadManager::Instance);
  SquaddieCard* rifle = game::SquadManager::Instance->GetCard(UnitType::Rifle);
  ASSERT_NE(rifle, nullptr);
  EXPECT_EQ(rifle->level->text, "LVL 1");
  ASSERT_TRUE(rifle->upgradeButton);
  // The result carries a reason when the press doesn't get through, and the assertion prints it.
  auto pressed = engine::UiTestDriver::Press(rifle->upgradeButton->object());
  ASSERT_TRUE(pressed) << pressed.reason;
  // The stored values and the label are read only after the upgrade has had time to finish.
  Frames(60);
  // The stored level goes from 0 to 1 while the label goes from 1 to 2.
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt("RIFLELevel", -1), 1);
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt("RIFLEExperience", -1), 0);
  // 60 gold less the price of 50 leaves 10.
  EXPECT_EQ(game::CurrencyManager::Instance->totalCurrency, 10);
  EXPECT_EQ(rifle->level->text, "LVL 2");

  // The card opens its popup with the details.
  auto opened = engine::UiTestDriver::Press(rifle->object());
  ASSERT_TRUE(opened) << opened.reason;
  ASSERT_TRUE(panel->popUp->activeSelf());
  // The popup card's texts are filled in by the next frame.
  Frames(1);
  EXPECT_EQ(panel->popUpCardClassic->title->text, "RIFLE");
  EXPECT_EQ(panel->popUpCardClassic->level->text, "LVL 2");

  // Leaving the tab takes the card popup with it.
  ASSERT_TRUE(engine::UiTestDriver::Press("MenuUI/Tabs/Home"));
  EXPECT_FALSE(panel->popUp->activeSelf());
}

TEST_F(ShippedSquadScreenTest, WonCardCopiesFlyToTheSquadTab) {
  economytest::PastTheTutorial(1);
  world().LoadSceneNow(1);
  Frames(30);
  ASSERT_TRUE(game::SquadManager::Instance);
  SquaddieCard* rifle = game::SquadManager::Instance->GetCard(UnitType::Rifle);
  ASSERT_NE(rifle, nullptr);
  const engine::Object* home = engine::UiTestDriver::Find("MenuUI/Tabs/Home");
  ASSERT_NE(home, nullptr);
  // Two copies are won with the home tab as their starting object, well away from the squad tab.
  // The cast is there because the pointer is held as const.
  rifle->AddExp(2, const_cast<engine::Object*>(home));
  Frames(1);
  // Picks out the flying copies by the name that instantiated objects carry, so a template without
  // the suffix isn't counted.
  auto copies = [] {
    std::vector<engine::Object*> found;
    for (engine::Image* image : engine::FindObjectsOfType<engine::Image>())
      if (image->object().name() == "FlyingCopy(Clone)") found.push_back(&image->object());
    return found;
  };
  // These references turn null when their object is destroyed; raw pointers would dangle in the
  // loop below.
  std::vector<engine::Ref<engine::Object>> flying;
  for (engine::Object* copy : copies()) flying.emplace_back(copy);
  ASSERT_EQ(flying.size(), 2u);

  // Where each copy was on its last frame before it was taken away on arrival.
  std::vector<glm::vec3> last(flying.size());
  // The position is noted before each frame runs, so the last value kept is from the frame before
  // the copy vanished. The 150 frames are an upper limit for the whole flight.
  for (int frame = 0; frame < 150; ++frame) {
    for (std::size_t i = 0; i < flying.size(); ++i)
      if (engine::Object* copy = flying[i].get()) last[i] = copy->transform().position();
    Frames(1);
  }
  for (const auto& copy : flying) EXPECT_EQ(copy.get(), nullptr) << "every copy is gone once it arrives";
  for (const glm::vec3& at : last) {
    const auto distanceTo = [&](const char* tab) {
      return glm::distance(at, engine::UiTestDriver::Find(std::string("MenuUI/Tabs/") + tab)->transform().position());
    };
    // The last noted position lies just short of the target, so the test asks which tab is nearest
    // instead of expecting an exact match.
    const float toSquad = distanceTo("Squad");
    for (const char* other : {"Home", "Hero", "Shop"}) EXPECT_LT(toSquad, distanceTo(other)) << other;
  }
}

}  // namespace
