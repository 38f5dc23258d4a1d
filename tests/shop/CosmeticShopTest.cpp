// The cosmetic shop: prices, the random draw paid in gold, the selection files, and the pieces that show
// the selection.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/ZqPlayerPrefs.h"
#include "economy/CurrencyManager.h"
#include "engine/kernel/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/BUTTON_TryUnlockRandom.h"
#include "shop/ItemCategory.h"
#include "shop/ShopItem.h"
#include "shop/ShopItem_Color.h"
#include "shop/ShopItem_Spawnable.h"
#include "shop/ShopManager.h"
#include "shop/ShopProgressTracker.h"
#include "shop/ShopTab.h"
#include "shop/SpawnableDisplayer.h"
#include "support/TestWorld.h"
#include "ui/UIController.h"
#include "ui/UIPanel.h"

namespace {

using game::ItemCategory;
using game::ShopCategoryItem;
using game::ShopItem;
using game::ShopManager;

// Describes one category of a test shop. With the default count a shelf starts with its first item
// unlocked; for hats that is "NoHat", the choice of wearing none.
struct Shelf {
  ShopCategoryItem type;
  std::vector<std::string> items;
  size_t defaults = 1;  // how many of the first items are unlocked by default
};

class CosmeticShopTest : public testing_support::WorldTest {
 protected:
  // The preference caches are static, so they are emptied on both sides of a test to keep its
  // unlocks and gold from reaching another one.
  CosmeticShopTest() { game::ZqPlayerPrefs::ClearCaches(); }
  ~CosmeticShopTest() override { game::ZqPlayerPrefs::ClearCaches(); }

  // Three shelves with 3, 3 and 2 items make 8, of which the first of each, 3 in all, are
  // unlocked. Many numbers below rest on this: with three unlocked items a draw costs 300.
  const std::vector<Shelf> kAll = {{ShopCategoryItem::HAT, {"NoHat", "Cap", "Helmet"}},
                                   {ShopCategoryItem::COLOR, {"White", "Red", "Blue"}},
                                   {ShopCategoryItem::ANIMATION, {"Wave", "Dance"}}};

  // A shop with a wallet holding `gold`, one tab and one category per shelf listed, started.
  ShopManager* MakeShop(const std::vector<Shelf>& shelves, int gold = 1000) {
    // A test may build a shop more than once, and pointers kept from the previous one would refer
    // to destroyed objects.
    items.clear();
    categories.clear();
    // The wallet takes its opening gold from this preference, so it has to be stored before the
    // wallet wakes. Each new shop resets the gold, even after a relaunch.
    game::ZqPlayerPrefs::SetInt(game::CurrencyManager::kGoldKey, gold);
    engine::Object* root = engine::Object::Create("ShopRoot");
    // Keeps everything asleep until tabs, categories and items are wired; waking earlier would
    // start the shop with empty lists.
    root->SetActive(false);
    wallet = engine::Object::Create("Wallet", root)->AddComponent<game::CurrencyManager>();
    shop = engine::Object::Create("Shop", root)->AddComponent<ShopManager>();
    shop->_unlockPrice = {100, 200, 300};
    shop->_tabSelectedColor = {1, 1, 0, 1};
    shop->_tabUnselectedColor = {0.5f, 0.5f, 0.5f, 1};
    for (const Shelf& shelf : shelves) {
      const std::string name = game::ShopCategoryItemName(shelf.type);
      engine::Object* tabObject = engine::Object::Create("Tab_" + name, root);
      tabObject->AddComponent<engine::Image>();
      auto* tab = tabObject->AddComponent<game::ShopTab>();
      tab->_tabCategory = shelf.type;
      shop->_shopTabs.emplace_back(tab);
      engine::Object* categoryObject = engine::Object::Create(name, root);
      auto* category = categoryObject->AddComponent<ItemCategory>();
      category->_itemCategory = shelf.type;
      for (size_t i = 0; i < shelf.items.size(); ++i) {
        // The object's name doubles as the item's id, in the unlock preference ("SHOP_Cap") and in
        // the selection file. It is also the key of the items map, so names must differ across all
        // shelves.
        engine::Object* itemObject = engine::Object::Create(shelf.items[i], categoryObject);
        // Colours and hats need their own item classes; other categories use the plain one. A test
        // may cast a hat to ShopItem_Spawnable because of this choice.
        ShopItem* item =
            shelf.type == ShopCategoryItem::COLOR
                ? itemObject->AddComponent<game::ShopItem_Color>()
                : (shelf.type == ShopCategoryItem::HAT ? itemObject->AddComponent<game::ShopItem_Spawnable>()
                                                       : itemObject->AddComponent<ShopItem>());
        item->_isUnlockByDefault = i < shelf.defaults;
        item->_lockedImage = engine::Object::Create("Lock", itemObject);
        category->_items.emplace_back(item);
        items[shelf.items[i]] = item;
      }
      shop->_itemCategories.emplace_back(category);
      categories[shelf.type] = category;
    }
    root->SetActive(true);
    Frames(2);
    return shop;
  }

