/*
 * Decodes a binary object stream into a Graph in a single forward pass, followed by two passes
 * over the result. Run reads the header and then the top-level records; ReadClass and ReadArray
 * call ReadValue for their contents, and ReadValue calls back into ReadClass for nested classes.
 * Links by id are only noted during the pass, then Resolve fills them in and CheckShape walks the
 * finished graph from the root. Every read moves the shared position pos_, memory is charged
 * against a budget derived from the input size, and malformed input ends in a FormatError carrying
 * a byte offset.
 */
#include "engine/format/NrbfReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "engine/format/NrbfError.h"
#include "engine/format/NrbfIdTable.h"
#include "engine/format/NrbfObject.h"
#include "engine/format/NrbfText.h"

namespace engine::nrbf {

namespace {

std::string RecordName(std::uint8_t code) {
  return std::string(RecordTypeName(code)) + " (kind " + std::to_string(code) + ")";
}

// What an object id stands for. Strings and arrays are entered with a null layout, which is how
// ReadClass refuses a metadata id that names one of them.
struct Entry {
  Object* object = nullptr;
  const ClassLayout* layout = nullptr;  // for class records: the metadata later ClassWithId records reuse
};

// A link to fill in once all records are read. The slot is kept as owner and index rather than as
// a pointer, because an array's items may move while the array is still growing. `at` is the
// offset of the reference record, for error messages.
struct Reference {
  Object* owner;  // a ClassObject (member index) or an ArrayObject (item index)
  std::size_t index;
  std::int32_t id;
  std::size_t at;
};

// Bookkeeping kept between reads on one thread, so a read in steady state allocates nothing for it.
struct Scratch {
  detail::IdTable<Entry> objects;
  detail::IdTable<std::string_view> libraries;
  std::vector<Reference> references;
  std::vector<std::size_t> offsets;  // by object index: where its record starts
  std::vector<int> depth;            // by object index: distance from the root, -1 unseen
  std::vector<const Object*> queue;
  std::vector<TypeInfo> types;
};

// One set per thread, so only one Parser may be at work on a thread at a time: constructing a
// second would clear the first one's tables. Entries left by a finished or failed read stay until
// the next constructor resets them.
thread_local Scratch scratch;

// Ids below this magnitude are looked up directly; every record takes at least five bytes, so streams of
// ordinary writers never need more.
std::size_t DirectIds(std::size_t inputBytes) {
  // For 1000 input bytes this gives 1000 / 5 + 16 = 216. The cap of 65536 is reached at 327600
  // bytes.
  return std::min<std::size_t>(inputBytes / 5 + 16, 1u << 16);
}

class Parser {
 public:
  // The budget grows linearly with the input, starting from a fixed slack, up to a fixed ceiling.
  // It limits what a short stream with large counts can make the reader allocate.
  explicit Parser(std::span<const std::uint8_t> bytes)
      : data_(bytes),
        budget_(std::min(Reader::kAllocationCeiling,
                         Reader::kAllocationSlack + Reader::kAllocationFactor * bytes.size())),
        // Decoded graphs take a few times their stream; one block then usually holds all of it.
        graph_(std::min<std::size_t>(16 * bytes.size() + 1024, 1u << 20)),
        s_(scratch) {
    s_.objects.Reset(DirectIds(bytes.size()));
    s_.libraries.Reset(64);
    s_.references.clear();
    s_.offsets.clear();
  }

  // A top-level record starts at depth 0 and is not in place. In the switch, `continue` goes on to
  // the next record; MessageEnd alone breaks out, and the `break` after the switch then leaves the
  // loop.
  Graph Run() {
    ReadHeader();
    for (;;) {
      const std::size_t at = pos_;
      const std::uint8_t code = U8("a record kind");
      switch (static_cast<RecordType>(code)) {
        case RecordType::BinaryLibrary:
          ReadLibrary();
          continue;
        case RecordType::MessageEnd:
          break;
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
          ReadClass(code, at, 0, false);
          continue;
        case RecordType::BinaryObjectString:
          ReadStringRecord(at);
          continue;
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
          ReadArray(code, at, 0);
          continue;
        default:
          Fail("unexpected " + RecordName(code) + " between objects", at);
      }
      break;
    }
    if (pos_ != data_.size()) {
      Fail(std::to_string(data_.size() - pos_) + " bytes follow the end of the message", pos_);
    }
    // The order matters: Resolve sets root_ and fills in the links, and CheckShape needs both to
    // walk the graph. Before Resolve, each linked slot still holds null.
    Resolve();
    CheckShape();
    graph_.SetRoot(Value(*root_));
    // graph_ is a member, not a local variable, so it would be copied rather than moved without
    // the explicit std::move.
    return std::move(graph_);
  }

