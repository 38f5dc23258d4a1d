// The binary object-stream codec: exact bytes for a hand-assembled record, round trips of the save record
// shapes, and a table of damaged streams that must all be refused cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/format/Nrbf.h"

namespace engine::nrbf {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A full display name. Writer and reader keep this spelling exactly, while name comparisons look
// only at the part before the first comma.
const std::string kLib = "Velmorand.Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Assembles streams byte by byte for the cases the writer would never produce.
class StreamBuilder {
 public:
  // The append methods return the builder so that a stream can be written as one chain. Nothing is
  // checked, which is what lets the tests build damaged streams.
  StreamBuilder& U8(std::uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  StreamBuilder& I32(std::int32_t v) {
    // Writes the low byte first: 298 is 0x12A and becomes 2A 01 00 00. The cast to unsigned comes
    // before the shift so that negative values such as -1 give their plain bit pattern, FF FF FF
    // FF.
    for (int i = 0; i < 4; ++i)
      bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
  }
  StreamBuilder& Str(const std::string& s) {
    // The length goes first in groups of seven bits, lowest group first, with the top bit set on
    // each byte that has a successor. A length of 300 gives AC 02: the low seven bits 0x2C with
    // 0x80 added, then 300 >> 7 = 2. Lengths up to 127 take one byte.
    auto n = static_cast<std::uint32_t>(s.size());
    while (n >= 0x80) {
      bytes.push_back(static_cast<std::uint8_t>(n | 0x80));
      n >>= 7;
    }
    bytes.push_back(static_cast<std::uint8_t>(n));
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  // Adds bytes exactly as given, without a length, for lists of member type kinds and for length
  // prefixes that Str would never produce.
  StreamBuilder& Raw(std::initializer_list<std::uint8_t> raw) {
    bytes.insert(bytes.end(), raw);
    return *this;
  }
  // One kind byte and four Int32 values, 17 bytes in all. The root id can be chosen so that a test
  // may name an object that is not in the stream.
  StreamBuilder& Header(std::int32_t rootId = 1) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
  StreamBuilder& Library(std::int32_t id = 2, const std::string& name = "L") {
    // Record kind 12. With the default arguments it takes 1 + 4 + 2 = 7 bytes and announces id 2,
    // the id that the class helpers below refer to.
    return U8(12).I32(id).Str(name);
  }
  // ClassWithMembersAndTypes with one Int32 member "v"; its value follows.
  StreamBuilder& IntClass(std::int32_t id, std::int32_t value, std::int32_t library = 2) {
    // After the names come type kind 0 (primitive) and code 8 (Int32), then the library id and the
    // untyped value. Passing another library id gives a class whose library was not announced.
    return U8(5).I32(id).Str("C").I32(1).Str("v").U8(0).U8(8).I32(library).I32(value);
  }
  // ClassWithMembersAndTypes "N" with one member "next" declared Class N; the value record follows.
  StreamBuilder& LinkClass(std::int32_t id) {
    // Type kind 4 carries a class name and a library id, and the second 2 is the library of the
    // class itself. The record is left open: the caller must append the value of "next" as a null,
    // a reference or an object in place.
    return U8(5).I32(id).Str("N").I32(1).Str("next").U8(4).Str("N").I32(2).I32(2);
  }
  StreamBuilder& End() { return U8(11); }

  Bytes bytes;
};

void ExpectRefused(const Bytes& bytes, const std::string& fragment = "") {
  // Only FormatError counts as a refusal. Another exception type leaves this function and fails
  // the test through GoogleTest.
  try {
    Reader::Read(bytes);
    ADD_FAILURE() << "stream was accepted, expected refusal" << (fragment.empty() ? "" : ": " + fragment);
  } catch (const FormatError& e) {
    EXPECT_TRUE(e.HasOffset()) << e.what();
    // An offset equal to the size is allowed, since a stream that ends too early fails at the
    // position just after its last byte.
    EXPECT_LE(e.Offset(), bytes.size()) << e.what();
    // Without a fragment, refusal with an offset is enough; the truncation test uses this because
    // the message depends on where the cut falls.
    if (!fragment.empty()) {
      EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
    }
  }
}

// Structural equality of two graphs: same shapes and primitive bits, and the same sharing (an object met
// twice on one side is met twice on the other). Walks with a worklist so cycles end.
bool SameGraph(const Value& left, const Value& right, std::string& why) {
  // Maps each left object to the right object it was first met with. The addresses stay usable
  // because neither graph changes during the walk.
  std::unordered_map<const Object*, const Object*> paired;
  std::deque<std::pair<const Value*, const Value*>> work{{&left, &right}};
  while (!work.empty()) {
    const Value& a = *work.front().first;
    const Value& b = *work.front().second;
    work.pop_front();
    // The comma expression stores the reason in why and then returns false. why is left untouched
    // when the graphs are equal.
    if (a.GetKind() != b.GetKind()) return why = "kind " + a.Describe() + " vs " + b.Describe(), false;
    // Values that are not objects hold no further links, so a direct comparison settles them.
    if (!a.IsObject()) {
      if (!(a == b)) return why = "value " + a.Describe() + " differs", false;
      continue;
    }
    // An object is expanded only on its first visit. With a -> b -> a, the second visit to a finds
    // the pair already there, checks that the right side also came back to the same partner, and
    // goes no further.
    auto [it, fresh] = paired.emplace(a.GetObject(), b.GetObject());
    if (!fresh) {
      if (it->second != b.GetObject()) return why = "sharing differs at " + a.Describe(), false;
      continue;
    }
    if (a.GetObject()->Kind() != b.GetObject()->Kind()) return why = "object kind differs", false;
    if (a.IsString()) {
      if (a.AsString() != b.AsString()) return why = "string '" + std::string(a.AsString()) + "'", false;
    } else if (a.IsClass()) {
      const ClassObject& ca = a.AsClass();
      const ClassObject& cb = b.AsClass();
      // The member counts must be known to agree before the loop below, which uses one index for
      // both sides.
      if (ca.name != cb.name || ca.library != cb.library || ca.valueType != cb.valueType ||
          ca.members.size() != cb.members.size()) {
        return why = "class " + std::string(ca.name) + " header differs", false;
      }
      for (std::size_t i = 0; i < ca.members.size(); ++i) {
        // Types are compared with ==, which tells different spellings of the same library apart,
        // unlike TypeInfo::Matches.
        if (ca.members[i].name != cb.members[i].name || !(ca.members[i].type == cb.members[i].type)) {
          return why = "member " + std::string(ca.members[i].name) + " of " + std::string(ca.name), false;
        }
        // Queues addresses of the stored values rather than descending at once, so the depth of a
        // graph costs no call stack.
        work.emplace_back(&ca.members[i].value, &cb.members[i].value);
      }
    } else {
      const ArrayObject& xa = a.AsArray();
      const ArrayObject& xb = b.AsArray();
      // The element type and size are checked first, because the loop indexes both arrays up to
      // the left one's size.
      if (!(xa.element == xb.element) || xa.Size() != xb.Size()) return why = "array shape differs", false;
      for (std::size_t i = 0; i < xa.Size(); ++i) work.emplace_back(&xa.items[i], &xb.items[i]);
    }
  }
  return true;
}

// The save record: the root record with its card, skin and perk arrays of in-place structs and the season
// pass record holding a generic list of step structs (capacity 4, three in use, the spare one default).
Value BuildGameRecord(Graph& g, bool withCostumes = true) {
  // The objects are created in g and the returned value refers to them, so g must live as long as
  // the result is used.
  ClassObject& game = g.NewClass("GameData", kLib);
  game.Add("version", g.String("1.4.2"));
  game.Add("hardCurrency", Value::Int32(120));
  // A negative number, so that losing the sign in a round trip would be noticed.
  game.Add("softCurrency", Value::Int32(-5));

  ArrayObject& cards = g.NewArray(TypeInfo::Class("GameData+SquaddieCardData", kLib));
  for (const char* id : {"Rifle", "Shotgun", "Grenade"}) {
    // Cards are value-type objects, so they are written in place inside the array instead of being
    // referenced by id.
    ClassObject& card = g.NewValueClass("GameData+SquaddieCardData", kLib);
    card.Add("level", Value::Int32(3));
    card.Add("experience", Value::Int32(1));
    card.Add("id", g.String(id));
    cards.items.push_back(Value(card));
  }
  // The member's declared type has the "[]" suffix, while the array itself was created with the
  // bare element class.
  game.Add("squaddieCardData", TypeInfo::Class("GameData+SquaddieCardData[]", kLib), Value(cards));

  // Stays null unless the array is built below, which gives the record with an absent array.
  Value costumes;
  if (withCostumes) {
    ArrayObject& array = g.NewArray(TypeInfo::Class("GameData+CostumeData", kLib));
    for (int i = 0; i < 2; ++i) {
      ClassObject& c = g.NewValueClass("GameData+CostumeData", kLib);
      c.Add("id", Value::Int32(i + 10));
      c.Add("purchased", Value::Boolean(i == 1));
      array.items.push_back(Value(c));
    }
    costumes = Value(array);
  }
  // The declared type is passed explicitly because a null value could not tell which array class
  // the member has.
  game.Add("costumeData", TypeInfo::Class("GameData+CostumeData[]", kLib), costumes);
  ArrayObject& perks = g.NewArray(TypeInfo::Class("GameData+PerksData", kLib));
  ClassObject& perk = g.NewValueClass("GameData+PerksData", kLib);
  perk.Add("id", Value::Int32(4));
  perk.Add("level", Value::Int32(2));
  perks.items.push_back(Value(perk));
  game.Add("perksData", TypeInfo::Class("GameData+PerksData[]", kLib), Value(perks));

  ClassObject& pass = g.NewClass("BattlePassSave", kLib);
  pass.Add("progress", Value::Int32(40));
  pass.Add("previousProgress", Value::Int32(30));
  pass.Add("level", Value::Int32(1));
  pass.Add("isPremium", Value::Boolean(false));
  // Far beyond the Int32 range, so it also shows that the value survives as a Double.
  pass.Add("previousDateInMilliseconds", Value::Double(1.7e12));
  std::vector<Value> steps;
  for (int i = 0; i < 4; ++i) {
    ClassObject& step = g.NewValueClass("BattlePassSave+BattlePassStepSave", kLib);
    for (const char* side : {"freeItemSave", "premiumItemSave"}) {
      ClassObject& item = g.NewValueClass("BattlePassSave+BattlePassItemSave", kLib);
      // True only for the free item of steps 0 to 2. Step 3, the spare slot, gets false for both
      // items and so holds nothing but defaults.
      item.Add("isCollected", Value::Boolean(i < 3 && side[0] == 'f'));
      step.Add(side, TypeInfo::Class("BattlePassSave+BattlePassItemSave", kLib), Value(item));
    }
    steps.push_back(Value(step));
  }
  // All four steps are handed over, but the list counts three as in use; GenericList::Items later
  // returns just those three.
  ClassObject& list = GenericList::Build(g, "BattlePassSave+BattlePassStepSave", kLib, steps, 3, 3);
  pass.Add("battlePassStepSaves", GenericList::MemberType(g, "BattlePassSave+BattlePassStepSave", kLib),
           Value(list));
  game.Add("battlePassSave", TypeInfo::Class("BattlePassSave", kLib), Value(pass));
  // Setting the root lets tests write either the graph or the returned value.
  g.SetRoot(Value(game));
  return g.Root();
}

std::size_t Occurrences(const Bytes& bytes, const std::string& lengthPrefixed) {
  // Builds the text with its length prefix and counts that, so only whole strings match.
  // "GameData+SquaddieCardData" has the prefix 25 and is not found inside
  // "GameData+SquaddieCardData[]", whose prefix is 27.
  StreamBuilder b;
  b.Str(lengthPrefixed);
  std::size_t count = 0;
  // Written as a sum because bytes.size() - b.bytes.size() would wrap around to a huge number if
  // the text were longer than the stream.
  for (std::size_t i = 0; i + b.bytes.size() <= bytes.size(); ++i) {
    if (std::equal(b.bytes.begin(), b.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i))) ++count;
  }
  return count;
}

TEST(NrbfWriter, SmallRecordMatchesHandAssembledBytes) {
  const Bytes expected = {
      0x00,                              // record: SerializedStreamHeader
      0x01, 0x00, 0x00, 0x00,            //   RootId 1
      0xFF, 0xFF, 0xFF, 0xFF,            //   HeaderId -1
      0x01, 0x00, 0x00, 0x00,            //   MajorVersion 1
      0x00, 0x00, 0x00, 0x00,            //   MinorVersion 0
      0x0C,                              // record: BinaryLibrary
      0x02, 0x00, 0x00, 0x00,            //   LibraryId 2
      0x03, 'L',  'i',  'b',             //   LibraryName, 7-bit length 3
      0x05,                              // record: ClassWithMembersAndTypes
      0x01, 0x00, 0x00, 0x00,            //   ObjectId 1
      0x03, 'R',  'e',  'c',             //   Name "Rec"
      0x03, 0x00, 0x00, 0x00,            //   MemberCount 3
      0x05, 'c',  'o',  'u',  'n', 't',  //   member name "count"
      0x04, 'n',  'a',  'm',  'e',       //   member name "name"
      0x02, 'o',  'n',                   //   member name "on"
      0x00, 0x01, 0x00,                  //   BinaryTypeEnums: Primitive, String, Primitive
      0x08,                              //   additional info of "count": PrimitiveType Int32
      0x01,                              //   additional info of "on": PrimitiveType Boolean (String has none)
      0x02, 0x00, 0x00, 0x00,            //   LibraryId 2
      0x2A, 0x01, 0x00, 0x00,            //   value of "count": Int32 298, untyped
      0x06,                              //   value of "name": record BinaryObjectString
      0x03, 0x00, 0x00, 0x00,            //     ObjectId 3
      0x02, 'h',  'i',                   //     Value "hi"
      0x01,                              //   value of "on": Boolean true
      0x0B,                              // record: MessageEnd
  };
  // Objects and libraries draw their ids from one sequence in writing order: the root gets 1, its
  // library 2 and the string 3.
  Graph g;
  ClassObject& rec = g.NewClass("Rec", "Lib");
  rec.Add("count", Value::Int32(298));
  rec.Add("name", g.String("hi"));
  rec.Add("on", Value::Boolean(true));
  EXPECT_EQ(Writer::Write(Value(rec)), expected);

  // Reads the hand-made bytes rather than the writer's output, so an error shared by reader and
  // writer cannot cancel itself out.
  const Graph read = Reader::Read(expected);
  const ClassObject& r = read.Root().AsClass();
  EXPECT_EQ(r.name, "Rec");
  EXPECT_EQ(r.library, "Lib");
  EXPECT_FALSE(r.valueType);
  EXPECT_EQ(r.GetInt32("count"), 298);
  EXPECT_EQ(r.GetString("name"), "hi");
  EXPECT_TRUE(r.GetBoolean("on"));
}

TEST(NrbfWriter, LongStringGetsMultiByteLengthPrefix) {
  Graph g;
  ClassObject& rec = g.NewClass("R", "L");
  rec.Add("s", g.String(std::string(200, 'x')));
  const Bytes bytes = Writer::Write(Value(rec));
  // 200 = 0b1'1001000: low seven bits with the continuation bit, then 1.
  const Bytes prefix = {0x06, 0x03, 0x00, 0x00, 0x00, 0xC8, 0x01, 'x'};
  // The searched bytes begin with string record kind 6 and object id 3, so the match covers the
  // whole start of the record and not just the two length bytes.
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), prefix.begin(), prefix.end()), bytes.end());
  EXPECT_EQ(Reader::Read(bytes).Root().AsClass().GetString("s").size(), 200u);
}

