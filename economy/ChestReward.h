#pragma once
// The designers' table of what room chests hold, one package per chest level: currency ranges, the perks a
// chest may hold and the chance of a gold-room key by the number of keys already held.
#include <vector>

#include "engine/kernel/Asset.h"
#include "engine/object/Reflection.h"
#include "squad/CollectibleController.h"

namespace game {

enum class ChestLevel { FTUE = 0, low = 1, medium = 2, big = 3, goldroom = 4, soloRun = 5 };

class ChestReward : public engine::Asset {
  ENGINE_TYPE(ChestReward)

 public:
  struct ChestPackage {
    static void Reflect(engine::FieldsBuilder<ChestPackage>& b);

    ChestLevel chestLevel = ChestLevel::low;
    // Upper bounds excluded.
    int minSoft = 0, maxSoft = 0;
    int minHard = 0, maxHard = 0;
    int minSeasonal = 0, maxSeasonal = 0;
    std::vector<CollectiblePerk> perks;
    int perkNumber = 0;
    // Entry k: the key chance when k gold-room keys are held.
    std::vector<float> probaKey;
    // The chance in force, set from probaKey each time the package is taken.
    float keyProbabilty = 0.0f;
  };

  static void Reflect(engine::FieldsBuilder<ChestReward>& b);

  std::vector<ChestPackage> packages;

  // A copy of the first package of that level with its key chance for the keys held now; the first
  // package, as it is, when no package has that level.
  ChestPackage GetPackageFromRarity(ChestLevel level);

  // Refuses an empty table: every chest takes a package.
  void OnLoaded(engine::LoadContext& ctx) override;
};

}  // namespace game

ENGINE_ENUM_NAMES(game::ChestLevel, {"FTUE", game::ChestLevel::FTUE}, {"low", game::ChestLevel::low},
                  {"medium", game::ChestLevel::medium}, {"big", game::ChestLevel::big},
                  {"goldroom", game::ChestLevel::goldroom}, {"soloRun", game::ChestLevel::soloRun})
