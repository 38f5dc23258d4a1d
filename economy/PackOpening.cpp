#include "economy/PackOpening.h"

#include <string>

#include "engine/log/Log.h"

namespace game {

void PackOpening::OpenBlister(Blister::Type type) {
  engine::Log::Warning("PackOpening: no pack opening show in this build; card pack " +
                       std::to_string(static_cast<int>(type)) + " not opened");
}

void PackOpening::OpenLootBox(LootBoxController::Size size) {
  engine::Log::Warning("PackOpening: no pack opening show in this build; loot box " +
                       std::to_string(static_cast<int>(size)) + " not opened");
}

}  // namespace game
