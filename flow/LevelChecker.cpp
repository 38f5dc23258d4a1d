/*
 * Goes through the designers' level data without building a room and gathers each problem as a
 * line of text. CheckLevelsData loads every level template the data names and hands it to
 * CheckLevel, which asks Candidates which rooms a slot could get and compares the enemies in them
 * with the slot's list. Candidates follows the room choices that LevelController makes in play, so
 * a change to those choices has to be carried over here.
 */
#include "flow/LevelChecker.h"

#include <algorithm>
#include <set>

#include "combat/EnemyController.h"
#include "engine/kernel/Resources.h"
#include "flow/LevelController.h"
#include "flow/LevelsData.h"
#include "flow/RoomController.h"

namespace game {

namespace {

// Borrows the text form the field reflection gives the enum, and relies on that dump holding a
// string.
std::string KindName(EnemyType type) {
  return engine::FieldTraits<EnemyType>::Dump(type).get<std::string>();
}

// The templates a slot's room may be built from.
std::vector<const RoomController*> Candidates(const LevelController& level, size_t slot) {
  std::vector<const RoomController*> out;
  // Unset references are skipped, so an empty result means the slot has no usable template, which
  // CheckLevel reports.
  auto add = [&](const engine::Ref<RoomController>& r) {
    if (r) out.push_back(r.get());
  };
  RoomType type = level.roomsSetup[slot].roomType;
  // The gold and endless levels build their one room from their template whatever else they hold.
  if (type == RoomType::Gold && level.goldRoomPrefab) {
    add(level.goldRoomPrefab);
    return out;
  }
  if (type == RoomType::Endless) {
    add(level.endlessRoomPrefab);
    return out;
  }
  // A room already placed in the level wins over the prefab of the same index, the same order
  // CreateFixedRoomIfMissing follows. With rooms holding only entry 0 and three prefabs, slot 0
  // gives the placed room and slot 2 gives roomsPrefab[2].
  if (!level.isProcedural) {
    if (slot < level.rooms.size() && level.rooms[slot])
      add(level.rooms[slot]);
    else if (slot < level.roomsPrefab.size())
      add(level.roomsPrefab[slot]);
    return out;
  }
  switch (type) {
    case RoomType::Tuto:
      add(level.tutoRoomPrefab);
      break;
    case RoomType::Wave:
      add(level.waveRoomPrefab);
      break;
    case RoomType::Wheel:
      add(level.wheelRoomPrefab);
      break;
    case RoomType::Gold:
    case RoomType::Endless:
    // SwitchRoom draws either the wave or the boss template for a boss slot, so both count as
    // candidates. Endless has already returned above.
    case RoomType::Boss:
      add(level.waveRoomPrefab);
      add(level.bossRoomPrefab);
      break;
    case RoomType::Shop:
      for (auto& r : level.shopRoomsPrefabs) add(r);
      break;
    case RoomType::Normal:
      for (auto& r : level.normalRoomsPrefabs) add(r);
      break;
    case RoomType::SoloRun:
      for (auto& r : level.soloRunRoomsPrefabs) add(r);
      break;
    // No template belongs to this type, and CheckLevel leaves it out of its missing-template
    // message.
    case RoomType::Sandbox:
      break;
  }
  return out;
}

}  // namespace

std::vector<std::string> LevelChecker::CheckLevel(const LevelController& level, const std::string& name,
                                                  bool worldLevel) {
  std::vector<std::string> problems;
  auto report = [&](const std::string& what) { problems.push_back("level \"" + name + "\": " + what); };
  // LevelController builds no room for a sandbox level, so there is nothing to check.
  if (level.isSandbox) return problems;
  // Returning here also keeps the back() call below from running on an empty vector.
  if (level.roomsSetup.empty()) {
    report("no room slot (roomsSetup is empty)");
    return problems;
  }
  if (worldLevel && !level.roomsSetup.back().lotteryReward)
    report("the last slot (" + std::to_string(level.roomsSetup.size() - 1) + ") carries no lotteryReward");
  if (level.isGoldRoom && level.rooms.empty()) report("a gold-room level needs a rooms array of one entry");
  for (size_t slot = 0; slot < level.roomsSetup.size(); ++slot) {
    const LevelController::RoomSetup& setup = level.roomsSetup[slot];
    std::string where =
        "slot " + std::to_string(slot) + " (" + std::string(RoomTypeName(setup.roomType)) + ")";
    std::vector<const RoomController*> rooms = Candidates(level, slot);
    if (rooms.empty() && setup.roomType != RoomType::Sandbox)
      report(where + " has no room template to build from");
    // Only these two room types go through DecimateRoom, which removes enemies of kinds the slot
    // does not list. An unlisted kind would vanish from play with no message, hence the check.
    if (setup.roomType != RoomType::Normal && setup.roomType != RoomType::SoloRun) continue;
    for (const RoomController* room : rooms) {
      // A set, so each kind is reported once per room: five unlisted enemies of one kind and two
      // of another give two messages.
      std::set<EnemyType> missing;
      for (const EnemyController* enemy : room->object().GetComponentsInChildren<EnemyController>(true))
        if (std::find(setup.enemyTypes.begin(), setup.enemyTypes.end(), enemy->type) ==
            setup.enemyTypes.end())
          missing.insert(enemy->type);
      for (EnemyType kind : missing)
        report(where + ": room \"" + room->ID + "\" holds " + KindName(kind) +
               " enemies, which the slot's enemyTypes do not list");
    }
  }
  // Room IDs must tell the templates of the level apart: the saved room is found again by its ID.
  std::vector<const RoomController*> all;
  for (auto* r : {&level.tutoRoomPrefab, &level.waveRoomPrefab, &level.wheelRoomPrefab, &level.bossRoomPrefab,
                  &level.goldRoomPrefab, &level.endlessRoomPrefab})
    if (*r) all.push_back(r->get());
  for (auto* list : {&level.shopRoomsPrefabs, &level.normalRoomsPrefabs, &level.soloRunRoomsPrefabs})
    for (auto& r : *list)
      if (r) all.push_back(r.get());
  // One template may stand in several lists. Reducing to distinct pointers first keeps it from
  // clashing with its own ID. The set is ordered by address, so the order of the messages below
  // can differ between runs.
  std::set<const RoomController*> distinct(all.begin(), all.end());
  std::set<std::string> seen;
  for (const RoomController* room : distinct) {
    if (room->ID.empty())
      report("a room template has no ID");
    else if (!seen.insert(room->ID).second)
      report("two room templates share the ID \"" + room->ID + "\"");
  }
  return problems;
}

std::vector<std::string> LevelChecker::CheckLevelsData(LevelsData& data) {
  std::vector<std::string> problems;
  auto checkNamed = [&](const std::string& name, bool worldLevel) {
    engine::Object* root = engine::Resources::LoadTemplate(name);
    const LevelController* level = root ? root->GetComponent<LevelController>() : nullptr;
    // A name that loads nothing and a template without a LevelController end in the same message.
    if (!level) {
      problems.push_back("no level template named \"" + name + "\"");
      return;
    }
    for (std::string& p : CheckLevel(*level, name, worldLevel)) problems.push_back(std::move(p));
  };
  if (data.tutoTheme._vanillaLevelsStr.empty()) problems.push_back("the tutorial world lists no level");
  for (const std::string& name : data.tutoTheme._vanillaLevelsStr) checkNamed(name, true);
  if (data.themes.empty()) problems.push_back("no world is listed");
  for (size_t i = 0; i < data.themes.size(); ++i) {
    const LevelsData::Theme& theme = data.themes[i];
    // Worlds are numbered from one in the messages, while slots are numbered from zero.
    std::string world = "world " + std::to_string(i + 1) + " (\"" + theme.name + "\")";
    if (theme._vanillaLevelsStr.empty()) problems.push_back(world + " has an empty first-pass list");
    if (theme._NGLevelsStr.empty()) problems.push_back(world + " has an empty replay list");
    // A level named in both lists is checked twice and its messages appear twice.
    for (const std::string& name : theme._vanillaLevelsStr) checkNamed(name, true);
    for (const std::string& name : theme._NGLevelsStr) checkNamed(name, true);
  }
  // These modes lie outside the worlds, so their last slot is not required to carry a lottery
  // reward.
  checkNamed(LevelsData::goldLevelStr, false);
  checkNamed(LevelsData::endLessLevelStr, false);
  checkNamed(data._soloRunLevelStr, false);
  for (const std::string& name : data._seasonalEndlessLevelsStr) checkNamed(name, false);
  return problems;
}

}  // namespace game