// Holds one save record both as a graph and as its written bytes. Built anew for each test, so a
// test may change either.
class NrbfGameRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    root = BuildGameRecord(graph);
    bytes = Writer::Write(root);
  }
  // root refers to objects inside this graph. As the graph is declared first, it is destroyed
  // last.
  Graph graph;
  Value root;
  Bytes bytes;
};

TEST_F(NrbfGameRecord, RoundTripKeepsEverything) {
  const Graph read = Reader::Read(bytes);
  std::string why;
  EXPECT_TRUE(SameGraph(root, read.Root(), why)) << why;
  // Stricter than SameGraph: object ids, record order and the choice of record kinds must also
  // come out the same.
  EXPECT_EQ(Writer::Write(read), bytes) << "rewriting a read record changes its bytes";

  const ClassObject& game = read.Root().AsClass();
  // Expect throws on a wrong name, member count or member type, so a mismatch ends the test here.
  game.Expect("GameData", {{"version", TypeInfo::String()},
                           {"hardCurrency", TypeInfo::Primitive(PrimitiveType::Int32)},
                           {"softCurrency", TypeInfo::Primitive(PrimitiveType::Int32)},
                           {"squaddieCardData", TypeInfo::Class("GameData+SquaddieCardData[]", kLib)},
                           {"costumeData", TypeInfo::Class("GameData+CostumeData[]", kLib)},
                           {"perksData", TypeInfo::Class("GameData+PerksData[]", kLib)},
                           {"battlePassSave", TypeInfo::Class("BattlePassSave", kLib)}});
  EXPECT_EQ(game.GetInt32("softCurrency"), -5);
  EXPECT_EQ(game.GetArray("squaddieCardData").At(1).AsClass().GetString("id"), "Shotgun");
  EXPECT_TRUE(game.GetArray("costumeData").At(0).AsClass().valueType);
  const ClassObject& pass = game.GetClass("battlePassSave");
  EXPECT_DOUBLE_EQ(pass.GetDouble("previousDateInMilliseconds"), 1.7e12);
  const auto steps =
      GenericList::Items(pass.GetClass("battlePassStepSaves"), "BattlePassSave+BattlePassStepSave", kLib);
  // The spare fourth step is not returned, as the list holds three items in a larger array.
  ASSERT_EQ(steps.size(), 3u);
  // Index 2 is the last step in use: its free item was collected and its premium item was not.
  EXPECT_TRUE(steps[2].AsClass().GetClass("freeItemSave").GetBoolean("isCollected"));
  EXPECT_FALSE(steps[2].AsClass().GetClass("premiumItemSave").GetBoolean("isCollected"));
}

