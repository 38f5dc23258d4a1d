/*
 * Registers the reward asset and the fields that content can fill. hasBeenDistributed is left out
 * because it is a run-time mark of the draw, not part of the reward's description.
 */
#include "economy/LotteryReward.h"

namespace game {

ENGINE_REGISTER(LotteryReward, engine::Asset, "LotteryReward")

void LotteryReward::Reflect(engine::FieldsBuilder<LotteryReward>& b) {
  b.Field("type", &LotteryReward::type);
  b.Field("title", &LotteryReward::title);
  b.Field("description", &LotteryReward::description);
  b.Field("weight", &LotteryReward::weight);
  b.Field("price", &LotteryReward::price);
  b.Field("quantity", &LotteryReward::quantity);
  b.Field("renderSprite", &LotteryReward::renderSprite);
  b.Field("cardSprite", &LotteryReward::cardSprite);
  b.Field("isUnique", &LotteryReward::isUnique);
}

}  // namespace game
