#include "core/GameData.h"

namespace game {

namespace nrbf = engine::nrbf;
using nrbf::MemberSpec;
using nrbf::PrimitiveType;
using nrbf::TypeInfo;
using nrbf::Value;

namespace {

const std::string kLib = GameData::kLibrary;
const std::string kRoot = "GameData";
const std::string kCard = "GameData+SquaddieCardData";
const std::string kCostume = "GameData+CostumeData";
const std::string kPerk = "GameData+PerksData";
const std::string kPass = "BattlePassSave";
const std::string kStep = "BattlePassSave+BattlePassStepSave";
const std::string kItem = "BattlePassSave+BattlePassItemSave";

TypeInfo Int32() {
  return TypeInfo::Primitive(PrimitiveType::Int32);
}
TypeInfo Bool() {
  return TypeInfo::Primitive(PrimitiveType::Boolean);
}
TypeInfo ClassOf(const std::string& name) {
  return TypeInfo::Class(name, kLib);
}
TypeInfo ArrayOf(const std::string& name) {
  return TypeInfo::Class(name + "[]", kLib);
}

// Every class is checked against its library as well as its name, so a same-named class of another
// library is refused too.
void ExpectClass(const nrbf::ClassObject& object, const std::string& name,
                 const std::vector<MemberSpec>& members) {
  object.Expect(name, members);
  if (object.library != kLib) {
    throw nrbf::FormatError("class '" + name + "' comes from library '" + object.library + "', expected '" +
                            kLib + "'");
  }
}

// The elements of an array member whose elements must all be in-place or linked objects of `element`.
const nrbf::ArrayObject* ArrayMember(const nrbf::ClassObject& owner, const char* member,
                                     const std::string& element) {
  const nrbf::ArrayObject* array = owner.GetArrayOrNull(member);
  if (array == nullptr) return nullptr;
  if (!(array->element == ClassOf(element))) {
    throw nrbf::FormatError(std::string(member) + " holds " + array->element.Describe() + ", expected " +
                            element);
  }
  return array;
}

const nrbf::ClassObject& Element(const nrbf::ArrayObject& array, std::size_t i, const char* what) {
  const nrbf::ClassObject* object = array.At(i).AsClassOrNull();
  if (object == nullptr)
    throw nrbf::FormatError(std::string(what) + " entry " + std::to_string(i) + " is null");
  return *object;
}

template <typename T, typename Fill>
Value WriteArray(nrbf::Graph& g, const std::optional<std::vector<T>>& entries, const std::string& element,
                 Fill fill) {
  if (!entries) return Value::Null();
  nrbf::ArrayObject& array = g.NewArray(ClassOf(element));
  for (const T& entry : *entries) {
    nrbf::ClassObject& object = g.NewValueClass(element, kLib);
    fill(g, object, entry);
    array.items.push_back(Value(object));
  }
  return Value(array);
}

}  // namespace

nrbf::ClassObject& GameData::WriteBattlePassSave(nrbf::Graph& g, const BattlePassSave& save) {
  nrbf::ClassObject& pass = g.NewClass(kPass, kLib);
  pass.Add("progress", Value::Int32(save.progress));
  pass.Add("previousProgress", Value::Int32(save.previousProgress));
  pass.Add("level", Value::Int32(save.level));
  pass.Add("isPremium", Value::Boolean(save.isPremium));
  pass.Add("previousDateInMilliseconds", Value::Double(save.previousDateInMilliseconds));
  std::vector<Value> steps;
  steps.reserve(save.battlePassStepSaves.size());
  for (const auto& stepSave : save.battlePassStepSaves) {
    nrbf::ClassObject& step = g.NewValueClass(kStep, kLib);
    for (auto [member, item] : {std::pair{"freeItemSave", &stepSave.freeItemSave},
                                std::pair{"premiumItemSave", &stepSave.premiumItemSave}}) {
      nrbf::ClassObject& itemObject = g.NewValueClass(kItem, kLib);
      itemObject.Add("isCollected", Value::Boolean(item->isCollected));
      step.Add(member, ClassOf(kItem), Value(itemObject));
    }
    steps.push_back(Value(step));
  }
  nrbf::ClassObject& list = nrbf::GenericList::Build(g, kStep, kLib, std::move(steps));
  pass.Add("battlePassStepSaves", nrbf::GenericList::MemberType(kStep, kLib), Value(list));
  return pass;
}

BattlePassSave GameData::ReadBattlePassSave(const nrbf::ClassObject& pass) {
  ExpectClass(pass, kPass,
              {{"progress", Int32()},
               {"previousProgress", Int32()},
               {"level", Int32()},
               {"isPremium", Bool()},
               {"previousDateInMilliseconds", TypeInfo::Primitive(PrimitiveType::Double)},
               {"battlePassStepSaves", nrbf::GenericList::MemberType(kStep, kLib)}});
  BattlePassSave save;
  save.progress = pass.GetInt32("progress");
  save.previousProgress = pass.GetInt32("previousProgress");
  save.level = pass.GetInt32("level");
  save.isPremium = pass.GetBoolean("isPremium");
  save.previousDateInMilliseconds = pass.GetDouble("previousDateInMilliseconds");
  if (const nrbf::ClassObject* list = pass.GetClassOrNull("battlePassStepSaves")) {
    for (const Value& slot : nrbf::GenericList::Items(*list, kStep, kLib)) {
      const nrbf::ClassObject* step = slot.AsClassOrNull();
      if (step == nullptr) throw nrbf::FormatError("a season-pass step entry is null");
      ExpectClass(*step, kStep, {{"freeItemSave", ClassOf(kItem)}, {"premiumItemSave", ClassOf(kItem)}});
      BattlePassSave::BattlePassStepSave stepSave;
      for (auto [member, item] : {std::pair{"freeItemSave", &stepSave.freeItemSave},
                                  std::pair{"premiumItemSave", &stepSave.premiumItemSave}}) {
        const nrbf::ClassObject& itemObject = step->GetClass(member);
        ExpectClass(itemObject, kItem, {{"isCollected", Bool()}});
        item->isCollected = itemObject.GetBoolean("isCollected");
      }
      save.battlePassStepSaves.push_back(stepSave);
    }
  }
  return save;
}

std::vector<std::uint8_t> GameData::Serialize() const {
  nrbf::Graph g;
  nrbf::ClassObject& root = g.NewClass(kRoot, kLib);
  root.Add("version", TypeInfo::String(), g.String(version));
  root.Add("hardCurrency", Value::Int32(hardCurrency));
  root.Add("softCurrency", Value::Int32(softCurrency));
  root.Add(
      "squaddieCardData", ArrayOf(kCard),
      WriteArray(g, squaddieCardData, kCard, [](nrbf::Graph& graph, nrbf::ClassObject& o, const auto& e) {
        o.Add("level", Value::Int32(e.level));
        o.Add("experience", Value::Int32(e.experience));
        o.Add("id", TypeInfo::String(), graph.String(e.id));
      }));
  root.Add("costumeData", ArrayOf(kCostume),
           WriteArray(g, costumeData, kCostume, [](nrbf::Graph&, nrbf::ClassObject& o, const auto& e) {
             o.Add("id", Value::Int32(e.id));
             o.Add("purchased", Value::Boolean(e.purchased));
           }));
  root.Add("perksData", ArrayOf(kPerk),
           WriteArray(g, perksData, kPerk, [](nrbf::Graph&, nrbf::ClassObject& o, const auto& e) {
             o.Add("id", Value::Int32(e.id));
             o.Add("level", Value::Int32(e.level));
           }));
  root.Add("battlePassSave", ClassOf(kPass),
           battlePassSave ? Value(WriteBattlePassSave(g, *battlePassSave)) : Value::Null());
  g.SetRoot(Value(root));
  return nrbf::Writer::Write(g);
}

GameData GameData::Deserialize(std::span<const std::uint8_t> stream) {
  nrbf::Graph graph = nrbf::Reader::Read(stream);
  const nrbf::ClassObject* root = graph.Root().AsClassOrNull();
  if (root == nullptr)
    throw nrbf::FormatError("the top object is " + graph.Root().Describe() + ", not GameData");
  ExpectClass(*root, kRoot,
              {{"version", TypeInfo::String()},
               {"hardCurrency", Int32()},
               {"softCurrency", Int32()},
               {"squaddieCardData", ArrayOf(kCard)},
               {"costumeData", ArrayOf(kCostume)},
               {"perksData", ArrayOf(kPerk)},
               {"battlePassSave", ClassOf(kPass)}});
  GameData data;
  if (const std::string* text = root->GetStringOrNull("version")) data.version = *text;
  data.hardCurrency = root->GetInt32("hardCurrency");
  data.softCurrency = root->GetInt32("softCurrency");

  if (const nrbf::ArrayObject* cards = ArrayMember(*root, "squaddieCardData", kCard)) {
    data.squaddieCardData.emplace();
    for (std::size_t i = 0; i < cards->Size(); ++i) {
      const nrbf::ClassObject& o = Element(*cards, i, "card");
      ExpectClass(o, kCard, {{"level", Int32()}, {"experience", Int32()}, {"id", TypeInfo::String()}});
      const std::string* id = o.GetStringOrNull("id");
      data.squaddieCardData->push_back({o.GetInt32("level"), o.GetInt32("experience"), id ? *id : ""});
    }
  }
  if (const nrbf::ArrayObject* costumes = ArrayMember(*root, "costumeData", kCostume)) {
    data.costumeData.emplace();
    for (std::size_t i = 0; i < costumes->Size(); ++i) {
      const nrbf::ClassObject& o = Element(*costumes, i, "costume");
      ExpectClass(o, kCostume, {{"id", Int32()}, {"purchased", Bool()}});
      data.costumeData->push_back({o.GetInt32("id"), o.GetBoolean("purchased")});
    }
  }
  if (const nrbf::ArrayObject* perks = ArrayMember(*root, "perksData", kPerk)) {
    data.perksData.emplace();
    for (std::size_t i = 0; i < perks->Size(); ++i) {
      const nrbf::ClassObject& o = Element(*perks, i, "perk");
      ExpectClass(o, kPerk, {{"id", Int32()}, {"level", Int32()}});
      data.perksData->push_back({o.GetInt32("id"), o.GetInt32("level")});
    }
  }
  if (const nrbf::ClassObject* pass = root->GetClassOrNull("battlePassSave"))
    data.battlePassSave = ReadBattlePassSave(*pass);
  return data;
}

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

bool operator==(const GameData& a, const GameData& b) {
  return a.version == b.version && a.hardCurrency == b.hardCurrency && a.softCurrency == b.softCurrency &&
         a.squaddieCardData == b.squaddieCardData && a.costumeData == b.costumeData &&
         a.perksData == b.perksData && a.battlePassSave == b.battlePassSave;
}

}  // namespace game
