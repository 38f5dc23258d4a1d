/*
 * Lists the prestige table's fields for reflection, nested from the table through each level to
 * its reward, and fails the load of a table with no levels.
 */
#include "economy/PrestigeData.h"

namespace game {

ENGINE_REGISTER(PrestigeData, engine::Asset, "PrestigeData")

void PrestigeData::Prestige::Reward::Reflect(engine::FieldsBuilder<Reward>& b) {
  b.Field("type", &Reward::type);
  b.Field("amount", &Reward::amount);
  b.Field("rewardSprite", &Reward::rewardSprite);
}

void PrestigeData::Prestige::Reflect(engine::FieldsBuilder<Prestige>& b) {
  b.Field("enemyColor", &Prestige::enemyColor);
  b.Field("enemyHealthIncrement", &Prestige::enemyHealthIncrement);
  b.Field("enemyDamageIncrement", &Prestige::enemyDamageIncrement);
  b.Field("reward", &Prestige::reward);
}

void PrestigeData::Reflect(engine::FieldsBuilder<PrestigeData>& b) {
  b.Field("prestiges", &PrestigeData::prestiges);
}

void PrestigeData::OnLoaded(engine::LoadContext& ctx) {
  engine::LoadContext::Scope scope(ctx, "prestiges");
  // A player with nothing stored starts at index 0, so an empty table would leave PrestigeManager
  // no level to copy.
  if (prestiges.empty()) ctx.Fail("the prestige table needs its starting level");
}

}  // namespace game
