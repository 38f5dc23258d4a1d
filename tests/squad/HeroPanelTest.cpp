// The hero panel: the perk price by the total of perk levels, the one-candidate buy and the roulette that
// pays at its end, the refusals, the owned-skin tiles and the worn skin's view; and the shipped menu's hero
// tab.
#include "squad/UIPanel_Hero.h"

#include <gtest/gtest.h>

#include <array>
#include <tuple>

#include "../economy/MenuScene.h"
#include "../ui/UiCanvas.h"
#include "HeroFixture.h"
#include "economy/CurrencyManager.h"
#include "engine/kernel/Find.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestDriver.h"
#include "squad/Costume_Selector.h"
#include "ui/HintPanel.h"
#include "ui/UIController.h"

namespace {

using game::perksType;
using game::Perks_UI_Script;

// Builds the hero panel in code instead of loading it from the menu scene. The constructor sets up
// the canvas, its controller and a wallet; heroes and panel stay null until MakePanel runs, so
// each test calls that first.
class HeroPanelTest : public squadtest::HeroTest {
 protected:
  HeroPanelTest() {
    canvas = uitest::MakeCanvas();
    frame = canvas->AddComponent<game::UIController>();
    frame->RaycastBlock = &uitest::Element("Block", canvas)->object();
    frame->RaycastBlock->SetActive(false);
    wallet = engine::Object::Create("Wallet")->AddComponent<game::CurrencyManager>();
  }

  // A label is no raycast target, so the price text lying over the buy button does not take the
  // press meant for the button.
  engine::Text* Label(const std::string& name, engine::Object* parent) {
    auto* t = uitest::Element(name, parent, {0, 0}, {10, 10})->object().AddComponent<engine::Text>();
    t->raycastTarget = false;
    return t;
  }

  // The panel over three perks (life, damage, dodge) at the given levels, all of top level 3.
  game::UIPanel_Hero* MakePanel(int life, int damage, int dodge) {
    // This order also fixes the tile order in listPerks: index 0 is life, 1 damage, 2 dodge.
    const std::vector<std::pair<perksType, int>> levels = {
        {perksType::lifeMax, life}, {perksType::Damage, damage}, {perksType::Dodge, dodge}};
    std::vector<game::PerksStats*> perks;
    for (auto [type, level] : levels) {
      game::PerksStats* perk = Perk(type, 3);
      // The level goes into the prefs before MakeHeroes runs and a frame passes, so the perk
      // starts at it; the tests rely on this when they read a price right after MakePanel.
      game::ZqPlayerPrefs::SetInt(perk->LevelKey(), level);
      perks.push_back(perk);
    }
    normal = Skin("Normal");
    banana = Skin("Banana");
    vip = Skin("VIP");
    // Ownership is saved under the number of the skin type. VIP gets no such entry and so counts
    // as not owned, while Normal is listed as owned without one.
    game::ZqPlayerPrefs::SetInt(std::to_string(static_cast<int>(game::skinType::Banana)) + "_OwnIt", 1);
    heroes = MakeHeroes({normal, banana, vip}, perks);
    Frames(1);

    engine::Object* root = &uitest::Element("HERO", canvas, {0, 0}, {1080, 1920})->object();
    // The panel stays inactive while its parts are added and its fields filled, so it does not
    // come up half wired; ShowInstantly brings it up at the end.
    root->SetActive(false);
    root->AddComponent<engine::CanvasGroup>();
    panel = root->AddComponent<game::UIPanel_Hero>();
    panel->PanelName = game::UIPanelName::HERO;
    // Indexed by the sum of the perk levels. Three perks of top level 3 can reach a sum of 9, but
    // the table has four entries, so sums of 3 and more cost 400.
    panel->priceLVLUp = {100, 200, 300, 400};
    panel->perksPanel = &uitest::Element("Perks", root, {0, 0}, {1080, 1400})->object();
    panel->outfitPanel = &uitest::Element("Outfits", root, {0, 0}, {1080, 1400})->object();
    int i = 0;
    for (auto [type, level] : levels) {
      const glm::vec2 at{-300.0f + 300.0f * static_cast<float>(i), 200.0f};
      engine::Object* o = &uitest::Element("Tile" + std::to_string(i++), &*panel->perksPanel, at, {250, 250})->object();
      auto* background = o->AddComponent<engine::Image>();
      auto* outline = o->AddComponent<engine::Outline>();
      auto* tile = o->AddComponent<Perks_UI_Script>();
      tile->type = type;
      tile->background = background;
      tile->outline = outline;
      tile->selectedColor = {1, 0.5f, 0, 1};
      tile->lvlPerks = Label("Level", o);
      tile->lvlPerksMax = &uitest::Element("Max", o)->object();
      panel->listPerks.emplace_back(tile);
    }
    engine::Object* buy = &uitest::Element("Buy", &*panel->perksPanel, {0, -500}, {400, 120})->object();
    buy->AddComponent<engine::Image>();
    buy->AddComponent<engine::Button>()->onClick.Add([this] { panel->TryLVLUpPerks(); });
    panel->bouttonBuyPerks = buy;
    panel->priceText = Label("Price", buy);
    panel->textLife = Label("Life", &*panel->perksPanel);
    panel->parentSkins = &uitest::Element("Skins", &*panel->outfitPanel)->object();
    panel->parentView3D = engine::Object::Create("View3D");
    engine::Object* tileTemplate = &uitest::Element("SkinTile", &*panel->outfitPanel)->object();
    tileTemplate->SetActive(false);
    auto* selector = tileTemplate->AddComponent<game::Costume_Selector>();
    selector->selected_OBJ = &uitest::Element("Selected", tileTemplate)->object();
    panel->costume_Element = selector;
    panel->ShowInstantly();
    Frames(1);
    return panel;
  }