  std::string FileText(ShopCategoryItem type) const {
    return engine::Files::ReadText(dataDir() / game::ShopCategoryItemName(type)).value_or("<none>");
  }

  // Goes through the map, so the names come out in alphabetical order, not in shelf order.
  std::vector<std::string> Unlocked() const {
    std::vector<std::string> names;
    for (const auto& [name, item] : items)
      if (item->IsUnlocked()) names.push_back(name);
    return names;
  }

  // Runs the draw's animation to its end.
  void FinishDraw() { Frames(4 * 60); }

  game::CurrencyManager* wallet = nullptr;
  ShopManager* shop = nullptr;
  std::map<std::string, ShopItem*> items;
  std::map<ShopCategoryItem, ItemCategory*> categories;
};

TEST_F(CosmeticShopTest, ThePriceFollowsTheNumberOfUnlockedItems) {
  const struct {
    size_t unlocked;
    // The first price holds for none or one unlocked item, then each further item moves one price
    // on: two cost 200, three cost 300. Five would run past the end of the list, so the last price
    // stays.
    int price;
  } cases[] = {{0, 100}, {1, 100}, {2, 200}, {3, 300}, {5, 300}};  // prices 100, 200, 300
  for (const auto& c : cases) {
    MakeShop({{ShopCategoryItem::HAT, {"A", "B", "C", "D", "E", "F"}, c.unlocked}});
    EXPECT_EQ(shop->UnlockedItems(), static_cast<int>(c.unlocked));
    EXPECT_EQ(shop->CurrentUnlockPrice(), c.price) << c.unlocked;
    // Removes the shop with its wallet at once, so that the next case does not run beside the
    // previous shop.
    engine::DestroyImmediate(shop->object().root());
  }
}

TEST_F(CosmeticShopTest, ADrawIsPaidInGoldUnlocksOneItemAndIsKeptAcrossARestart) {
  MakeShop(kAll);
  std::vector<ShopItem*> announced;
  ShopManager::OnItemUnlocked.Add([&](ShopItem* item) { announced.push_back(item); }, shop);

  const int price = shop->CurrentUnlockPrice();
  shop->TryUnlockRandom();
  // The gold, 300 of the 1000, is taken when the draw begins and not when the item appears.
  EXPECT_EQ(wallet->totalCurrency, 1000 - price);
  EXPECT_FALSE(shop->CanInteract());
  shop->TryUnlockRandom();  // a second press during the draw does nothing
  EXPECT_EQ(wallet->totalCurrency, 1000 - price);
  FinishDraw();
  EXPECT_TRUE(shop->CanInteract());
  ASSERT_EQ(announced.size(), 1u);
  ShopItem* drawn = announced.front();
  // The three default items plus the one drawn.
  EXPECT_EQ(Unlocked().size(), 4u);
  EXPECT_TRUE(drawn->IsUnlocked());
  ItemCategory* category = drawn->_parentCategory.get();
  // The drawn item is also put on: it becomes its category's selection, and that choice is written
  // to the file without a further press.
  EXPECT_EQ(category->CurrentlySelectedItem(), drawn);
  EXPECT_NE(FileText(category->ShopItemCategory()).find("\"SavedItemID\":\"" + drawn->UniqueID() + "\""),
            std::string::npos);
  // Only the id and the category are carried over the relaunch, because the item pointers belong
  // to the old shop.
  const std::string drawnName = drawn->UniqueID();
  const ShopCategoryItem drawnType = category->ShopItemCategory();

  Relaunch();
  // Without this the second shop could be answered from memory, and the test would not show that
  // the unlock was stored.
  game::ZqPlayerPrefs::ClearCaches();
  MakeShop(kAll);
  EXPECT_EQ(Unlocked().size(), 4u);
  EXPECT_TRUE(items[drawnName]->IsUnlocked());
  EXPECT_EQ(categories[drawnType]->CurrentlySelectedItem(), items[drawnName]);
}

TEST_F(CosmeticShopTest, TheDrawButtonWaitsForTheDrawAndForEnoughGold) {
  // One draw costs 300, so 400 gold pays for the first and leaves 100, too little for a second.
  MakeShop(kAll, 400);
  engine::Object* object = engine::Object::Create("Draw");
  auto* button = object->AddComponent<engine::Button>();
  auto* draw = object->AddComponent<game::BUTTON_TryUnlockRandom>();
  draw->m_PriceDisplayer = engine::Object::Create("Price")->AddComponent<engine::Text>();
  Frames(10);
  EXPECT_TRUE(button->interactable);
  EXPECT_EQ(draw->m_PriceDisplayer->text, "300");
  button->onClick.Raise();
  // Forty frames give the button time to follow a change, yet end well before the draw does.
  Frames(40);
  EXPECT_FALSE(button->interactable);  // drawing, with 100 gold left
  // Brings the wallet to 600, so from here only the running draw can hold the button back.
  wallet->AddCurrency(500, 0, game::CurrencyType::Soft, false, nullptr, false);
  Frames(40);
  EXPECT_FALSE(button->interactable);  // still drawing, now with enough gold
  FinishDraw();
  // Four items are now unlocked, but 300 is the last price in the list and still applies; 600 gold
  // is enough.
  EXPECT_TRUE(button->interactable);
  wallet->RemoveCurrency(400, game::CurrencyType::Soft, false);
  Frames(40);
  EXPECT_FALSE(button->interactable);  // 200 gold for a 300 draw
}

TEST_F(CosmeticShopTest, ASingleCandidateIsUnlockedAtOnceAndNothingLeftCostsNothing) {
  // "NoHat" is unlocked by default, which leaves "Cap" as the one candidate.
  MakeShop({{ShopCategoryItem::HAT, {"NoHat", "Cap"}}});
  shop->TryUnlockRandom();
  EXPECT_TRUE(items["Cap"]->IsUnlocked());  // no animation
  EXPECT_TRUE(shop->CanInteract());
  EXPECT_EQ(categories[ShopCategoryItem::HAT]->CurrentlySelectedItem(), items["Cap"]);
  const int gold = wallet->totalCurrency;
  // Everything is unlocked now, so the draw has to stop before it takes any gold.
  shop->TryUnlockRandom();
  EXPECT_EQ(wallet->totalCurrency, gold);
  EXPECT_TRUE(log().Contains("No more items to unlock ! Aborting."));
  EXPECT_EQ(shop->GetRandomItemNotUnlocked(ShopCategoryItem::HAT), nullptr);
}

TEST_F(CosmeticShopTest, WithoutEnoughGoldNothingIsDrawn) {
  // One gold short of the price of 300 for three unlocked items.
  MakeShop(kAll, 299);
  shop->TryUnlockRandom();
  EXPECT_TRUE(shop->CanInteract());
  EXPECT_EQ(Unlocked().size(), 3u);
  EXPECT_EQ(wallet->totalCurrency, 299);
}

TEST_F(CosmeticShopTest, AnOvershootingEaseStillEndsOnOneCandidate) {
  MakeShop(kAll);
  shop->_randomAnimationEase = engine::Ease::OutBack;  // from 10 it runs past -1 before it settles at 0
  shop->TryUnlockRandom();
  FinishDraw();
  // The eased value dips below zero on its way, where no list position exists. The draw must still
  // settle on a single item, taking the count from 3 to 4.
  EXPECT_EQ(Unlocked().size(), 4u);
  EXPECT_TRUE(shop->CanInteract());
}

TEST_F(CosmeticShopTest, TheFileHoldsEveryCategoryInOrderAndOnlyUnlockedChoices) {
  MakeShop({{ShopCategoryItem::HAT, {"NoHat", "Cap", "Helmet"}}});
  // The records follow one another with no comma or enclosing list, so the text as a whole is not
  // one JSON value. The order is by category, 2, 1, 3, and not by number. This shop has a hat
  // shelf only; the other two categories are written with placeholder ids.
  const std::string defaultText =
      R"({"ShopCategoryItem":2,"SavedItemID":"AnimationKey"}{"ShopCategoryItem":1,"SavedItemID":"NoHat"})"
      R"({"ShopCategoryItem":3,"SavedItemID":"ColorKey"})";
  // The file exists as soon as the shop has started, with the default item as the choice, before
  // the player has picked anything.
  EXPECT_EQ(FileText(ShopCategoryItem::HAT), defaultText);

  items["Helmet"]->Select();  // locked: it shakes, the choice is not saved
  EXPECT_EQ(FileText(ShopCategoryItem::HAT), defaultText);

  items["Cap"]->Unlock();
  items["Cap"]->Select();
  EXPECT_EQ(FileText(ShopCategoryItem::HAT),
            R"({"ShopCategoryItem":2,"SavedItemID":"AnimationKey"}{"ShopCategoryItem":1,"SavedItemID":"Cap"})"
            R"({"ShopCategoryItem":3,"SavedItemID":"ColorKey"})");
}

TEST_F(CosmeticShopTest, ADamagedOrStaleSelectionFileFallsBackToTheDefaultItem) {
  // The three cases are text that cannot be parsed, a well-formed record naming an item the shop
  // does not have, and an empty file.
  const char* files[] = {"{{{\x01garbage,,}", R"({"ShopCategoryItem":1,"SavedItemID":"RenamedHat"})", ""};
  for (const char* text : files) {
    ASSERT_TRUE(engine::Files::WriteAll(dataDir() / "HAT", text));
    // "Cap" is unlocked as well, so "NoHat" is not chosen merely for being the only item
    // available.
    game::ZqPlayerPrefs::SetInt("SHOP_Cap", 1);
    MakeShop({{ShopCategoryItem::HAT, {"NoHat", "Cap"}}});
    EXPECT_EQ(categories[ShopCategoryItem::HAT]->CurrentlySelectedItem(), items["NoHat"]) << text;
    // The fallback is also written back, so the unusable contents are replaced during start-up.
    EXPECT_NE(FileText(ShopCategoryItem::HAT).find("\"SavedItemID\":\"NoHat\""), std::string::npos) << text;
    engine::DestroyImmediate(shop->object().root());
  }
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "names no item of HAT"));
}