 private:
  [[noreturn, gnu::cold, gnu::noinline]] static void Fail(const std::string& what, std::size_t at) {
    throw FormatError(what, at);
  }

  std::size_t Left() const { return data_.size() - pos_; }

  // Must come before any access to data_ at pos_. Comparing with the bytes left, instead of adding
  // to pos_, means a huge length cannot wrap around. Building the message is left to Truncated so
  // that the usual path is one comparison.
  void Need(std::size_t bytes, const char* what) {
    if (bytes > Left()) [[unlikely]]
      Truncated(bytes, what);
  }
  [[noreturn, gnu::cold, gnu::noinline]] void Truncated(std::size_t bytes, const char* what) const {
    Fail(std::string("stream ends inside ") + what + ": " + std::to_string(bytes) + " bytes needed, " +
             std::to_string(Left()) + " left",
         pos_);
  }

  // Called with the size about to be used, mostly just before the allocation. The comparison comes
  // first because budget_ is unsigned and would wrap if it went below zero. Nothing is ever given
  // back.
  void Charge(std::size_t bytes, std::size_t at) {
    if (bytes > budget_) [[unlikely]]
      Fail("the stream would decode into more memory than its size allows", at);
    budget_ -= bytes;
  }

  // Numbers in the stream are little-endian, so bytes are reversed on a big-endian machine only.
  // memcpy is used because pos_ may be at any alignment.
  template <typename T>
  T Fixed(const char* what) {
    Need(sizeof(T), what);
    T v;
    std::memcpy(&v, data_.data() + pos_, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) v = Swap(v);
    pos_ += sizeof(T);
    return v;
  }
  template <typename T>
  static T Swap(T v) {
    T out{};
    auto* from = reinterpret_cast<unsigned char*>(&v);
    auto* to = reinterpret_cast<unsigned char*>(&out);
    for (std::size_t i = 0; i < sizeof(T); ++i) to[i] = from[sizeof(T) - 1 - i];
    return out;
  }

  std::uint8_t U8(const char* what) {
    Need(1, what);
    return data_[pos_++];
  }
  std::int32_t I32(const char* what) { return static_cast<std::int32_t>(Fixed<std::uint32_t>(what)); }

  // A count or length: never negative.
  std::size_t Count(const char* what) {
    const std::size_t at = pos_;
    const std::int32_t n = I32(what);
    if (n < 0) Fail(std::string("negative ") + what + " " + std::to_string(n), at);
    return static_cast<std::size_t>(n);
  }

  // Negative ids are accepted; only 0 is refused.
  std::int32_t Id(const char* what) {
    const std::size_t at = pos_;
    const std::int32_t id = I32(what);
    if (id == 0) Fail(std::string(what) + " is 0", at);
    return id;
  }

  // Byte count of a length-prefixed string: 7 bits per byte, low group first, at most 5 bytes, at most
  // 2^31-1, and in its shortest form.
  std::size_t StringLength(const char* what) {
    // Lengths below 128 take one byte and return at once. As a longer example, the bytes AC 02
    // give 0x2C + (2 << 7) = 44 + 256 = 300.
    const std::size_t at = pos_;
    if (pos_ < data_.size() && data_[pos_] < 0x80) return data_[pos_++];
    std::uint32_t value = 0;
    for (int i = 0; i < 5; ++i) {
      const std::uint8_t b = U8(what);
      // Four bytes supply 28 bits, so the fifth may add only three more: 7 << 28 plus 2^28 - 1 is
      // exactly 2^31 - 1. The test also refuses a fifth byte with its continuation bit set.
      if (i == 4 && b > 0x07) Fail(std::string("bad length prefix of ") + what + ": above 2^31-1", at);
      value |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
      if ((b & 0x80) == 0) {
        // A final zero group adds nothing, so 80 00 would be a second spelling of length 0 and is
        // refused.
        if (i > 0 && b == 0) Fail(std::string("bad length prefix of ") + what + ": not in shortest form", at);
        return value;
      }
    }
    Fail(std::string("bad length prefix of ") + what + ": longer than 5 bytes", at);
  }