TEST_F(NrbfGameRecord, LayoutFollowsTheStandardSerializer) {
  // Class metadata is announced once per class, later instances reuse it: the card class name appears in
  // the array's element type and in the first card's record only, whatever the number of cards.
  EXPECT_EQ(Occurrences(bytes, "GameData+SquaddieCardData"), 2u);
  // Twice in the step's member types, once in the first item's record.
  EXPECT_EQ(Occurrences(bytes, "BattlePassSave+BattlePassItemSave"), 3u);
  // The count includes the length prefix, so a library name embedded in a longer type name would
  // not be counted.
  EXPECT_EQ(Occurrences(bytes, kLib), 1u);  // one library record
  // Once as the declared type of the season record's member and once in the list's own record.
  EXPECT_EQ(Occurrences(bytes, GenericList::TypeName("BattlePassSave+BattlePassStepSave", kLib)), 2u);
  // The root comes first after the header and library; the season record is referenced and follows later.
  EXPECT_EQ(bytes[0], 0x00);
  EXPECT_EQ(bytes.back(), 0x0B);
  const Graph read = Reader::Read(bytes);
  EXPECT_FALSE(read.Root().AsClass().GetClass("battlePassSave").valueType);
  // The list class counts as a system class, which fits the single library record: only the game's
  // own library is announced.
  EXPECT_TRUE(read.Root().AsClass().GetClass("battlePassSave").GetClass("battlePassStepSaves").IsSystem());
}