TEST_F(CosmeticShopTest, TabsShowTheirCategoryAndTheCounterCountsUnlocks) {
  MakeShop(kAll);
  EXPECT_TRUE(categories[ShopCategoryItem::HAT]->object().activeSelf());  // the first tab
  EXPECT_FALSE(categories[ShopCategoryItem::COLOR]->object().activeSelf());
  // Picks the second shelf, colours. Switching has to do four things: show the new category, hide
  // the old one, and give both tabs their new colours.
  shop->_shopTabs[1]->OnTabClicked();
  EXPECT_TRUE(categories[ShopCategoryItem::COLOR]->object().activeSelf());
  EXPECT_FALSE(categories[ShopCategoryItem::HAT]->object().activeSelf());
  EXPECT_EQ(shop->_shopTabs[1]->_tabImage->color, shop->_tabSelectedColor);
  EXPECT_EQ(shop->_shopTabs[0]->_tabImage->color, shop->_tabUnselectedColor);

  engine::Object* counter = engine::Object::Create("Counter");
  auto* text = counter->AddComponent<engine::Text>();
  // The tracker writes to the text on its own object, so the text is added first.
  counter->AddComponent<game::ShopProgressTracker>();
  Frames(1);
  // Three of eight items, both numbers padded to two digits. The counter covers all categories,
  // not just the open tab.
  EXPECT_EQ(text->text, "03/08");
  shop->TryUnlockRandom();
  FinishDraw();
  EXPECT_EQ(text->text, "04/08");
}