  // A length-prefixed text, checked and kept by the graph.
  std::string_view Text(const char* what) {
    const std::size_t length = StringLength(what);
    Need(length, what);
    const std::size_t at = pos_;
    const std::string_view text(reinterpret_cast<const char*>(data_.data() + pos_), length);
    if (!IsValidUtf8(text)) Fail(std::string(what) + " is not valid UTF-8", at);
    Charge(length, at);
    pos_ += length;
    return graph_.Keep(text);
  }

  PrimitiveType PrimitiveCode(const char* what) {
    const std::size_t at = pos_;
    const std::uint8_t code = U8(what);
    if (!IsValuePrimitive(code)) Fail("bad primitive type " + std::to_string(code) + " for " + what, at);
    return static_cast<PrimitiveType>(code);
  }

  // Reads a bare value with no record kind in front, as used for primitive members, elements of
  // primitive arrays and the content of boxed primitives. Boolean, Char and Decimal need checks of
  // their own; other types, apart from Int32, are read as raw bits according to their size.
  Value Primitive(PrimitiveType type) {
    const std::size_t at = pos_;
    switch (type) {
      case PrimitiveType::Boolean: {
        const std::uint8_t b = U8("a Boolean");
        if (b > 1) Fail("a Boolean is " + std::to_string(b) + ", not 0 or 1", at);
        return Value::Boolean(b == 1);
      }
      case PrimitiveType::Int32:
        return Value::Int32(static_cast<std::int32_t>(Fixed<std::uint32_t>("Int32")));
      case PrimitiveType::Char: {
        Need(1, "a Char");
        // A Char has no length prefix, so the decoder is offered all the remaining bytes and
        // reports how many it used. Need guarantees that there is at least one.
        const std::string_view rest(reinterpret_cast<const char*>(data_.data() + pos_), Left());
        char32_t c = 0;
        const std::size_t used = DecodeUtf8(rest, c);
        if (used == 0 || !IsCharValue(c)) Fail("a Char is not one valid UTF-8 encoded UTF-16 unit", at);
        pos_ += used;
        return Value::Char(c);
      }
      case PrimitiveType::Decimal: {
        const std::string_view text = Text("a Decimal");
        if (!IsDecimalText(text)) Fail("a Decimal is not a decimal number", at);
        Charge(sizeof(StringObject), at);
        return graph_.Decimal(text);
      }
      default:
        break;
    }
    switch (PrimitiveSize(type)) {
      case 1:
        return Value::FromBits(type, U8(PrimitiveName(type)));
      case 2:
        return Value::FromBits(type, Fixed<std::uint16_t>(PrimitiveName(type)));
      case 4:
        return Value::FromBits(type, Fixed<std::uint32_t>(PrimitiveName(type)));
      default:
        return Value::FromBits(type, Fixed<std::uint64_t>(PrimitiveName(type)));
    }
  }

  void ReadHeader() {
    const std::size_t at = pos_;
    if (U8("the header") != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
      Fail("the stream does not start with a header record", at);
    }
    // The root id is only remembered here; the object it names is looked up in Resolve, after all
    // records have been read. The header id is read to step over it and is not checked.
    rootId_ = Id("the root id");
    I32("the header id");
    const std::size_t versionAt = pos_;
    const std::int32_t major = I32("the major version");
    const std::int32_t minor = I32("the minor version");
    if (major != 1 || minor != 0) {
      Fail("unsupported stream version " + std::to_string(major) + "." + std::to_string(minor), versionAt);
    }
  }

