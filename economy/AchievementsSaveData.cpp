/*
 * Converts the achievements' progress record to and from a .NET binary object stream. Serialize
 * builds an object graph from the inside out, steps into entries and entries into the root, and
 * then writes it. Deserialize reads a graph, checks the root's layout and walks the same nesting
 * back into plain structs. Both directions share the member tables below, so a member's position
 * in its table is the index used to set and to read it.
 */
#include "economy/AchievementsSaveData.h"

#include "core/GameData.h"
#include "engine/format/Nrbf.h"

namespace game {

namespace nrbf = engine::nrbf;
using nrbf::MemberSpec;
using nrbf::PrimitiveType;
using nrbf::TypeInfo;
using nrbf::Value;

namespace {

// The program's own classes share the save record's library.
constexpr std::string_view kLib = GameData::kLibrary;
// In .NET type names a plus sign separates a nested class from the class around it. Files already
// stored carry these exact names, so changing one makes them unreadable.
constexpr std::string_view kRoot = "AchievementsManager+AchievementsSaveData";
constexpr std::string_view kEntry = "AchievementsManager+AchievementsSaveData+Achievement";
constexpr std::string_view kStep = "AchievementsManager+AchievementsSaveData+Achievement+Step";

constexpr TypeInfo kInt32 = TypeInfo::Primitive(PrimitiveType::Int32);
constexpr TypeInfo kBool = TypeInfo::Primitive(PrimitiveType::Boolean);
constexpr MemberSpec kStepMembers[] = {{"collected", kBool}};

// The list type names are composed at run time, so the table is built on first use. It is static
// because the returned span points into it and must outlive the call.
std::span<const MemberSpec> RootMembers() {
  static const std::string entries = nrbf::GenericList::TypeName(kEntry, kLib);
  static const std::string ids = nrbf::GenericList::StringListTypeName();
  static const MemberSpec members[] = {{"achievements", TypeInfo::SystemClass(entries)},
                                       {"dayLastRefresh", kInt32},
                                       {"dailyAchievementsIDs", TypeInfo::SystemClass(ids)}};
  return members;
}

std::span<const MemberSpec> EntryMembers() {
  static const std::string steps = nrbf::GenericList::TypeName(kStep, kLib);
  static const MemberSpec members[] = {
      {"ID", TypeInfo::String()}, {"currentProgress", kInt32}, {"steps", TypeInfo::SystemClass(steps)}};
  return members;
}

// Each object of a list of `element` objects laid out as `members`, handed to `read`; a null list is empty.
template <typename Read>
void ForEachInList(const Value& listValue, std::string_view element, std::span<const MemberSpec> members,
                   Read read) {
  const nrbf::ClassObject* list = listValue.AsClassOrNull();
  if (list == nullptr) return;
  // The layout that last passed the check. Objects sharing it skip the comparison of names and
  // types; an object with another layout is checked in full and its layout is remembered instead.
  const nrbf::ClassLayout* checked = nullptr;
  for (const Value& slot : nrbf::GenericList::Items(*list, element, kLib)) {
    const nrbf::ClassObject* object = slot.AsClassOrNull();
    // A null list counts as empty, but a null object inside a list is an error, because there
    // would be no members to read.
    if (object == nullptr) throw nrbf::FormatError("a null entry in a list of " + std::string(element));
    if (!object->HasLayout(checked)) {
      object->ExpectIn(kLib, element, members);
      checked = object->IntactLayout();
    }
    read(*object);
  }
}

}  // namespace

std::vector<std::uint8_t> AchievementsSaveData::Serialize() const {
  // Steps are counted first because the figure given to the graph grows with the content: 10
  // achievements of 3 steps each give 4096 + 2560 + 1920 = 8576.
  std::size_t steps = 0;
  for (const Achievement& a : achievements) steps += a.steps.size();
  nrbf::Graph g(4096 + 256 * achievements.size() + 64 * steps);
  const nrbf::ClassLayout& entryLayout = g.Layout(kEntry, kLib, EntryMembers());
  const nrbf::ClassLayout& stepLayout = g.Layout(kStep, kLib, kStepMembers);

  std::vector<Value> entries;
  entries.reserve(achievements.size());
  for (const Achievement& a : achievements) {
    nrbf::ClassObject& entry = g.NewClass(entryLayout);
    // Indexes follow EntryMembers: 0 is the ID, 1 the progress, 2 the steps. Reordering that table
    // means changing these calls and the reads in Deserialize too.
    entry.Set(0, g.String(a.ID));
    entry.Set(1, Value::Int32(a.currentProgress));
    std::vector<Value> stepValues;
    stepValues.reserve(a.steps.size());
    for (const Achievement::Step& s : a.steps) {
      nrbf::ClassObject& step = g.NewClass(stepLayout);
      step.Set(0, Value::Boolean(s.collected));
      stepValues.push_back(Value(step));
    }
    entry.Set(2, Value(nrbf::GenericList::Build(g, kStep, kLib, stepValues)));
    entries.push_back(Value(entry));
  }

  // The root comes last because its lists are built from the finished entries.
  nrbf::ClassObject& root = g.NewClass(g.Layout(kRoot, kLib, RootMembers()));
  root.Set(0, Value(nrbf::GenericList::Build(g, kEntry, kLib, entries)));
  root.Set(1, Value::Int32(dayLastRefresh));
  root.Set(2, Value(nrbf::GenericList::BuildStrings(g, dailyAchievementsIDs)));
  g.SetRoot(Value(root));
  return nrbf::Writer::Write(g);
}

AchievementsSaveData AchievementsSaveData::Deserialize(std::span<const std::uint8_t> stream) {
  nrbf::Graph graph = nrbf::Reader::Read(stream);
  const nrbf::ClassObject* root = graph.Root().AsClassOrNull();
  if (root == nullptr)
    throw nrbf::FormatError("the top object is " + graph.Root().Describe() + ", not " + std::string(kRoot));
  // This check must precede the reads by index below, which rely on the members having the
  // expected order and types.
  root->ExpectIn(kLib, kRoot, RootMembers());

  AchievementsSaveData data;
  ForEachInList(root->members[0].value, kEntry, EntryMembers(), [&](const nrbf::ClassObject& object) {
    Achievement& entry = data.achievements.emplace_back();
    if (const auto id = object.members[0].value.AsStringOrNull()) entry.ID = *id;
    entry.currentProgress = object.members[1].value.AsInt32();
    ForEachInList(object.members[2].value, kStep, kStepMembers, [&](const nrbf::ClassObject& step) {
      entry.steps.push_back({step.members[0].value.AsBoolean()});
    });
  });
  data.dayLastRefresh = root->members[1].value.AsInt32();
  if (const nrbf::ClassObject* ids = root->members[2].value.AsClassOrNull()) {
    // A null ID is kept as an empty string rather than dropped, so the list keeps its length and
    // positions.
    for (const Value& slot : nrbf::GenericList::StringItems(*ids))
      data.dailyAchievementsIDs.emplace_back(slot.IsNull() ? std::string_view() : slot.AsString());
  }
  return data;
}

}  // namespace game
