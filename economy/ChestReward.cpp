/*
 * Supplies the contents of a chest from a table loaded as an asset. OnLoaded rejects an empty
 * table, and GetPackageFromRarity relies on that when it falls back to the first package.
 */
#include "economy/ChestReward.h"

#include "economy/GoldRoomKeys.h"

namespace game {

ENGINE_REGISTER(ChestReward, engine::Asset, "ChestReward")

void ChestReward::ChestPackage::Reflect(engine::FieldsBuilder<ChestPackage>& b) {
  b.Field("chestLevel", &ChestPackage::chestLevel);
  b.Field("minSoft", &ChestPackage::minSoft);
  b.Field("maxSoft", &ChestPackage::maxSoft);
  b.Field("minHard", &ChestPackage::minHard);
  b.Field("maxHard", &ChestPackage::maxHard);
  b.Field("minSeasonal", &ChestPackage::minSeasonal);
  b.Field("maxSeasonal", &ChestPackage::maxSeasonal);
  b.Field("perks", &ChestPackage::perks);
  b.Field("perkNumber", &ChestPackage::perkNumber);
  b.Field("probaKey", &ChestPackage::probaKey);
  b.Field("keyProbabilty", &ChestPackage::keyProbabilty);
}

void ChestReward::Reflect(engine::FieldsBuilder<ChestReward>& b) {
  b.Field("packages", &ChestReward::packages);
}

ChestReward::ChestPackage ChestReward::GetPackageFromRarity(ChestLevel level) {
  for (ChestPackage& package : packages) {
    if (package.chestLevel != level) continue;
    // The key count is read at each call, so two chests of one level can differ in key chance.
    // With probaKey {0.5, 0.2}, one held key gives 0.2, and two keys lie past the end and give 0.
    const int held = GoldRoomKeys::Held();
    package.keyProbabilty = held >= 0 && held < static_cast<int>(package.probaKey.size())
                                ? package.probaKey[static_cast<size_t>(held)]
                                : 0.0f;
    return package;
  }
  // front() needs at least one package, which OnLoaded has checked.
  return packages.front();
}

void ChestReward::OnLoaded(engine::LoadContext& ctx) {
  engine::LoadContext::Scope scope(ctx, "packages");
  if (packages.empty()) ctx.Fail("the chest rewards need at least one package");
}

}  // namespace game