  // Libraries have their own table, so a library and an object may carry the same id number. An id
  // can be announced only once.
  void ReadLibrary() {
    const std::size_t at = pos_;
    const std::int32_t id = Id("a library id");
    const std::string_view name = Text("a library name");
    if (name.empty()) Fail("library " + std::to_string(id) + " has an empty name", at);
    Charge(64, at);
    if (!s_.libraries.Insert(id, name)) Fail("library id " + std::to_string(id) + " appears twice", at);
  }

  std::string_view Library(std::size_t at, std::int32_t id) {
    const std::string_view* found = s_.libraries.Find(id);
    if (found == nullptr) Fail("library id " + std::to_string(id) + " was not announced before use", at);
    return *found;
  }

  // Must be called for each object read from a record, with the offset of that record. The offsets
  // table is indexed by creation order, not by stream id, and doubles from 64 entries: index 64
  // makes it 128.
  void Register(std::int32_t id, Object& object, const ClassLayout* layout, std::size_t at) {
    Charge(64, at);  // the bookkeeping entries
    if (!s_.objects.Insert(id, Entry{&object, layout})) {
      Fail("object id " + std::to_string(id) + " appears twice", at);
    }
    if (s_.offsets.size() <= object.Index())
      s_.offsets.resize(std::max<std::size_t>(2 * s_.offsets.size(), 64));
    s_.offsets[object.Index()] = at;
  }

  // Member or element types: the kind bytes first, then each kind's extra information.
  void TypeInfos(TypeInfo* types, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t at = pos_;
      const std::uint8_t code = U8("a member type");
      if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
        Fail("bad member type kind " + std::to_string(code), at);
      }
      types[i] = TypeInfo{static_cast<BinaryType>(code), PrimitiveType::None, {}, {}};
    }
    for (std::size_t i = 0; i < count; ++i) {
      TypeInfo& t = types[i];
      switch (t.binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
          t.primitive = PrimitiveCode("a member type");
          break;
        case BinaryType::SystemClass:
          t.typeName = Text("a class type name");
          break;
        case BinaryType::Class: {
          t.typeName = Text("a class type name");
          // Taken in a statement of its own so that an unknown library is reported at its id, not
          // after it.
          const std::size_t at = pos_;
          t.library = Library(at, I32("a library id"));
          break;
        }
        default:
          break;
      }
    }
  }

