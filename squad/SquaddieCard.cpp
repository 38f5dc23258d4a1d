#include "squad/SquaddieCard.h"

#include "core/ZqPlayerPrefs.h"

namespace game {

ENGINE_REGISTER(SquaddieCard, Card, "SquaddieCard")

void SquaddieCard::Reflect(engine::FieldsBuilder<SquaddieCard>& b) {
  b.Field("unitStats", &SquaddieCard::unitStats)
      .Field("typeUnit", &SquaddieCard::typeUnit)
      .Field("selectedFilter", &SquaddieCard::selectedFilter);
}

namespace {
const std::string& Title(const SquaddieCard& card) {
  static const std::string empty;
  return card.unitStats ? card.unitStats->title : empty;
}
}  // namespace

std::string SquaddieCard::LevelKey() const {
  return Title(*this) + "Level";
}

std::string SquaddieCard::ExperienceKey() const {
  return Title(*this) + "Experience";
}

void SquaddieCard::UpdateCardInfos() {
  lvl = GetLevel();
  exp = GetEXP();
}

void SquaddieCard::SetExp(int value) {
  exp = value;
  ZqPlayerPrefs::SetInt(ExperienceKey(), value);
}

void SquaddieCard::SetLevel(int newLevel) {
  lvl = newLevel;
  ZqPlayerPrefs::SetInt(LevelKey(), newLevel);
}

int SquaddieCard::GetEXP() const {
  const std::string& title = Title(*this);
  int starter = (title == "RIFLE" || title == "SHOTGUN" || title == "GRENADE") ? 1 : 0;
  return ZqPlayerPrefs::GetInt(ExperienceKey(), starter);
}

int SquaddieCard::GetLevel() const {
  return ZqPlayerPrefs::GetInt(LevelKey(), 0);
}

}  // namespace game