TEST(NrbfRoundTrip, AbsentArraysAndRecordAreNulls) {
  Graph g;
  Value root = BuildGameRecord(g, false);
  ClassObject& game = root.AsClass();
  // Only the value is cleared; the member keeps its declared type. The season record stays in the
  // graph but can no longer be reached from the root. The reader refuses unreachable objects, so
  // the successful read below shows that the writer left it out.
  game.Find("battlePassSave")->value = Value();
  const Graph read = Reader::Read(Writer::Write(g));
  // The OrNull accessors return nullptr for a null member, while the plain one below throws.
  EXPECT_EQ(read.Root().AsClass().GetArrayOrNull("costumeData"), nullptr);
  EXPECT_EQ(read.Root().AsClass().GetClassOrNull("battlePassSave"), nullptr);
  EXPECT_THROW(read.Root().AsClass().GetClass("battlePassSave"), FormatError);
}

TEST(NrbfRoundTrip, PrimitivesArraysNullRunsAndSharing) {
  Graph g;
  ClassObject& root = g.NewClass("Mixed", "");  // a core-library class: no library record
  root.Add("b", Value::Byte(250));
  root.Add("sb", Value::SByte(-3));
  // Outside ASCII, so the character takes two bytes in UTF-8.
  root.Add("c", Value::Char(U'\u00e9'));
  root.Add("i16", Value::Int16(-300));
  root.Add("u16", Value::UInt16(65000));
  // Above 2^31-1, so it would turn negative if it were handled as a signed value.
  root.Add("u32", Value::UInt32(4000000000u));
  root.Add("i64", Value::Int64(-1234567890123LL));
  root.Add("u64", Value::UInt64(0xFEDCBA9876543210ULL));
  root.Add("f", Value::Single(-0.25f));
  root.Add("d", Value::Double(3.5));
  root.Add("dec", g.Decimal("-12.50"));
  // The top two bits hold the kind, here 2, and the lower 62 bits the ticks. The checks at the end
  // take the two apart again.
  root.Add("dt", Value::DateTime((2LL << 62) | 638000000000000000LL));
  // Minus one hour in ticks of 100 ns: 3600 * 10,000,000 = 36,000,000,000.
  root.Add("ts", Value::TimeSpan(-36000000000LL));
  // One string object, used by two members and by both object-like arrays below. It must be
  // written once and come back as one object.
  Value shared = g.String("shared text");
  root.Add("s1", shared);
  root.Add("s2", shared);
  // The declared type is Object, so the stream has to carry the primitive type along with the
  // value.
  root.Add("boxed", TypeInfo::Object(), Value::Int32(9));

  ArrayObject& ints = g.NewArray(TypeInfo::Primitive(PrimitiveType::Int32));
  for (int i = 0; i < 5; ++i) ints.items.push_back(Value::Int32(i * i));
  root.Add("ints", TypeInfo::PrimitiveArray(PrimitiveType::Int32), Value(ints));
  ArrayObject& chars = g.NewArray(TypeInfo::Primitive(PrimitiveType::Char));
  // These take 1, 3 and 3 bytes in UTF-8, so the three elements fill seven bytes and the length of
  // the data does not follow from the count alone.
  for (char32_t c : {U'a', U'\u4e2d', U'\uffee'}) chars.items.push_back(Value::Char(c));
  root.Add("chars", TypeInfo::PrimitiveArray(PrimitiveType::Char), Value(chars));

  ArrayObject& strings = g.NewArray(TypeInfo::String());
  strings.items.push_back(shared);
  strings.items.push_back(Value());                               // one null
  strings.items.append(3, Value());                               // then a short run (4 in all)
  strings.items.push_back(g.String("\xe4\xb8\xad\xe6\x96\x87"));  // UTF-8 text
  // More than 255 nulls do not fit the run record with a one-byte count, so this needs the one
  // with an Int32 count.
  strings.items.append(300, Value());                             // a long run
  strings.items.push_back(shared);
  root.Add("strings", TypeInfo::StringArray(), Value(strings));

  ArrayObject& objects = g.NewArray(TypeInfo::Object());
  objects.items.push_back(Value::Boolean(true));
  objects.items.push_back(Value(ints));  // the same array again, by reference
  objects.items.push_back(Value());
  objects.items.push_back(shared);
  // Lives in a different library from the rest and is reached both from the array and from a
  // member, so one object with its own library is shared.
  ClassObject& inner = g.NewClass("Inner", "Other.Lib");
  inner.Add("x", Value::Int32(1));
  objects.items.push_back(Value(inner));
  root.Add("objects", TypeInfo::ObjectArray(), Value(objects));
  root.Add("inner", TypeInfo::Class("Inner", "Other.Lib"), Value(inner));
  g.SetRoot(Value(root));

  const Bytes bytes = Writer::Write(g);
  EXPECT_EQ(Occurrences(bytes, "shared text"), 1u);
  const Graph read = Reader::Read(bytes);
  std::string why;
  EXPECT_TRUE(SameGraph(g.Root(), read.Root(), why)) << why;
  const ClassObject& r = read.Root().AsClass();
  // Compares addresses: both members must lead to the same object and not to two equal copies.
  EXPECT_EQ(r.Get("s1").GetObject(), r.Get("s2").GetObject());
  EXPECT_EQ(r.GetArray("objects").At(4).GetObject(), r.Get("inner").GetObject());
  // Compared as text, so the trailing zero of the Decimal must survive.
  EXPECT_EQ(r.Get("dec").AsDecimal(), "-12.50");
  EXPECT_EQ(Value::DateTimeKind(r.Get("dt").AsDateTime()), 2);
  EXPECT_EQ(Value::DateTimeTicks(r.Get("dt").AsDateTime()), 638000000000000000LL);
  // 1 shared + 1 null + 3 nulls + 1 text + 300 nulls + 1 shared = 307; null runs have to be
  // expanded back into single elements.
  EXPECT_EQ(r.GetArray("strings").Size(), 307u);
  EXPECT_EQ(Writer::Write(read), bytes);
}

TEST(NrbfGraph, OutgrowingItsFirstBlockAndMovingKeepObjectsInPlace) {
  // A first block of 256 bytes cannot hold even one of the strings below, so the graph has to grow
  // while root and texts are in use. Both references must remain valid, which means growing may
  // not move existing objects.
  Graph g(256);
  ClassObject& root = g.NewClass("Big", "L");
  ArrayObject& texts = g.NewArray(TypeInfo::String());
  for (int i = 0; i < 40; ++i)
    texts.items.push_back(g.String(std::string(1000, static_cast<char>('a' + i % 26))));
  root.Add("texts", TypeInfo::StringArray(), Value(texts));
  g.SetRoot(Value(root));
  // The 40 strings of 1000 characters already make 40000 bytes; the objects around them add to
  // that.
  EXPECT_GT(g.BytesUsed(), 40000u);

  Graph moved = std::move(g);
  // The address must be the same after the move: the graph hands over its memory without copying
  // the objects.
  EXPECT_EQ(&moved.Root().AsClass(), &root);
  const Graph read = Reader::Read(Writer::Write(moved));
  const ArrayObject& back = read.Root().AsClass().GetArray("texts");
  ASSERT_EQ(back.Size(), 40u);
  // 39 % 26 = 13, and 'a' + 13 is 'n'.
  EXPECT_EQ(back.At(39).AsString(), std::string(1000, 'n'));
}

