// The gold-priced squad upgrade button: its price grows with the level it sells, a purchase spends the gold
// and raises the saved squad level, and without the gold or at the top a press changes nothing.
#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "squad/PurchaseButtonController.h"
#include "squad/UnitsManager.h"

namespace {

using Type = game::PurchaseButtonController::PurchaseType;

class PurchaseButtonTest : public cardtest::CardsTest {
 protected:
  // Makes a squad along with the button, since UnitsManager holds the top levels; both are set
  // alike, so either purchase type stops at the same one.
  game::PurchaseButtonController* MakeButton(Type type, int maximum) {
    squad = engine::Object::Create("Squad")->AddComponent<game::UnitsManager>();
    squad->maximumShootRateLevel = squad->maximumDamageLevel = maximum;
    engine::Object* o = &uitest::Element("Buy", canvas, {0, 0}, {300, 120})->object();
    auto* button = o->AddComponent<game::PurchaseButtonController>();
    button->purchaseType = type;
    // The price is 100 plus 50 for each level already held: 100 at level 0 and 150 at level 1.
    button->initialPrice = 100;
    button->priceInflation = 50;
    button->buyableColor = {0, 1, 0, 1};
    button->notBuyableColor = {1, 0, 0, 1};
    button->fill = o->AddComponent<engine::Image>();
    button->priceText = Text("Price", o);
    button->levelText = Text("Level", o);
    Frames(1);
    return button;
  }
  game::UnitsManager* squad = nullptr;
};

TEST_F(PurchaseButtonTest, APurchaseSpendsTheGoldAndRaisesTheSavedLevelUntilTheTop) {
  const struct {
    Type type;
    const char* levelKey;
  } cases[] = {{Type::Rate, "ShootRateLevel"}, {Type::Damage, "DamageLevel"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.levelKey);
    // Saved before the squad and the button are made, so each case starts from level 0.
    game::ZqPlayerPrefs::SetInt(c.levelKey, 0);
    game::PurchaseButtonController* button = MakeButton(c.type, 2);
    // 170 pays the first price, 100, and leaves 70, short of the next, 150, so one amount covers
    // both the sale and the refusal.
    SetGold(170);
    Frames(1);
    EXPECT_EQ(button->priceText->text, "100$");
    EXPECT_EQ(button->levelText->text, "LVL 0");
    EXPECT_EQ(button->fill->color, button->buyableColor);

    button->Purchase();
    Frames(1);
    EXPECT_EQ(wallet->totalCurrency, 70);
    EXPECT_EQ(game::ZqPlayerPrefs::GetInt(c.levelKey, 0), 1);
    EXPECT_EQ(button->priceText->text, "150$") << "the price grows with the level";
    EXPECT_EQ(button->fill->color, button->notBuyableColor);

    button->Purchase();  // 70 gold for a 150 price
    Frames(1);
    EXPECT_EQ(wallet->totalCurrency, 70);
    EXPECT_EQ(game::ZqPlayerPrefs::GetInt(c.levelKey, 0), 1);

    // 1000 less 150 leaves 850 and brings the level to the maximum of 2; the press after that must
    // change neither.
    SetGold(1000);
    button->Purchase();
    Frames(1);
    EXPECT_EQ(button->priceText->text, "MAX");
    button->Purchase();
    EXPECT_EQ(wallet->totalCurrency, 850) << "nothing is sold past the top";
    EXPECT_EQ(game::ZqPlayerPrefs::GetInt(c.levelKey, 0), 2);
    // Destroy may wait for the end of the frame, so one passes before the next case makes another
    // squad.
    engine::Destroy(&button->object());
    engine::Destroy(&squad->object());
    Frames(1);
  }
}

}  // namespace