TEST_F(CosmeticShopTest, ASpawnPointShowsTheSelectedHatOnly) {
  engine::Object* capModel = engine::Object::Create("CapModel");
  // The model serves only as a pattern to copy and should not be visible in the scene itself.
  capModel->SetActive(false);
  MakeShop(kAll);
  static_cast<game::ShopItem_Spawnable*>(items["Cap"])->_objectToSpawn = capModel;
  engine::Object* head = engine::Object::Create("Head");
  auto* spawnPoint = head->AddComponent<game::SpawnableDisplayer>();

  // "NoHat" is selected and has no object to spawn. That is a normal choice for the player: the
  // head stays empty and a message is logged.
  spawnPoint->UpdateDisplay();  // the no-hat item
  EXPECT_EQ(head->childCount(), 0u);
  EXPECT_TRUE(log().Contains("OBJECT TO SPAWN IS NOT SET"));

  items["Cap"]->Unlock();
  items["Cap"]->Select();
  spawnPoint->UpdateDisplay();
  ASSERT_EQ(head->childCount(), 1u);
  EXPECT_EQ(head->child(0)->name(), "CapModel(Clone)");

  // Colours have nothing to place on a spawn point. The update still clears the hat shown before
  // and reports the category.
  spawnPoint->_displayCategory = ShopCategoryItem::COLOR;
  spawnPoint->UpdateDisplay();
  // The old model may only leave the head's child list once a frame has passed.
  Frames(1);
  EXPECT_EQ(head->childCount(), 0u);
  EXPECT_TRUE(log().Contains("Display Category is invalid on the Spawnable Displayer Head"));
}

