// The squad's health bar: the delta that rises from it, the fill and the trailing fill, the figure, the
// shield outline, the follow of the rally point and the flag that freezes it while the run is left; and the
// dodge text.
#include <cmath>

#include "HeroFixture.h"
#include "combat/ShieldController.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "publisher/TJ.h"
#include "squad/Feedback_Effect.h"
#include "squad/HealthBarController.h"

using namespace game;
using squadtest::SquadTest;

namespace {

// Each test starts with a squad of one hero at 60 of 100 health and a bar with all its parts
// attached.
class HealthBarTest : public SquadTest {
 protected:
  void SetUp() override {
    MakeScene();
    MakeSquad(UnitTemplate("Rifle", {{"isHero", true}}));
    squad->maxHealthPoints = 100.0f;
    // Starting at 60 of 100 leaves room in both directions, so a test can heal or hit without
    // reaching either end.
    squad->SetHealthPoints(60.0f);
    engine::Object* node = engine::Object::Create("HealthBar");
    bar = node->AddComponent<HealthBarController>();
    bar->fill = engine::Object::Create("Fill", node)->AddComponent<engine::Image>();
    bar->fillDamage = engine::Object::Create("FillDamage", node)->AddComponent<engine::Image>();
    bar->text = engine::Object::Create("Value", node)->AddComponent<engine::Text>();
    bar->feedback = engine::Object::Create("Delta", node)->AddComponent<engine::Text>();
    bar->shieldLineout = engine::Object::Create("Outline", node)->AddComponent<engine::Image>();
    bar->shieldFilter = engine::Object::Create("Tint", node);
    // The tint starts hidden so that the shield test can see it switched on.
    bar->shieldFilter->SetActive(false);
    // One frame lets the bar start, after every part it uses has been assigned.
    Frames(1);
  }
  engine::TextBase& Delta() const { return *bar->feedback.get(); }
  HealthBarController* bar = nullptr;
};

// The health runs 60, 80, 62.5 and 62.5 again, so each expected delta is the difference from the
// value before it.
TEST_F(HealthBarTest, AHealAndAHitRiseInGreenAndRedAndTheDamageFillTrails) {
  squad->SetHealthPoints(80.0f);
  EXPECT_EQ(Delta().text, "+20");
  EXPECT_GT(Delta().color.g, Delta().color.r) << "green";
  EXPECT_FLOAT_EQ(bar->fill->fillAmount(), 0.8f);
  EXPECT_EQ(bar->text->text, "80");
  Frames(120);
  // Two seconds at 60 frames a second leave (58/60)^120 of the gap, about 1.7%, which is well
  // within the tolerance.
  EXPECT_NEAR(bar->fillDamage->fillAmount(), 0.8f, 0.01f);
  EXPECT_NEAR(Delta().color.a, 0.0f, 1e-3f) << "the delta has faded";
  EXPECT_NEAR(Delta().transform().localPosition().y, 0.5f, 1e-3f) << "after rising by 0.5";

  squad->SetHealthPoints(62.5f);
  EXPECT_EQ(Delta().text, "-17.5");
  EXPECT_GT(Delta().color.r, Delta().color.g) << "red";
  EXPECT_FLOAT_EQ(Delta().color.a, 1.0f) << "a new delta is fully visible";
  EXPECT_FLOAT_EQ(bar->fill->fillAmount(), 0.625f) << "the fill shows the hit at once";
  // 62.5 arrives here as the whole number 62.
  EXPECT_EQ(TJ::self_play_HP, 62);
  Frames(30);
  // Each frame the damage fill closes 2 x frame time of its gap: past half way after half a second.
  const float trailing = bar->fillDamage->fillAmount();
  // The gap is 0.8 - 0.625 = 0.175, and (58/60)^30 is about 0.36, so the trailing fill should
  // stand near 0.688. The tolerance also covers the small remainder left from the earlier heal.
  EXPECT_NEAR(trailing, 0.625f + 0.175f * std::pow(1.0f - 2.0f / 60.0f, 30.0f), 0.005f);

  // The same value replays the last delta with its old text.
  squad->SetHealthPoints(62.5f);
  // The difference is now zero, yet the text is not rewritten to "0"; the height of 0 shows that
  // the motion began again.
  EXPECT_EQ(Delta().text, "-17.5");
  EXPECT_FLOAT_EQ(Delta().transform().localPosition().y, 0.0f);

  // 62.5 of 125 would be 0.5. The fill stays at 0.625 because setting the maximum does not redraw
  // the bar.
  squad->maxHealthPoints = 125.0f;
  EXPECT_FLOAT_EQ(bar->fill->fillAmount(), 0.625f) << "a new maximum shows at the next change";
}

TEST_F(HealthBarTest, ARevivesRefillShowsTheWholeDeltaAndLeavingTheRunFreezesTheBar) {
  squad->SetHealthPoints(0.0f);
  squad->SetHealthPoints(100.0f);
  EXPECT_EQ(Delta().text, "+100");
  // Die is a static flag, not a field of this bar. Once it is set, the change to 30 reaches
  // neither the text nor currentValue, and both keep 100.
  HealthBarController::Die = true;
  squad->SetHealthPoints(30.0f);
  EXPECT_EQ(bar->text->text, "100");
  EXPECT_FLOAT_EQ(bar->currentValue, 100.0f);
}

TEST_F(HealthBarTest, FiguresHaveAtMostSevenSignificantDigitsAndNoTrailingZeros) {
  const std::pair<float, const char*> cases[] = {
      {100.0f, "100"}, {87.5f, "87.5"}, {-12.0f, "-12"}, {0.1f, "0.1"}, {1234567.0f, "1234567"}, {0.0f, "0"}};
  // FormatValue needs no bar. The case 1234567 sits exactly on the seven-digit limit and must come
  // out whole, without an exponent.
  for (auto [value, text] : cases) EXPECT_EQ(HealthBarController::FormatValue(value), text);
}

// The two directions differ. Going up, the outline finishes first and the tint follows; going
// down, the tint vanishes at once while the outline fades and grows to twice its size.
TEST_F(HealthBarTest, TheShieldOutlineShowsWhileTheShieldIsUp) {
  squad->GetShield(false);
  EXPECT_FALSE(bar->shieldFilter->activeSelf()) << "the tint waits for the outline";
  Frames(40);
  EXPECT_FLOAT_EQ(bar->shieldLineout->color.a, 1.0f);
  EXPECT_FLOAT_EQ(bar->shieldLineout->transform().localScale().x, 1.0f);
  EXPECT_TRUE(bar->shieldFilter->activeSelf());
  squad->LoseShield();
  EXPECT_FALSE(bar->shieldFilter->activeSelf());
  Frames(40);
  EXPECT_FLOAT_EQ(bar->shieldLineout->color.a, 0.0f);
  EXPECT_FLOAT_EQ(bar->shieldLineout->transform().localScale().x, 2.0f);
}

TEST_F(HealthBarTest, TheBarFollowsTheRallyPointAtItsHeightAndTheSquadBuildShowsThePool) {
  bar->verticalOffset = 2.5f;
  rally->transform().SetPosition(glm::vec3(4, 0, 3));
  // The rally point is on the ground, so the bar's height is the offset alone: 0 + 2.5. Two
  // seconds give it time to settle within 0.001.
  Frames(120);
  EXPECT_NEAR(glm::distance(bar->transform().position(), glm::vec3(4, 2.5f, 3)), 0.0f, 1e-3f);
  // Initialize must write the figure itself, since no health change happens in this test after the
  // set-up.
  squad->Initialize();
  EXPECT_EQ(bar->text->text, "60");
}

TEST_F(HealthBarTest, TheDodgeTextPopsRisesFadesAndRemovesItself) {
  engine::Object* node = engine::Object::Create("Dodge");
  auto* effect = node->AddComponent<Feedback_Effect>();
  effect->text = engine::Object::Create("Label", node)->AddComponent<engine::Text>();
  effect->PlayEffect();
  // The scale is zero as soon as PlayEffect returns, before a frame has run, so the text pops up
  // from nothing.
  EXPECT_EQ(node->transform().localScale(), glm::vec3(0.0f));
  Frames(25);
  EXPECT_NEAR(node->transform().position().y, 3.0f, 1e-3f);
  EXPECT_NEAR(node->transform().localScale().x, 1.0f, 1e-3f);
  // The effect destroys its own object, so a plain pointer could not be tested afterwards; the
  // reference turns false instead. By the last check 25 + 40 = 65 frames have passed.
  engine::Ref<engine::Object> ref(node);
  Frames(40);
  EXPECT_FALSE(ref) << "gone about a second after the dodge";
}

}  // namespace
