/*
 * Binds the achievement list to the engine's reflection, checks it on loading and turns it into
 * display text. OnLoaded reports entries that the rest of the code could not work with, above all
 * an empty step list, because CurrentStep indexes the steps without a check of its own. The text
 * methods leave the stored strings alone and return new ones, with title and description passing
 * through UpperCase last.
 */
#include "economy/AchievementData.h"

#include <algorithm>
#include <cctype>

namespace game {

ENGINE_REGISTER(AchievementData, engine::Asset, "AchievementData")

using Achievement = AchievementData::Achievement;

void Achievement::Reward::Reflect(engine::FieldsBuilder<Reward>& b) {
  b.Field("icon", &Reward::icon);
  b.Field("type", &Reward::type);
  b.Field("lootboxSize", &Reward::lootboxSize);
  b.Field("blisterType", &Reward::blisterType);
  b.Field("unitType", &Reward::unitType);
  b.Field("amount", &Reward::amount);
}

void Achievement::Step::Reflect(engine::FieldsBuilder<Step>& b) {
  b.Field("collected", &Step::collected);
  b.Field("goal", &Step::goal);
  b.Field("reward", &Step::reward);
}

void Achievement::Reflect(engine::FieldsBuilder<Achievement>& b) {
  b.Field("icon", &Achievement::icon);
  b.Field("title", &Achievement::title);
  b.Field("description", &Achievement::description);
  b.Field("ID", &Achievement::ID);
  b.Field("goalProgress", &Achievement::goalProgress);
  b.Field("currentProgress", &Achievement::currentProgress);
  b.Field("unlocked", &Achievement::unlocked);
  b.Field("hidden", &Achievement::hidden);
  b.Field("steps", &Achievement::steps);
  b.Field("category", &Achievement::category);
  b.Field("difficulty", &Achievement::difficulty);
}

void AchievementData::Reflect(engine::FieldsBuilder<AchievementData>& b) {
  b.Field("achievements", &AchievementData::achievements);
  b.Field("dayLastRefresh", &AchievementData::dayLastRefresh);
  b.Field("dailyAchievementsIDs", &AchievementData::dailyAchievementsIDs);
}

int Achievement::CurrentStepIndex() const {
  const auto collected = std::count_if(steps.begin(), steps.end(), [](const Step& s) { return s.collected; });
  // With 3 steps, 1 collected gives index 1, and 3 collected gives 3, clamped to 2. The inner max
  // keeps the upper bound at 0 for an empty list, since clamp needs a bound that is not below the
  // lower one; that 0 is then no valid index.
  return std::clamp(static_cast<int>(collected), 0, std::max(0, static_cast<int>(steps.size()) - 1));
}

std::string Achievement::TitleText() const {
  return UpperCase(title);
}

std::string Achievement::DescriptionText(int goal) const {
  // "Win * game_" becomes "WIN 3 GAMES" for a goal of 3 and "WIN 1 GAME" for a goal of 1. The
  // plural ending may be added in lower case because the conversion runs over the finished text.
  std::string text;
  for (char c : description) {
    if (c == '*') {
      text += std::to_string(goal);
    } else if (c == '_') {
      if (goal >= 2) text += 's';
    } else {
      text += c;
    }
  }
  return UpperCase(std::move(text));
}

std::string AchievementData::AmountText(int amount) {
  return amount >= 2 ? std::to_string(amount) : std::string();
}

std::string AchievementData::UpperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

void AchievementData::OnLoaded(engine::LoadContext& ctx) {
  engine::LoadContext::Scope list(ctx, "achievements");
  for (size_t i = 0; i < achievements.size(); ++i) {
    // The nested scopes spell out where a failure lies, such as achievements, 2, steps, 0, reward,
    // amount. Each one ends with its block, so the text fields and the steps are named side by
    // side under the same achievement.
    engine::LoadContext::Scope item(ctx, i);
    const Achievement& a = achievements[i];
    for (auto [field, text] :
         {std::pair{"ID", &a.ID}, {"title", &a.title}, {"description", &a.description}}) {
      if (text->empty()) {
        engine::LoadContext::Scope at(ctx, field);
        ctx.Fail("an achievement needs a text here");
      }
    }
    engine::LoadContext::Scope steps(ctx, "steps");
    if (a.steps.empty()) ctx.Fail("an achievement needs at least one step");
    for (size_t s = 0; s < a.steps.size(); ++s) {
      engine::LoadContext::Scope step(ctx, s);
      if (a.steps[s].goal <= 0) {
        engine::LoadContext::Scope at(ctx, "goal");
        ctx.Fail("a step goal must be 1 or more");
      }
      if (a.steps[s].reward.amount <= 0) {
        engine::LoadContext::Scope reward(ctx, "reward");
        engine::LoadContext::Scope at(ctx, "amount");
        ctx.Fail("a reward amount must be 1 or more");
      }
    }
  }
}

}  // namespace game