TEST_F(CosmeticShopTest, TheShopStartsClosedAndItsSceneryFollowsIt) {
  engine::Object* frameObject = engine::Object::Create("UI");
  engine::Object* panelObject = engine::Object::Create("SHOP", frameObject);
  auto* panel = panelObject->AddComponent<game::UIPanel>();
  panel->PanelName = game::UIPanelName::SHOP;
  // The shop's panel is opened and closed through this controller, so the panel has to be listed
  // here under the name SHOP before the shop wakes.
  frameObject->AddComponent<game::UIController>()->UIPanels = {panel};
  engine::Object* scenery = engine::Object::Create("ShopWorld");
  engine::Object* root = engine::Object::Create("ShopRoot", panelObject);
  root->SetActive(false);
  auto* manager = root->AddComponent<ShopManager>();
  // Has to be assigned while the root is still inactive, because the shop hides its scenery as it
  // starts.
  manager->SHOP_WORLD_GO = scenery;
  root->SetActive(true);
  Frames(2);
  EXPECT_FALSE(panelObject->activeSelf());
  EXPECT_FALSE(scenery->activeSelf());
  // The manager sits inside the panel it has just closed, so it is itself inactive in the tree at
  // this point. OpenShop must work regardless, bringing back both the panel and the scenery.
  manager->OpenShop();
  EXPECT_TRUE(panelObject->activeSelf());
  EXPECT_TRUE(scenery->activeSelf());
}

}  // namespace
