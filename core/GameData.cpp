/*
 * Turns a GameData record into a binary object stream and back. Both directions share one set of
 * member tables: Serialize fills a graph of objects by member position and hands it to the writer,
 * while Deserialize reads a graph, checks a class against its table and then picks values by the
 * same positions. A table's order, the Set indexes and the members[] indexes must therefore change
 * together. The season-pass pair works on a single object of a graph, which lets the record be
 * nested inside the root.
 */
#include "core/GameData.h"

namespace game {

namespace nrbf = engine::nrbf;
using nrbf::MemberSpec;
using nrbf::PrimitiveType;
using nrbf::TypeInfo;
using nrbf::Value;

namespace {

constexpr std::string_view kLib = GameData::kLibrary;
constexpr std::string_view kRoot = "GameData";
constexpr std::string_view kCard = "GameData+SquaddieCardData";
constexpr std::string_view kCostume = "GameData+CostumeData";
constexpr std::string_view kPerk = "GameData+PerksData";
constexpr std::string_view kPass = "BattlePassSave";
constexpr std::string_view kStep = "BattlePassSave+BattlePassStepSave";
constexpr std::string_view kItem = "BattlePassSave+BattlePassItemSave";

constexpr TypeInfo kInt32 = TypeInfo::Primitive(PrimitiveType::Int32);
constexpr TypeInfo kBool = TypeInfo::Primitive(PrimitiveType::Boolean);
constexpr TypeInfo kDouble = TypeInfo::Primitive(PrimitiveType::Double);
constexpr TypeInfo kText = TypeInfo::String();
constexpr TypeInfo ClassOf(std::string_view name) {
  return TypeInfo::Class(name, kLib);
}

// The stored layouts: class names, member names, declared types and order.
constexpr MemberSpec kRootMembers[] = {
    {"version", kText},
    {"hardCurrency", kInt32},
    {"softCurrency", kInt32},
    {"squaddieCardData", ClassOf("GameData+SquaddieCardData[]")},
    {"costumeData", ClassOf("GameData+CostumeData[]")},
    {"perksData", ClassOf("GameData+PerksData[]")},
    {"battlePassSave", ClassOf(kPass)},
};
// Positions here are the indexes used further down: level is 0, experience 1 and id 2, in the card
// lambdas of both Serialize and Deserialize. Swapping the two integers in just one lambda would
// still compile and pass the layout check, but exchange their values.
constexpr MemberSpec kCardMembers[] = {{"level", kInt32}, {"experience", kInt32}, {"id", kText}};
constexpr MemberSpec kCostumeMembers[] = {{"id", kInt32}, {"purchased", kBool}};
constexpr MemberSpec kPerkMembers[] = {{"id", kInt32}, {"level", kInt32}};
constexpr MemberSpec kStepMembers[] = {{"freeItemSave", ClassOf(kItem)}, {"premiumItemSave", ClassOf(kItem)}};
constexpr MemberSpec kItemMembers[] = {{"isCollected", kBool}};

// The season pass's members; its list type's name is spelled out once.
std::span<const MemberSpec> PassMembers() {
  // Both objects are static because the returned span points into the table, which has to outlive
  // the call. The list's type name is put together at run time, so this table is built once, on
  // the first call.
  static const std::string listType = nrbf::GenericList::TypeName(kStep, kLib);
  static const MemberSpec members[] = {
      {"progress", kInt32},
      {"previousProgress", kInt32},
      {"level", kInt32},
      {"isPremium", kBool},
      {"previousDateInMilliseconds", kDouble},
      {"battlePassStepSaves", TypeInfo::SystemClass(listType)},
  };
  return members;
}

// Every class is checked against its library as well as its name. Libraries compare by simple name: the
// managed runtime records the display name, earlier builds of ours the simple name alone.
void ExpectClass(const nrbf::ClassObject& object, std::string_view name,
                 std::span<const MemberSpec> members) {
  object.ExpectIn(kLib, name, members);
}

// The elements of an array member whose elements must all be in-place or linked objects of `element`.
const nrbf::ArrayObject* ArrayMember(const nrbf::ClassObject& owner, const char* member,
                                     std::string_view element) {
  const nrbf::ArrayObject* array = owner.GetArrayOrNull(member);
  if (array == nullptr) return nullptr;
  // The declared element type is compared before any element is looked at, so an empty array of
  // another class is refused as well.
  if (!array->element.Matches(ClassOf(element))) {
    throw nrbf::FormatError(std::string(member) + " holds " + array->element.Describe() + ", expected " +
                            std::string(element));
  }
  return array;
}

// Each element of an array of `element` objects laid out as `members`, handed to `read`.
template <typename Read>
void ForEachElement(const nrbf::ClassObject& owner, const char* member, std::string_view element,
                    std::span<const MemberSpec> members, Read read) {
  const nrbf::ArrayObject* array = ArrayMember(owner, member, element);
  if (array == nullptr) return;
  // Objects of one class record share its layout: one check covers them all.
  const nrbf::ClassLayout* checked = nullptr;
  for (std::size_t i = 0; i < array->Size(); ++i) {
    const nrbf::ClassObject* object = array->items[i].AsClassOrNull();
    if (object == nullptr)
      throw nrbf::FormatError(std::string(member) + " entry " + std::to_string(i) + " is null");
    // The last layout that passed is the one remembered. Entries with layouts A, A, B, A are
    // checked at 0, 2 and 3, so a differing class record in the middle does not pass on the
    // strength of an earlier check.
    if (!object->HasLayout(checked)) {
      ExpectClass(*object, element, members);
      checked = object->IntactLayout();
    }
    read(*object);
  }
}

// Writes nullopt as a null value and an empty vector as an array of no items, a difference
// Deserialize brings back. The layout names the array's element type and also shapes its objects,
// so the two cannot disagree; fill must set members by their position in that layout.
template <typename T, typename Fill>
Value WriteArray(nrbf::Graph& g, const std::optional<std::vector<T>>& entries,
                 const nrbf::ClassLayout& layout, Fill fill) {
  if (!entries) return Value::Null();
  nrbf::ArrayObject& array = g.NewArray(TypeInfo::Class(layout.name, layout.library));
  array.items.reserve(entries->size());
  for (const T& entry : *entries) {
    nrbf::ClassObject& object = g.NewValueClass(layout);
    fill(g, object, entry);
    array.items.push_back(Value(object));
  }
  return Value(array);
}

}  // namespace

// Builds the pass inside the caller's graph and returns it without making it the root, so the
// caller decides where it goes: Serialize puts it in root member 6. The object belongs to that
// graph and must not be used after the graph is gone.
nrbf::ClassObject& GameData::WriteBattlePassSave(nrbf::Graph& g, const BattlePassSave& save) {
  nrbf::ClassObject& pass = g.NewClass(g.Layout(kPass, kLib, PassMembers()));
  pass.Set(0, Value::Int32(save.progress));
  pass.Set(1, Value::Int32(save.previousProgress));
  pass.Set(2, Value::Int32(save.level));
  pass.Set(3, Value::Boolean(save.isPremium));
  pass.Set(4, Value::Double(save.previousDateInMilliseconds));
  const nrbf::ClassLayout& stepLayout = g.Layout(kStep, kLib, kStepMembers);
  const nrbf::ClassLayout& itemLayout = g.Layout(kItem, kLib, kItemMembers);
  nrbf::ArrayObject& steps = g.NewArray(ClassOf(kStep));
  steps.items.reserve(save.battlePassStepSaves.size());
  for (const auto& stepSave : save.battlePassStepSaves) {
    nrbf::ClassObject& step = g.NewValueClass(stepLayout);
    std::size_t member = 0;
    // Free first, premium second, as in kStepMembers: member goes 0, then 1. ReadBattlePassSave
    // walks the pair in the same order, and a swap on one side would exchange the two collected
    // flags.
    for (const BattlePassSave::BattlePassItemSave* item :
         {&stepSave.freeItemSave, &stepSave.premiumItemSave}) {
      nrbf::ClassObject& itemObject = g.NewValueClass(itemLayout);
      itemObject.Set(0, Value::Boolean(item->isCollected));
      step.Set(member++, Value(itemObject));
    }
    steps.items.push_back(Value(step));
  }
  nrbf::ClassObject& list =
      nrbf::GenericList::Build(g, kStep, kLib, std::span<const Value>(steps.items.data(), steps.Size()));
  pass.Set(5, Value(list));
  return pass;
}

// Checks the object's class before touching a member, since the values are then taken by position
// alone. Step and item classes get the same check as they are met.
BattlePassSave GameData::ReadBattlePassSave(const nrbf::ClassObject& pass) {
  ExpectClass(pass, kPass, PassMembers());
  BattlePassSave save;
  save.progress = pass.members[0].value.AsInt32();
  save.previousProgress = pass.members[1].value.AsInt32();
  save.level = pass.members[2].value.AsInt32();
  save.isPremium = pass.members[3].value.AsBoolean();
  save.previousDateInMilliseconds = pass.members[4].value.AsDouble();
  // A null list is accepted and leaves the steps empty. Written again, such a record carries an
  // empty list instead of null.
  if (const nrbf::ClassObject* list = pass.members[5].value.AsClassOrNull()) {
    const std::span<const Value> slots = nrbf::GenericList::Items(*list, kStep, kLib);
    save.battlePassStepSaves.reserve(slots.size());
    // Both live outside the loop so that a check carries over to later steps: 50 steps whose
    // objects share their class records need one step check and one item check, not 150.
    const nrbf::ClassLayout* checkedStep = nullptr;
    const nrbf::ClassLayout* checkedItem = nullptr;
    for (const Value& slot : slots) {
      const nrbf::ClassObject* step = slot.AsClassOrNull();
      if (step == nullptr) throw nrbf::FormatError("a season-pass step entry is null");
      if (!step->HasLayout(checkedStep)) {
        ExpectClass(*step, kStep, kStepMembers);
        checkedStep = step->IntactLayout();
      }
      BattlePassSave::BattlePassStepSave stepSave;
      std::size_t member = 0;
      for (BattlePassSave::BattlePassItemSave* item : {&stepSave.freeItemSave, &stepSave.premiumItemSave}) {
        const Value& value = step->members[member++].value;
        const nrbf::ClassObject* itemObject = value.AsClassOrNull();
        if (itemObject == nullptr) throw nrbf::FormatError("a season-pass item of a step is null");
        if (!itemObject->HasLayout(checkedItem)) {
          ExpectClass(*itemObject, kItem, kItemMembers);
          checkedItem = itemObject->IntactLayout();
        }
        item->isCollected = itemObject->members[0].value.AsBoolean();
      }
      save.battlePassStepSaves.push_back(stepSave);
    }
  }
  return save;
}

std::vector<std::uint8_t> GameData::Serialize() const {
  // A step counts three times, for itself and its two items, and an unset list counts as nothing.
  // With 10 cards, 4 costumes, 6 perks and 20 steps, entries is 20 + 60 = 80 and the graph is
  // given 4096 + 256 * 80 = 24576.
  const std::size_t entries = (squaddieCardData ? squaddieCardData->size() : 0) +
                              (costumeData ? costumeData->size() : 0) + (perksData ? perksData->size() : 0) +
                              (battlePassSave ? 3 * battlePassSave->battlePassStepSaves.size() : 0);
  nrbf::Graph g(4096 + 256 * entries);  // an entry's objects, members and texts take up to about 250 bytes
  nrbf::ClassObject& root = g.NewClass(g.Layout(kRoot, kLib, kRootMembers));
  root.Set(0, g.String(version));
  root.Set(1, Value::Int32(hardCurrency));
  root.Set(2, Value::Int32(softCurrency));
  // Members 3 to 6 are set even when there is nothing to store, as null values, so the root keeps
  // all seven members of its layout.
  root.Set(3, WriteArray(g, squaddieCardData, g.Layout(kCard, kLib, kCardMembers),
                         [](nrbf::Graph& graph, nrbf::ClassObject& o, const SquaddieCardData& e) {
                           o.Set(0, Value::Int32(e.level));
                           o.Set(1, Value::Int32(e.experience));
                           o.Set(2, graph.String(e.id));
                         }));
  root.Set(4, WriteArray(g, costumeData, g.Layout(kCostume, kLib, kCostumeMembers),
                         [](nrbf::Graph&, nrbf::ClassObject& o, const CostumeData& e) {
                           o.Set(0, Value::Int32(e.id));
                           o.Set(1, Value::Boolean(e.purchased));
                         }));
  root.Set(5, WriteArray(g, perksData, g.Layout(kPerk, kLib, kPerkMembers),
                         [](nrbf::Graph&, nrbf::ClassObject& o, const PerksData& e) {
                           o.Set(0, Value::Int32(e.id));
                           o.Set(1, Value::Int32(e.level));
                         }));
  root.Set(6, battlePassSave ? Value(WriteBattlePassSave(g, *battlePassSave)) : Value::Null());
  g.SetRoot(Value(root));
  return nrbf::Writer::Write(g);
}

// The graph is local, and root and the objects reached from it belong to it, so values and texts
// are copied into data before the return.
GameData GameData::Deserialize(std::span<const std::uint8_t> stream) {
  nrbf::Graph graph = nrbf::Reader::Read(stream);
  const nrbf::ClassObject* root = graph.Root().AsClassOrNull();
  if (root == nullptr)
    throw nrbf::FormatError("the top object is " + graph.Root().Describe() + ", not GameData");
  ExpectClass(*root, kRoot, kRootMembers);
  GameData data;
  // A null text is tolerated and leaves version empty, so null and empty texts look the same
  // afterwards.
  if (const auto text = root->members[0].value.AsStringOrNull()) data.version = *text;
  data.hardCurrency = root->members[1].value.AsInt32();
  data.softCurrency = root->members[2].value.AsInt32();

  // Tells a null array, which leaves the optional unset, from one that is present; emplace then
  // makes an empty vector even if no element follows. The element type is checked later, in
  // ForEachElement, which finds the same member by name.
  auto arrayOf = [root](std::size_t member) { return root->members[member].value.AsArrayOrNull(); };
  if (const nrbf::ArrayObject* cards = arrayOf(3)) {
    data.squaddieCardData.emplace().reserve(cards->Size());
    ForEachElement(*root, "squaddieCardData", kCard, kCardMembers, [&](const nrbf::ClassObject& o) {
      // A null id becomes an empty string and the card is kept.
      const auto id = o.members[2].value.AsStringOrNull();
      data.squaddieCardData->push_back({o.members[0].value.AsInt32(), o.members[1].value.AsInt32(),
                                        id ? std::string(*id) : std::string()});
    });
  }
  if (const nrbf::ArrayObject* costumes = arrayOf(4)) {
    data.costumeData.emplace().reserve(costumes->Size());
    ForEachElement(*root, "costumeData", kCostume, kCostumeMembers, [&](const nrbf::ClassObject& o) {
      data.costumeData->push_back({o.members[0].value.AsInt32(), o.members[1].value.AsBoolean()});
    });
  }
  if (const nrbf::ArrayObject* perks = arrayOf(5)) {
    data.perksData.emplace().reserve(perks->Size());
    ForEachElement(*root, "perksData", kPerk, kPerkMembers, [&](const nrbf::ClassObject& o) {
      data.perksData->push_back({o.members[0].value.AsInt32(), o.members[1].value.AsInt32()});
    });
  }
  if (const nrbf::ClassObject* pass = root->members[6].value.AsClassOrNull())
    data.battlePassSave = ReadBattlePassSave(*pass);
  return data;
}

// Sizes are compared before the loop, which indexes both lists with one counter. The date is
// compared exactly, with no tolerance, and a NaN date makes a record unequal even to itself.
bool operator==(const BattlePassSave& a, const BattlePassSave& b) {
  if (a.progress != b.progress || a.previousProgress != b.previousProgress || a.level != b.level ||
      a.isPremium != b.isPremium || a.previousDateInMilliseconds != b.previousDateInMilliseconds ||
      a.battlePassStepSaves.size() != b.battlePassStepSaves.size())
    return false;
  for (std::size_t i = 0; i < a.battlePassStepSaves.size(); ++i) {
    const auto& x = a.battlePassStepSaves[i];
    const auto& y = b.battlePassStepSaves[i];
    if (x.freeItemSave.isCollected != y.freeItemSave.isCollected ||
        x.premiumItemSave.isCollected != y.premiumItemSave.isCollected)
      return false;
  }
  return true;
}

// Optionals compare by presence first: an unset list differs from an empty one, and two unset ones
// are equal. The season pass goes through the operator above.
bool operator==(const GameData& a, const GameData& b) {
  return a.version == b.version && a.hardCurrency == b.hardCurrency && a.softCurrency == b.softCurrency &&
         a.squaddieCardData == b.squaddieCardData && a.costumeData == b.costumeData &&
         a.perksData == b.perksData && a.battlePassSave == b.battlePassSave;
}

}  // namespace game