  int Level(perksType type) const { return heroes->GetPerks(type)->lvlPerks; }
  int Total() const { return heroes->TotalLVLPerks(); }
  static std::string Toast() {
    const game::HintPanel* hint = engine::FindObjectOfType<game::HintPanel>();
    return hint && hint->text ? hint->text->text : "";
  }
  // Zeroing the total first makes AddCurrency end on exactly the given amount, whatever the wallet
  // held before.
  void SetGold(int gold) {
    wallet->totalCurrency = 0;
    wallet->AddCurrency(gold, 0.0f, game::CurrencyType::Soft, false, nullptr, false);
  }

  engine::Object* canvas = nullptr;
  game::UIController* frame = nullptr;
  game::CurrencyManager* wallet = nullptr;
  game::HeroManager* heroes = nullptr;
  game::UIPanel_Hero* panel = nullptr;
  game::SkinScript_Hero *normal = nullptr, *banana = nullptr, *vip = nullptr;
};

TEST_F(HeroPanelTest, ThePriceFollowsTheSumOfPerkLevelsAndStopsAtTheTablesEnd) {
  MakePanel(0, 0, 0);
  // Sums 0 and 2 pick entries 0 and 2 of the table, 100 and 300. Sum 7 lies past the last index,
  // 3, and gets the last price, 400.
  for (auto [levels, price] : {std::tuple{std::array{0, 0, 0}, 100}, std::tuple{std::array{1, 1, 0}, 300},
                               std::tuple{std::array{3, 3, 1}, 400}}) {
    heroes->GetPerks(perksType::lifeMax)->SetLvlPerks(levels[0]);
    heroes->GetPerks(perksType::Damage)->SetLvlPerks(levels[1]);
    heroes->GetPerks(perksType::Dodge)->SetLvlPerks(levels[2]);
    EXPECT_EQ(panel->GetPricePerks(), price) << levels[0] + levels[1] + levels[2] << " levels";
  }
}

TEST_F(HeroPanelTest, WithOneCandidateTheBuyRaisesItAtOnceAndTheControlGoesAtTheTop) {
  // Life and damage are at their top level, which leaves dodge as the one candidate, so its level
  // must rise within the press itself, with no frame run in between. The sum 7 costs 400: 1000
  // falls to 600, which still pays for the second press.
  MakePanel(3, 3, 1);
  SetGold(1000);
  EXPECT_EQ(panel->priceText->text, "400");
  ASSERT_TRUE(engine::UiTestDriver::Press(*panel->bouttonBuyPerks));
  EXPECT_EQ(Level(perksType::Dodge), 2);
  EXPECT_EQ(wallet->totalCurrency, 600);
  EXPECT_TRUE(panel->bouttonBuyPerks->GetComponent<engine::Button>()->interactable);
  EXPECT_EQ(panel->listPerks[2]->lvlPerks->text, "2");
  ASSERT_TRUE(engine::UiTestDriver::Press(*panel->bouttonBuyPerks));
  EXPECT_EQ(Level(perksType::Dodge), 3);
  EXPECT_FALSE(panel->bouttonBuyPerks->activeSelf()) << "every perk at its top";
  EXPECT_TRUE(panel->listPerks[2]->lvlPerksMax->activeSelf());
}

TEST_F(HeroPanelTest, TheRouletteNeverRepeatsAHighlightAndPaysForTheRaisedPerkAtItsEnd) {
  // Two candidates (the dodge perk is at its top): each jump of the highlight must go to the other tile.
  MakePanel(0, 0, 3);
  // The sum 3 picks the last entry, 400, so 450 gold pays for one raise and leaves 50.
  SetGold(450);
  ASSERT_TRUE(engine::UiTestDriver::Press(*panel->bouttonBuyPerks));
  EXPECT_FALSE(panel->bouttonBuyPerks->GetComponent<engine::Button>()->interactable);
  EXPECT_TRUE(frame->RaycastBlock->activeSelf()) << "input blocked during the roulette";
  std::vector<const Perks_UI_Script*> highlights;
  // The cap of 200 frames ends the loop even if the block is never lifted; the check on
  // RaycastBlock after it then fails. The two checks inside come before the frame step, so the
  // frame that raises and pays is judged after the loop.
  for (int frameIndex = 0; frameIndex < 200 && frame->RaycastBlock->activeSelf(); ++frameIndex) {
    EXPECT_EQ(Total(), 3) << "nothing raised before the end";
    EXPECT_EQ(wallet->totalCurrency, 450) << "paid at the end";
    Frames(1);
    const Perks_UI_Script* now = panel->Highlighted();
    // Only changes are recorded. A jump onto the same tile would add nothing and so show up as too
    // few entries, which is what the lower bound below catches.
    if (now && (highlights.empty() || highlights.back() != now)) highlights.push_back(now);
  }
  EXPECT_GE(highlights.size(), 8u) << "about ten jumps, each to the other tile";
  EXPECT_LE(highlights.size(), 10u);
  // Which of the two candidates wins is left open, so the sum is checked, 3 to 4, and not a single
  // level.
  EXPECT_EQ(Total(), 4) << "one perk raised";
  EXPECT_EQ(Level(perksType::Dodge), 3);
  EXPECT_EQ(wallet->totalCurrency, 50);
  EXPECT_FALSE(frame->RaycastBlock->activeSelf());
  EXPECT_TRUE(panel->bouttonBuyPerks->GetComponent<engine::Button>()->interactable);
  EXPECT_EQ(panel->priceText->text, "400");
}

TEST_F(HeroPanelTest, TooLittleGoldShowsTheToastAndChangesNothing) {
  MakePanel(0, 0, 0);
  SetGold(99);
  ASSERT_TRUE(engine::UiTestDriver::Press(*panel->bouttonBuyPerks));
  EXPECT_EQ(Toast(), "金币不足");
  // Longer than the 200 frames allowed to the roulette above, so one started by mistake would have
  // had time to pay and raise a perk.
  Frames(250);
  EXPECT_EQ(Total(), 0);
  EXPECT_EQ(wallet->totalCurrency, 99);
}

TEST_F(HeroPanelTest, TheOutfitsPageListsOwnedSkinsWithTheWornOneSelected) {
  MakePanel(0, 0, 0);
  panel->DisplayOutfit();
  EXPECT_TRUE(panel->outfitPanel->activeSelf());
  EXPECT_FALSE(panel->perksPanel->activeSelf());
  ASSERT_EQ(panel->listCostumeUI.size(), 2u) << "Normal and Banana; the VIP skin is not owned";
  game::Costume_Selector* worn = panel->currentCostume.get();
  ASSERT_NE(worn, nullptr);
  EXPECT_EQ(worn->skinCard->type, game::skinType::Normal);
  EXPECT_TRUE(worn->selected_OBJ->activeSelf());
  ASSERT_EQ(panel->parentView3D->childCount(), 1u);

  game::Costume_Selector* other = panel->listCostumeUI[1].get();
  other->SelectCostume();
  // After the frame, one child under parentView3D means that the new skin's view replaced the old
  // one; two would mean that both were still there.
  Frames(1);
  EXPECT_EQ(panel->currentCostume.get(), other);
  EXPECT_FALSE(worn->selected_OBJ->activeSelf());
  EXPECT_TRUE(other->selected_OBJ->activeSelf());
  ASSERT_EQ(panel->parentView3D->childCount(), 1u);
  EXPECT_EQ(panel->parentView3D->children()[0]->GetComponent<game::SkinScript_Hero>()->type,
            game::skinType::Banana);
  EXPECT_EQ(heroes->GetCurrentSkin()->type, game::skinType::Banana);
}

// Runs on the real menu scene. The prefs caches outlive a single test, so they are cleared on both
// sides to keep values from leaking in or out.
class ShippedHeroScreenTest : public testing_support::WorldTest {
 protected:
  ShippedHeroScreenTest() { game::ZqPlayerPrefs::ClearCaches(); }
  ~ShippedHeroScreenTest() override { game::ZqPlayerPrefs::ClearCaches(); }
};

TEST_F(ShippedHeroScreenTest, TheTabOpensThePanelAndAPerkLevelIsBought) {
  economytest::PastTheTutorial(1);
  // Written before the scene loads, so its wallet starts with exactly the first price, 100, and
  // must end at 0.
  game::ZqPlayerPrefs::SetInt(game::CurrencyManager::kGoldKey, 100);
  world().LoadSceneNow(1);
  Frames(30);
  auto pressed = engine::UiTestDriver::Press("MenuUI/Tabs/Hero");
  ASSERT_TRUE(pressed) << pressed.reason;
  Frames(5);
  auto* panel = engine::FindObjectOfType<game::UIPanel_Hero>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->object().activeInHierarchy());
  EXPECT_EQ(panel->priceText->text, "100");
  EXPECT_EQ(panel->textLife->text, "100");
  ASSERT_TRUE(engine::UiTestDriver::Press(*panel->bouttonBuyPerks));
  Frames(240);
  EXPECT_EQ(game::HeroManager::instance->TotalLVLPerks(), 1);
  EXPECT_EQ(game::CurrencyManager::Instance->totalCurrency, 0);
  EXPECT_EQ(panel->priceText->text, "150");
}

}  // namespace