  // Leaves the position at the first member value and hands back the object id through `id`. The
  // layout lives in the graph's arena, so objects of the graph can go on using it after the parse.
  const ClassLayout& ReadLayout(std::uint8_t code, std::int32_t& id) {
    id = Id("an object id");
    const std::size_t nameAt = pos_;
    const std::string_view name = Text("a class name");
    if (name.empty()) Fail("a class has an empty name", nameAt);
    const std::size_t count = Count("member count");
    // Each member takes at least a name length byte and a type byte.
    if (count > Left() / 2)
      Fail("member count " + std::to_string(count) + " exceeds the bytes left", pos_ - 4);
    Charge(count * (sizeof(MemberSpec) + sizeof(TypeInfo)) + sizeof(ClassLayout), pos_);
    MemberSpec* members = graph_.Memory().AllocateArray<MemberSpec>(count);
    for (std::size_t i = 0; i < count; ++i) members[i].name = Text("a member name");
    // TypeInfos needs a contiguous run of TypeInfo, while the layout interleaves names and types.
    // The scratch vector bridges the two, and it is free again before any nested class is read.
    s_.types.resize(count);
    TypeInfos(s_.types.data(), count);
    for (std::size_t i = 0; i < count; ++i) members[i].type = s_.types[i];
    std::string_view library;
    if (code == static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes)) {
      const std::size_t at = pos_;
      library = Library(at, I32("a library id"));
    }
    return *graph_.Memory().New<ClassLayout>(ClassLayout{name, library, {members, count}});
  }

  // A ClassWithId record gives just its own id and the id of an earlier class record whose layout
  // it shares; the other kinds bring their own layout. `inPlace` is true when the object is
  // written inside another one's member or element, and it then becomes a value-type object.
  ClassObject& ReadClass(std::uint8_t code, std::size_t at, int depth, bool inPlace) {
    std::int32_t id = 0;
    const ClassLayout* layout = nullptr;
    if (code == static_cast<std::uint8_t>(RecordType::ClassWithId)) {
      id = Id("an object id");
      const std::size_t metaAt = pos_;
      const std::int32_t metadataId = Id("a metadata id");
      const Entry* found = s_.objects.Find(metadataId);
      if (found == nullptr || found->layout == nullptr) {
        Fail("ClassWithId refers to metadata id " + std::to_string(metadataId) +
                 ", which no earlier class record defined",
             metaAt);
      }
      layout = found->layout;
    } else {
      layout = &ReadLayout(code, id);
    }
    const std::size_t count = layout->members.size();
    // Every member value takes at least one byte.
    if (count > Left())
      Fail("class '" + std::string(layout->name) + "' has more members than bytes left", pos_);
    Charge(sizeof(ClassObject) + count * sizeof(Member), at);
    ClassObject& object = inPlace ? graph_.NewValueClass(*layout) : graph_.NewClass(*layout);
    // Registered before its members are read, because a nested object may already use this one's
    // layout through ClassWithId, as in a chain of nodes of the same class.
    Register(id, object, layout, at);
    for (std::size_t i = 0; i < count; ++i) {
      object.members[i].value = ReadValue(layout->members[i].type, depth, &object, i, nullptr);
    }
    return object;
  }

  // The object is created empty and then pointed at the text, because Text has already stored a
  // copy in the graph.
  StringObject& ReadStringRecord(std::size_t at) {
    const std::int32_t id = Id("an object id");
    const std::string_view text = Text("a string");
    Charge(sizeof(StringObject), at);
    StringObject& object = graph_.NewString({});
    object.text = text;
    Register(id, object, nullptr, at);
    return object;
  }

  // Called only for top-level records: ReadValue refuses an array record in place, so a member or
  // element reaches an array through a reference.
  void ReadArray(std::uint8_t code, std::size_t at, int depth) {
    const std::int32_t id = Id("an object id");
    TypeInfo element;
    std::size_t length = 0;
    switch (static_cast<RecordType>(code)) {
      case RecordType::ArraySinglePrimitive:
        length = Count("array length");
        element = TypeInfo::Primitive(PrimitiveCode("an array"));
        break;
      case RecordType::ArraySingleObject:
        length = Count("array length");
        element = TypeInfo::Object();
        break;
      case RecordType::ArraySingleString:
        length = Count("array length");
        element = TypeInfo::String();
        break;
      default: {
        const std::size_t shapeAt = pos_;
        const std::uint8_t shape = U8("an array shape");
        if (shape != 0)
          Fail("unsupported array shape " + std::to_string(shape) + " (only single-dimension)", shapeAt);
        const std::size_t rankAt = pos_;
        const std::int32_t rank = I32("an array rank");
        if (rank != 1) Fail("a single-dimension array has rank " + std::to_string(rank), rankAt);
        length = Count("array length");
        TypeInfos(&element, 1);
        break;
      }
    }
    // Every element takes at least one byte, except in runs of nulls which are charged as they come.
    const std::size_t minimum = element.binary == BinaryType::Primitive
                                    ? std::max<std::size_t>(1, PrimitiveSize(element.primitive))
                                    : 1;
    const std::size_t bound = Left() / minimum;
    if (element.binary == BinaryType::Primitive && length > bound) {
      Fail("array length " + std::to_string(length) + " exceeds the bytes left", pos_);
    }
    Charge(sizeof(ArrayObject), at);
    // The element type's names are already the graph's own.
    ArrayObject& array = graph_.NewArray(TypeInfo{element.binary, element.primitive, {}, {}});
    array.element = element;
    Register(id, array, nullptr, at);
    // A non-primitive array may truthfully be longer than the bytes left, since one short record
    // can stand for many nulls. Reserving the smaller number keeps a stated length alone from
    // causing a large allocation.
    array.items.reserve(std::min(length, bound));
    if (element.binary == BinaryType::Primitive) {
      Charge(length * sizeof(Value), at);
      for (std::size_t i = 0; i < length; ++i) array.items.push_back(Primitive(element.primitive));
      return;
    }
    while (array.items.size() < length) {
      const std::size_t itemAt = pos_;
      std::size_t run = 0;
      Charge(sizeof(Value), itemAt);
      // The current size is passed as the slot index because the value is appended right after; a
      // reference noted for it then points at the null placeholder that takes this place.
      const Value v = ReadValue(array.element, depth, &array, array.items.size(), &run);
      if (run == 0) {
        array.items.push_back(v);
        continue;
      }
      // With length 5 and two items read there is room for three: a run of 3 fits and a run of 4
      // is refused. One slot was charged before the read, so a run of 3 is charged for two more.
      const std::size_t room = length - array.items.size();
      if (run > room) {
        Fail("a run of " + std::to_string(run) + " nulls overflows the array (" + std::to_string(room) +
                 " slots left)",
             itemAt);
      }
      if (run > 1) Charge((run - 1) * sizeof(Value), itemAt);
      array.items.append(run, Value());
    }
  }

  // Asked only about values that are objects; nulls are accepted without it. Class names are not
  // compared, so a different class in a class-typed slot passes here and is left to
  // ClassObject::Expect. The array cases come up through Resolve.
  static bool Fits(const TypeInfo& declared, const Value& v) {
    switch (declared.binary) {
      case BinaryType::Primitive:
        return false;  // primitives are never records
      case BinaryType::String:
        return v.IsString();
      case BinaryType::Object:
        return true;
      case BinaryType::SystemClass:
      case BinaryType::Class:
        return v.IsClass() || v.IsArray();
      case BinaryType::ObjectArray:
        return v.IsArray() && v.AsArray().element.binary == BinaryType::Object;
      case BinaryType::StringArray:
        return v.IsArray() && v.AsArray().element.binary == BinaryType::String;
      case BinaryType::PrimitiveArray:
        return v.IsArray() && v.AsArray().element.binary == BinaryType::Primitive &&
               v.AsArray().element.primitive == declared.primitive;
    }
    return false;
  }

  void Expect(const TypeInfo& declared, const Value& v, std::size_t at) {
    if (!Fits(declared, v)) Fail("declared " + declared.Describe() + " but found " + v.Describe(), at);
  }

  // The value of a member or array element (slot `index` of `owner`) of an object at `depth`. `nullRun`,
  // given for array elements only, receives the length of an ObjectNullMultiple run.
  Value ReadValue(const TypeInfo& declared, int depth, Object* owner, std::size_t index,
                  std::size_t* nullRun) {
    // The declared type already says what follows, so a primitive member has no record kind byte
    // to read.
    if (declared.binary == BinaryType::Primitive) return Primitive(declared.primitive);
    for (;;) {
      const std::size_t at = pos_;
      const std::uint8_t code = U8("a member value");
      switch (static_cast<RecordType>(code)) {
        case RecordType::BinaryLibrary:
          // Announced right before the record that first needs it.
          ReadLibrary();
          continue;
        case RecordType::ObjectNull:
          return Value();
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          // A run fills several neighbouring slots, which makes sense only in an array. Class
          // members pass a null pointer and are refused here.
          if (nullRun == nullptr) Fail("a run of nulls outside an array", at);
          const std::size_t count = code == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)
                                        ? U8("a null count")
                                        : Count("null count");
          if (count == 0) Fail("a run of zero nulls", at);
          *nullRun = count;
          return Value();
        }
        // The target may come later in the stream or be the owner itself, so it is neither looked
        // up nor type-checked yet. Null holds the slot until Resolve.
        case RecordType::MemberReference: {
          const std::int32_t id = Id("a referenced id");
          Charge(sizeof(Reference), at);
          s_.references.push_back(Reference{owner, index, id, at});
          return Value();
        }
        case RecordType::BinaryObjectString: {
          Value v(ReadStringRecord(at));
          Expect(declared, v, at);
          return v;
        }
        case RecordType::MemberPrimitiveTyped: {
          // A value with its own type code is accepted only where the declaration is Object, since
          // no other declaration leaves the primitive type open.
          if (declared.binary != BinaryType::Object)
            Fail("a boxed primitive where " + declared.Describe() + " was declared", at);
          return Primitive(PrimitiveCode("a boxed primitive"));
        }
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: {
          // ReadValue and ReadClass call each other, so this limit also bounds the call stack. It
          // counts in-place nesting only; chains formed by references are measured later by
          // CheckShape.
          if (depth + 1 > kMaxDepth) {
            Fail("objects nest deeper than " + std::to_string(kMaxDepth) + " levels", at);
          }
          Value v(ReadClass(code, at, depth + 1, true));
          Expect(declared, v, at);
          return v;
        }
        default:
          Fail("unexpected " + RecordName(code) + " where a member value was expected", at);
      }
    }
  }

  // Runs after the last record, so forward, backward and cyclic references are handled alike. Each
  // target gets the same type check that an in-place value gets while being read.
  void Resolve() {
    for (const Reference& r : s_.references) {
      const Entry* found = s_.objects.Find(r.id);
      if (found == nullptr)
        Fail("reference to object id " + std::to_string(r.id) + ", which is not in the stream", r.at);
      const Value v(*found->object);
      if (r.owner->Kind() == ObjectKind::Class) {
        Member& m = static_cast<ClassObject*>(r.owner)->members[r.index];
        Expect(m.type, v, r.at);
        m.value = v;
      } else {
        auto* array = static_cast<ArrayObject*>(r.owner);
        Expect(array->element, v, r.at);
        array->items[r.index] = v;
      }
    }
    const Entry* root = s_.objects.Find(rootId_);
    // Offset 1 is where the root id stands, right after the header's kind byte.
    if (root == nullptr) Fail("the root object id " + std::to_string(rootId_) + " is not in the stream", 1);
    root_ = root->object;
  }

  // Breadth-first from the root: bounds the depth every consumer walking the graph may meet and refuses
  // objects nothing leads to (our writer never emits them).
  void CheckShape() {
    const std::size_t count = graph_.ObjectCount();
    std::vector<int>& depth = s_.depth;
    std::vector<const Object*>& queue = s_.queue;
    depth.assign(count, -1);
    queue.clear();
    // The root has depth 0, so an object at exactly kMaxDepth is still accepted. Breadth-first
    // order gives each object its shortest distance from the root.
    depth[root_->Index()] = 0;
    queue.push_back(root_);
    std::size_t reached = 1;
    auto visit = [&](const Value& v, int d) __attribute__((always_inline)) {
      const Object* o = v.GetObject();
      // An object already given a depth is not queued again, so shared objects count once in
      // `reached` and cycles come to an end.
      if (o == nullptr || depth[o->Index()] >= 0) return;
      if (d > kMaxDepth) {
        Fail("objects nest deeper than " + std::to_string(kMaxDepth) + " levels from the root",
             s_.offsets[o->Index()]);
      }
      depth[o->Index()] = d;
      queue.push_back(o);
      ++reached;
    };
    // Walks by index because visit appends to the queue, which may move its storage and invalidate
    // iterators. Strings are counted but have nothing to follow.
    for (std::size_t next = 0; next < queue.size(); ++next) {
      const Object* o = queue[next];
      const int d = depth[o->Index()] + 1;
      if (o->Kind() == ObjectKind::Class) {
        for (const Member& m : static_cast<const ClassObject*>(o)->members) visit(m.value, d);
      } else if (o->Kind() == ObjectKind::Array) {
        const auto* array = static_cast<const ArrayObject*>(o);
        if (array->element.binary == BinaryType::Primitive) continue;  // nothing to link
        for (const Value& v : array->items) visit(v, d);
      }
    }
    if (reached != count) {
      // Starts from the end of the data and takes the smallest record offset among the unseen
      // objects, so the error points at the first one in stream order.
      std::size_t first = data_.size();
      for (std::size_t i = 0; i < count; ++i) {
        if (depth[i] < 0) first = std::min(first, s_.offsets[i]);
      }
      Fail("an object is not reachable from the root", first);
    }
  }

  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
  std::size_t budget_;
  std::int32_t rootId_ = 0;
  Graph graph_;
  Scratch& s_;
  Object* root_ = nullptr;
};

}  // namespace

// The Parser lives only for this call; the returned Graph owns the decoded texts, so the input
// bytes need not outlive it. A malformed stream throws FormatError and yields no partial graph.
Graph Reader::Read(std::span<const std::uint8_t> bytes) {
  return Parser(bytes).Run();
}

}  // namespace engine::nrbf