TEST(NrbfWriter, ReusedBufferHoldsOnlyTheLatestStream) {
  Graph small;
  ClassObject& a = small.NewClass("A", "L");
  a.Add("v", Value::Int32(1));
  Graph large;
  ClassObject& b = large.NewClass("B", "L");
  b.Add("s", large.String(std::string(300, 'x')));
  std::vector<std::uint8_t> buffer;
  // The longer stream goes first, so that leftovers behind the shorter one would show up in the
  // comparison below.
  Writer::Write(Value(b), buffer);
  Writer::Write(Value(a), buffer);
  EXPECT_EQ(buffer, Writer::Write(Value(a)));
  EXPECT_EQ(Reader::Read(buffer).Root().AsClass().GetInt32("v"), 1);

  // A graph linking into another one has no consistent ids: refused.
  a.Add("other", TypeInfo::Class("B", "L"), Value(b));
  EXPECT_THROW(Writer::Write(Value(a)), FormatError);
}

TEST(NrbfRoundTrip, CyclesAreKeptAndDoNotHang) {
  Graph g;
  ClassObject& a = g.NewClass("Node", "L");
  ClassObject& b = g.NewClass("Node", "L");
  a.Add("next", TypeInfo::Class("Node", "L"), Value(b));
  b.Add("next", TypeInfo::Class("Node", "L"), Value(a));
  // Declared as Object while holding a class instance, so the node refers to itself through the
  // loosest member type.
  a.Add("self", TypeInfo::Object(), Value(a));
  b.Add("self", TypeInfo::Object(), Value(b));
  g.SetRoot(Value(a));
  const Graph read = Reader::Read(Writer::Write(g));
  const ClassObject& ra = read.Root().AsClass();
  // Two steps along "next" must arrive at the very same object, not at a copy of it.
  EXPECT_EQ(&ra.GetClass("next").GetClass("next"), &ra);
  EXPECT_EQ(&ra.GetClass("self"), &ra);
  std::string why;
  EXPECT_TRUE(SameGraph(g.Root(), read.Root(), why)) << why;
}

TEST(NrbfRoundTrip, ReaderAcceptsEquivalentForms) {
  // A forward reference to a string, a library announced in place right before the record that needs it,
  // a boxed primitive, negative ids for in-place objects and a primitive BinaryArray.
  StreamBuilder s;
  // Raw({1, 4, 2}) declares the members as String, Class and Object. Only the class needs more
  // information: its name "V" and library id 7. The last 7 is the library of the root's class.
  s.Header(1).U8(5).I32(1).Str("R").I32(3).Str("s").Str("v").Str("a").Raw({1, 4, 2}).Str("V").I32(7).I32(7);
  // ...the root refers to library 7 before announcing it: refused. So announce first:
  StreamBuilder ok;
  ok.Header(1)
      .Library(7, "L")
      .U8(5)
      .I32(1)
      .Str("R")
      .I32(3)
      .Str("s")
      .Str("v")
      .Str("a")
      .Raw({1, 4, 2})
      .Str("V")
      .I32(7)
      .I32(7)
      .U8(9)
      .I32(5)  // s: forward reference
      .U8(5)
      .I32(-4)
      .Str("V")
      .I32(1)
      .Str("x")
      .U8(0)
      .U8(1)
      .I32(7)
      .U8(1)  // v: in place, negative id
      .U8(8)
      .U8(8)
      .I32(77)  // a: boxed Int32
      .U8(6)
      .I32(5)
      .Str("later")
      .End();
  // This stream stops before any member values, yet the refusal names the library: the missing
  // announcement is noticed first.
  ExpectRefused(s.End().bytes, "not announced");
  const Graph read = Reader::Read(ok.bytes);
  const ClassObject& r = read.Root().AsClass();
  EXPECT_EQ(r.GetString("s"), "later");
  // The object was given id -4 in the stream, and being in place it is reached without a
  // reference.
  EXPECT_TRUE(r.GetClass("v").GetBoolean("x"));
  EXPECT_EQ(r.Get("a").AsInt32(), 77);

  StreamBuilder binaryArray;
  // Record kind 7 with id 1, shape 0 (single), rank 1, length 2 and element type Int32, followed
  // by the values 5 and 6.
  binaryArray.Header(1).U8(7).I32(1).U8(0).I32(1).I32(2).U8(0).U8(8).I32(5).I32(6).End();
  const Graph arr = Reader::Read(binaryArray.bytes);
  EXPECT_EQ(arr.Root().AsArray().At(1).AsInt32(), 6);
}

TEST(NrbfNames, LibrariesCompareBySimpleName) {
  // The same library as the plain "Game"; the version, culture and key token must not matter.
  const std::string display = "Game, Version=1.2.0.0, Culture=neutral, PublicKeyToken=null";
  struct Case {
    std::string a, b;
    bool same;
  };
  // The simple name must be equal as a whole: "Game" matches neither "Games" nor "Game.Data", and
  // an empty name does not match "Game".
  const Case libraries[] = {
      {"Game", display, true},  {display, "Game, Version=0.0.0.0", true}, {"Game", "Game", true},
      {"Game", "Games", false}, {"Game.Data, Version=1", display, false}, {"", "Game", false},
  };
  for (const Case& c : libraries) EXPECT_EQ(SameLibrary(c.a, c.b), c.same) << c.a << " | " << c.b;

  const std::string list = "System.Collections.Generic.List`1";
  const std::string map = "System.Collections.Generic.Dictionary`2";
  const std::string core = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
  // Library names inside the brackets follow the same rule at each level of nesting, while type
  // names, argument libraries and a trailing "[]" must agree. The Dictionary row checks two
  // arguments, and the nested List row a library name two levels down.
  const Case types[] = {
      {list + "[[Item, Game]]", list + "[[Item, " + display + "]]", true},
      {list + "[[Item, " + display + "]]", list + "[[Item, Game, Version=9.9.9.9]]", true},
      {list + "[[Item, Game]]", list + "[[Item, Other, Version=1.2.0.0]]", false},
      {list + "[[Item, Game]]", list + "[[Thing, Game]]", false},
      {list + "[[Item, Game]]", list + "[[Item, Game]][]", false},
      {map + "[[System.String, " + core + "],[Item, " + display + "]]",
       map + "[[System.String, mscorlib],[Item, Game]]", true},
      {list + "[[" + list + "[[Item, " + display + "]], mscorlib, Version=4.0.0.0]]",
       list + "[[" + list + "[[Item, Game]], mscorlib]]", true},
      {"Item[]", "Item[]", true},
      {"Item", "Item[]", false},
  };
  for (const Case& c : types) EXPECT_EQ(SameTypeName(c.a, c.b), c.same) << c.a << " | " << c.b;

  // Member type checks of a decoded class use the same rule.
  EXPECT_TRUE(TypeInfo::Class("Item", display).Matches(TypeInfo::Class("Item", "Game")));
  // The type name alone is not enough; a different simple library name keeps the types apart.
  EXPECT_FALSE(TypeInfo::Class("Item", "Other").Matches(TypeInfo::Class("Item", "Game")));
  // The writer keeps each spelling as it is.
  EXPECT_FALSE(TypeInfo::Class("Item", "Game") == TypeInfo::Class("Item", display));
}

TEST(NrbfAccessors, WrongTypesAndMissingMembersThrowWithNames) {
  Graph g;
  ClassObject& c = g.NewClass("Card", "L");
  // A Boolean, so the number, string and array accessors below all meet a wrong type.
  c.Add("level", Value::Boolean(true));
  struct Case {
    const char* label;
    std::function<void()> call;
    const char* fragment;
  };
  // The fragments check that a message names the member, the class or the types involved, so that
  // a failed load can be traced to its cause.
  const Case cases[] = {
      {"Int32 of a Boolean", [&] { c.GetInt32("level"); }, "member 'level' of class 'Card': expected Int32"},
      {"absent member", [&] { c.Get("xp"); }, "has no member 'xp'"},
      {"string of a Boolean", [&] { c.GetString("level"); }, "expected a string"},
      {"array of a Boolean", [&] { c.GetArrayOrNull("level"); }, "expected an array"},
      {"wrong class", [&] { c.Expect("Perk", {}); }, "expected class 'Perk'"},
      {"wrong member type",
       [&] {
         c.Expect("Card", {{"level", TypeInfo::Primitive(PrimitiveType::Int32)}});
       },
       "declared Boolean, expected Int32"},
      {"wrong member count", [&] { c.Expect("Card", {}); }, "has 1 members, expected 0"},
      {"index out of range", [&] { g.NewArray(TypeInfo::Object()).At(0); }, "out of range"},
      {"list larger than capacity",
       [&] { GenericList::Items(GenericList::Build(g, "E", "L", {}, 0, 0), "E", "L"); }, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    try {
      k.call();
      // An empty fragment marks a case that may return without an error.
      if (k.fragment[0] != '\0') ADD_FAILURE() << "no error";
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(k.fragment), std::string::npos) << e.what();
    }
  }
  const Value twoNulls[] = {Value(), Value()};
  ClassObject& list = GenericList::Build(g, "E", "L", twoNulls, 2, 2);
  // The backing array has two slots, so a size of 3 would reach past its end. Items has to compare
  // the two before it hands out elements.
  list.Find("_size")->value = Value::Int32(3);
  EXPECT_THROW(GenericList::Items(list, "E", "L"), FormatError);
}

TEST(NrbfWriter, RefusesGraphsItCannotWriteFaithfully) {
  Graph g;
  ClassObject& c = g.NewClass("C", "L");
  g.SetRoot(Value(c));
  // The declared type says Int32 while the value is a Boolean. Primitive member values are written
  // without a type of their own, so a reader would take the wrong number of bytes.
  c.Add("n", TypeInfo::Primitive(PrimitiveType::Int32), Value::Boolean(true));
  EXPECT_THROW(Writer::Write(g), FormatError);
  // Removing the previous member leaves each step with a single cause for refusal.
  c.members.clear();
  c.Add("s", TypeInfo::String(), Value::Int32(1));
  EXPECT_THROW(Writer::Write(g), FormatError);
  c.members.clear();
  // The bytes FF and FE never occur in UTF-8, so this string has no valid form in the stream.
  c.Add("s", g.String("\xff\xfe"));
  EXPECT_THROW(Writer::Write(g), FormatError);
  // A bare primitive has no object id, and the header must name one as the root.
  EXPECT_THROW(Writer::Write(Value::Int32(1)), FormatError);

  // A chain deeper than the reader accepts, through references or in place.
  for (bool inPlace : {false, true}) {
    Graph deep;
    ClassObject* previous = &deep.NewClass("N", "L");
    deep.SetRoot(Value(*previous));
    // Together with the first node this makes kMaxDepth + 3 nodes in a row, which is past the
    // limit by either way of linking.
    for (int i = 0; i < kMaxDepth + 2; ++i) {
      ClassObject& next = inPlace ? deep.NewValueClass("N", "L") : deep.NewClass("N", "L");
      previous->Add("next", TypeInfo::Class("N", "L"), Value(next));
      previous = &next;
    }
    // Closes the chain with a null, so that the last node has the same member as the others and
    // depth is the only thing wrong.
    previous->Add("next", TypeInfo::Class("N", "L"), Value());
    EXPECT_THROW(Writer::Write(deep), FormatError) << inPlace;
  }
  // A value-type object containing itself would be copied forever.
  Graph loop;
  ClassObject& v = loop.NewValueClass("V", "L");
  v.Add("me", TypeInfo::Class("V", "L"), Value(v));
  ClassObject& top = loop.NewClass("T", "L");
  // The top object is an ordinary class, so the writer meets the self-containing value one level
  // down, where it has to be written in place.
  top.Add("v", TypeInfo::Class("V", "L"), Value(v));
  EXPECT_THROW(Writer::Write(Value(top)), FormatError);
}

TEST(NrbfReader, EveryTruncationIsRefused) {
  Graph g;
  const Bytes bytes = Writer::Write(BuildGameRecord(g));
  // The whole stream must be readable first; otherwise the refusals below would say nothing about
  // the cuts.
  ASSERT_NO_THROW(Reader::Read(bytes));
  // Covers each cut from the empty stream to the one that lacks just the final end marker.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    SCOPED_TRACE(n);
    ExpectRefused(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)));
  }
}

// Streams of N links: "N" objects whose member "next" leads on, either in place or by reference.
Bytes Chain(int links, bool inPlace) {
  StreamBuilder s;
  // The first record ends where its "next" value is due, so each pass of the loop supplies that
  // value and opens another one.
  s.Header(1).Library().LinkClass(1);
  for (int i = 2; i <= links; ++i) {
    if (inPlace) {
      // Adds 9 bytes per link and nests object i directly inside object i - 1.
      s.U8(1).I32(i).I32(1);  // ClassWithId, metadata of object 1; its member value follows at once
    } else {
      // The reference fills the open value of object i - 1. Object i then stands as a record of
      // its own, so the bytes are flat and only the links are deep.
      s.U8(9).I32(i).U8(1).I32(i).I32(1);  // reference to i, then object i
    }
  }
  // The null fills the last open value. With three links in place the stream holds objects 1, 2
  // and 3, then this null and the end marker.
  s.U8(10);
  return s.End().bytes;
}

TEST(NrbfReader, DamagedStreamsAreRefused) {
  struct Case {
    const char* label;
    Bytes bytes;
    const char* fragment;
  };
  // Gives the callback an empty builder and returns its bytes, so that each damaged stream fits
  // into one table entry.
  auto build = [](auto&& f) {
    StreamBuilder s;
    f(s);
    return s.bytes;
  };
  const std::vector<Case> cases = {
      {"empty", {}, "ends inside"},
      {"not a header", build([](StreamBuilder& s) { s.U8(5).I32(1).I32(-1).I32(1).I32(0).End(); }), "header"},
      {"version 2.0", build([](StreamBuilder& s) { s.U8(0).I32(1).I32(-1).I32(2).I32(0).End(); }), "version"},
      {"no message end", build([](StreamBuilder& s) { s.Header().Library().IntClass(1, 5); }), "ends inside"},
      {"bytes after the end",
       build([](StreamBuilder& s) { s.Header().Library().IntClass(1, 5).End().U8(0); }), "follow the end"},
      {"unknown record kind", build([](StreamBuilder& s) { s.Header().U8(0x15).End(); }), "unexpected"},
      {"record kind 0xFF", build([](StreamBuilder& s) { s.Header().U8(0xFF).End(); }), "kind 255"},
      {"members without types",
       build([](StreamBuilder& s) { s.Header().Library().U8(3).I32(1).Str("C").I32(0).I32(2).End(); }),
       "ClassWithMembers"},
      {"null at top level", build([](StreamBuilder& s) { s.Header().U8(10).End(); }),
       "unexpected ObjectNull"},
      {"header again", build([](StreamBuilder& s) { s.Header().Header().End(); }), "unexpected"},
      {"string past the end", build([](StreamBuilder& s) {
         // The prefix promises 127 bytes, but only 'a', 'b' and the end marker follow.
         s.Header().U8(6).I32(1).U8(0x7F).Raw({'a', 'b'}).End();
       }),
       "ends inside a string"},
      {"class name past the end", build([](StreamBuilder& s) {
         // FF FF 03 is a valid prefix for 127 + 127 * 128 + 3 * 16384 = 65535 bytes, and the
         // stream stops right behind it.
         s.Header().U8(4).I32(1).Raw({0xFF, 0xFF, 0x03});
       }),
       "ends inside"},
      {"length prefix of six bytes", build([](StreamBuilder& s) {
         // Five groups of seven bits already give 35 bits, enough for any length up to 2^31-1, so
         // a fifth byte that asks for a sixth is wrong.
         s.Header().U8(6).I32(1).Raw({0x80, 0x80, 0x80, 0x80, 0x80, 0x00}).End();
       }),
       "length prefix"},
      {"length prefix above 2^31-1", build([](StreamBuilder& s) {
         // Four full groups give 28 set bits and 0x0F adds four more, making 2^32-1. The prefix
         // has a permitted number of bytes but too large a value.
         s.Header().U8(6).I32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}).End();
       }),
       "above 2^31-1"},
      {"length prefix not shortest", build([](StreamBuilder& s) {
         // 81 00 spells the length 1 in two bytes where the single byte 01 would do. Rewriting
         // such a stream could not give back the same bytes.
         s.Header().U8(6).I32(1).Raw({0x81, 0x00, 'a'}).End();
       }),
       "shortest"},
      {"length prefix cut off", build([](StreamBuilder& s) {
         // Both bytes announce a further one and nothing follows, so this must be reported as an
         // early end and not as a prefix that is too long.
         s.Header().U8(6).I32(1).Raw({0x80, 0x80});
       }),
       "ends inside"},
      {"string not UTF-8", build([](StreamBuilder& s) {
         // C0 80 is an overlong spelling of U+0000, which UTF-8 forbids although the bytes have
         // the pattern of a two-byte character.
         s.Header().U8(6).I32(1).Raw({2, 0xC0, 0x80}).End();
       }),
       "UTF-8"},
      {"huge primitive array", build([](StreamBuilder& s) {
         // 2^31-1 elements of four bytes would need almost 8 GiB, but only 13 bytes are left. The
         // count has to be checked against the remaining bytes before memory is set aside.
         s.Header().U8(15).I32(1).I32(0x7FFFFFFF).U8(8).I32(1).I32(2).I32(3).End();
       }),
       "exceeds the bytes left"},
      {"huge object array of null runs",
       build([](StreamBuilder& s) { s.Header().U8(16).I32(1).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).End(); }),
       "more memory"},
      {"huge member count", build([](StreamBuilder& s) {
         // The count promises 2^31-1 member names and a single one follows, so the count must not
         // be used to reserve memory.
         s.Header().Library().U8(5).I32(1).Str("C").I32(0x7FFFFFFF).Str("a").End();
       }),
       "member count"},
      {"negative array length", build([](StreamBuilder& s) { s.Header().U8(16).I32(1).I32(-1).End(); }),
       "negative"},
      {"null run overflows array",
       build([](StreamBuilder& s) { s.Header().U8(17).I32(1).I32(3).U8(13).U8(4).End(); }), "overflows"},
      {"zero null run",
       build([](StreamBuilder& s) { s.Header().U8(17).I32(1).I32(3).U8(13).U8(0).U8(13).U8(3).End(); }),
       "zero nulls"},
      {"null run as a member", build([](StreamBuilder& s) {
         // The member may hold an object and hence a null, but a run of two nulls stands for array
         // elements and cannot fill one member.
         s.Header().Library().U8(5).I32(1).Str("C").I32(1).Str("o").U8(2).I32(2).U8(13).U8(2).End();
       }),
       "outside an array"},
      {"reference to a missing id", build([](StreamBuilder& s) {
         s.Header().Library().U8(5).I32(1).Str("C").I32(1).Str("o").U8(2).I32(2).U8(9).I32(99).End();
       }),
       "id 99"},
      {"missing root", build([](StreamBuilder& s) { s.Header(7).Library().IntClass(1, 5).End(); }),
       "root object id 7"},
      {"duplicate object id", build([](StreamBuilder& s) {
         // The root refers to id 3, so the strings below are wanted by the graph and the repeated
         // id is the only fault.
         s.Header().Library().U8(5).I32(1).Str("C").I32(1).Str("o").U8(2).I32(2).U8(9).I32(3);
         s.U8(6).I32(3).Str("a").U8(6).I32(3).Str("b").End();
       }),
       "appears twice"},
      {"duplicate library id",
       build([](StreamBuilder& s) { s.Header().Library().Library().IntClass(1, 5).End(); }),
       "library id 2 appears twice"},
      {"unannounced library", build([](StreamBuilder& s) { s.Header().IntClass(1, 5, 9).End(); }),
       "not announced"},
      {"class id metadata refers to itself",
       build([](StreamBuilder& s) { s.Header().U8(1).I32(1).I32(1).End(); }), "metadata id 1"},
      {"class id metadata never defined",
       build([](StreamBuilder& s) { s.Header().Library().IntClass(1, 5).U8(1).I32(3).I32(8).I32(0).End(); }),
       "metadata id 8"},
      {"object id 0", build([](StreamBuilder& s) { s.Header().U8(6).I32(0).Str("a").End(); }), "is 0"},
      {"bad member type kind", build([](StreamBuilder& s) {
         // Member type kinds run from 0 to 7, so 8 is the first value past the end.
         s.Header().Library().U8(5).I32(1).Str("C").I32(1).Str("v").U8(8).I32(2).End();
       }),
       "member type kind 8"},
      {"unused primitive code 4", build([](StreamBuilder& s) {
         // Code 4 is a gap in the list of primitive types, between Char (3) and Decimal (5), so a
         // plain range check would let it through.
         s.Header().Library().U8(5).I32(1).Str("C").I32(1).Str("v").U8(0).U8(4).I32(2).U8(0).End();
       }),
       "primitive type 4"},
      {"primitive code String",
       build([](StreamBuilder& s) { s.Header().U8(15).I32(1).I32(1).U8(18).Str("a").End(); }),
       "primitive type 18"},
      {"Boolean of 2", build([](StreamBuilder& s) {
         // A Boolean is one byte that must be 0 or 1. Reading 2 as true would lose the original
         // byte when the stream is written again.
         s.Header().Library().U8(5).I32(1).Str("C").I32(1).Str("v").U8(0).U8(1).I32(2).U8(2).End();
       }),
       "Boolean is 2"},
      {"bad Char", build([](StreamBuilder& s) { s.Header().U8(15).I32(1).I32(1).U8(3).U8(0xFF).End(); }),
       "Char"},
      {"bad Decimal", build([](StreamBuilder& s) { s.Header().U8(15).I32(1).I32(1).U8(5).Str("1e5").End(); }),
       "Decimal"},
      {"string where a class is declared", build([](StreamBuilder& s) {
         // The string is a well-formed record; it is refused because the member "c" was declared
         // as Class C.
         s.Header()
             .Library()
             .U8(5)
             .I32(1)
             .Str("C")
             .I32(1)
             .Str("c")
             .U8(4)
             .Str("C")
             .I32(2)
             .I32(2)
             .U8(6)
             .I32(2)
             .Str("x")
             .End();
       }),
       "declared Class C"},
      {"class where a string is declared", build([](StreamBuilder& s) {
         // The value is a forward reference, so its type is unknown while the root is being read.
         // The check is possible only once object 3 has turned up.
         s.Header()
             .Library()
             .U8(5)
             .I32(1)
             .Str("C")
             .I32(1)
             .Str("s")
             .U8(1)
             .I32(2)
             .U8(9)
             .I32(3)
             .IntClass(3, 1)
             .End();
       }),
       "declared String"},
      {"boxed primitive where a string is declared", build([](StreamBuilder& s) {
         // Record kind 8 followed by code 8 is a boxed Int32. It would fit a member declared
         // Object, but not one declared String.
         s.Header().Library().U8(5).I32(1).Str("C").I32(1).Str("s").U8(1).I32(2).U8(8).U8(8).I32(1).End();
       }),
       "boxed primitive"},
      {"array placed as a member value", build([](StreamBuilder& s) {
         // The same empty array would be fine as a record of its own with a reference to it; it
         // may not stand directly in the place of a member value.
         s.Header().Library().U8(5).I32(1).Str("C").I32(1).Str("o").U8(2).I32(2).U8(16).I32(2).I32(0).End();
       }),
       "member value was expected"},
      {"rectangular array", build([](StreamBuilder& s) {
         // A well-formed 1 by 1 Int32 array of shape 2 (rectangular) and rank 2, refused because
         // the reader takes single-dimension arrays only.
         s.Header().U8(7).I32(1).U8(2).I32(2).I32(1).I32(1).U8(0).U8(8).I32(0).End();
       }),
       "array shape 2"},
      {"rank 2 single array", build([](StreamBuilder& s) {
         // Shape 0 means a single dimension, which contradicts the rank of 2 and the two lengths
         // that follow.
         s.Header().U8(7).I32(1).U8(0).I32(2).I32(1).I32(1).U8(0).U8(8).I32(0).End();
       }),
       "rank 2"},
      {"unreachable object",
       build([](StreamBuilder& s) { s.Header().Library().IntClass(1, 5).U8(6).I32(3).Str("x").End(); }),
       "not reachable"},
      {"nesting too deep in place", Chain(kMaxDepth + 2, true), "deeper than"},
      {"nesting too deep by references", Chain(kMaxDepth + 2, false), "deeper than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The fragment makes sure that a stream is refused for the reason its label gives and not for
    // some other slip in its bytes.
    ExpectRefused(c.bytes, c.fragment);
  }
  // The chains themselves are fine when short.
  EXPECT_NO_THROW(Reader::Read(Chain(kMaxDepth - 1, true)));
  // Both forms just below the limit are accepted, so the refusals in the table come from the depth
  // and not from the way Chain builds its streams.
  EXPECT_NO_THROW(Reader::Read(Chain(kMaxDepth - 1, false)));
}

TEST(NrbfReader, ErrorsNameTheByteOffset) {
  // A Boolean member of value 7 at byte 43 (header 17 bytes, library 7, class record 19).
  StreamBuilder s;
  // The class record takes 1 + 4 + 2 + 4 + 2 + 1 + 1 + 4 = 19 bytes. Counting from zero, 17 + 7 +
  // 19 = 43 is the position of the value byte itself.
  s.Header().Library().U8(5).I32(1).Str("C").I32(1).Str("v").U8(0).U8(1).I32(2).U8(7).End();
  try {
    Reader::Read(s.bytes);
    FAIL() << "accepted";
  } catch (const FormatError& e) {
    // The offset must point at the faulty byte, not behind it, although the reader has already
    // consumed it.
    EXPECT_EQ(e.Offset(), 43u);
    EXPECT_NE(std::string(e.what()).find("at byte 43"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace engine::nrbf
