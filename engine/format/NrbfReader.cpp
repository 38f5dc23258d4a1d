#include "engine/format/NrbfReader.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/format/NrbfError.h"
#include "engine/format/NrbfObject.h"
#include "engine/format/NrbfText.h"

namespace engine::nrbf {

namespace {

// Class metadata as announced once and reused by ClassWithId.
struct Layout {
  std::string name;
  std::string library;  // empty for core-library classes
  std::vector<MemberSpec> members;
};

std::string RecordName(std::uint8_t code) {
  return std::string(RecordTypeName(code)) + " (kind " + std::to_string(code) + ")";
}

class Parser {
 public:
  explicit Parser(std::span<const std::uint8_t> bytes)
      : data_(bytes),
        budget_(std::min(Reader::kAllocationCeiling,
                         Reader::kAllocationSlack + Reader::kAllocationFactor * bytes.size())) {}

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
    Resolve();
    CheckShape();
    graph_.SetRoot(Value(*root_));
    return std::move(graph_);
  }

 private:
  struct Slot {
    Object* owner;  // a ClassObject (member index) or an ArrayObject (item index)
    std::size_t index;
  };
  struct Reference {
    Slot slot;
    std::int32_t id;
    std::size_t at;
  };

  [[noreturn]] static void Fail(const std::string& what, std::size_t at) { throw FormatError(what, at); }

  std::size_t Left() const { return data_.size() - pos_; }

  void Need(std::size_t bytes, const char* what) {
    if (bytes > Left()) {
      Fail(std::string("stream ends inside ") + what + ": " + std::to_string(bytes) + " bytes needed, " +
               std::to_string(Left()) + " left",
           pos_);
    }
  }

  void Charge(std::size_t bytes, std::size_t at) {
    if (bytes > budget_) Fail("the stream would decode into more memory than its size allows", at);
    budget_ -= bytes;
  }

  std::uint64_t Le(int bytes, const char* what) {
    Need(static_cast<std::size_t>(bytes), what);
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(data_[pos_ + i]) << (8 * i);
    pos_ += static_cast<std::size_t>(bytes);
    return v;
  }
  std::uint8_t U8(const char* what) { return static_cast<std::uint8_t>(Le(1, what)); }
  std::int32_t I32(const char* what) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Le(4, what)));
  }

  // A count or length: never negative.
  std::size_t Count(const char* what) {
    const std::size_t at = pos_;
    const std::int32_t n = I32(what);
    if (n < 0) Fail(std::string("negative ") + what + " " + std::to_string(n), at);
    return static_cast<std::size_t>(n);
  }

  std::int32_t Id(const char* what) {
    const std::size_t at = pos_;
    const std::int32_t id = I32(what);
    if (id == 0) Fail(std::string(what) + " is 0", at);
    return id;
  }

  // Byte count of a length-prefixed string: 7 bits per byte, low group first, at most 5 bytes, at most
  // 2^31-1, and in its shortest form.
  std::size_t StringLength(const char* what) {
    const std::size_t at = pos_;
    std::uint32_t value = 0;
    for (int i = 0; i < 5; ++i) {
      const std::uint8_t b = U8(what);
      if (i == 4 && b > 0x07) Fail(std::string("bad length prefix of ") + what + ": above 2^31-1", at);
      value |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
      if ((b & 0x80) == 0) {
        if (i > 0 && b == 0) Fail(std::string("bad length prefix of ") + what + ": not in shortest form", at);
        return value;
      }
    }
    Fail(std::string("bad length prefix of ") + what + ": longer than 5 bytes", at);
  }

  std::string Text(const char* what) {
    const std::size_t length = StringLength(what);
    Need(length, what);
    const std::size_t at = pos_;
    std::string text(reinterpret_cast<const char*>(data_.data() + pos_), length);
    if (!IsValidUtf8(text)) Fail(std::string(what) + " is not valid UTF-8", at);
    Charge(length, at);
    pos_ += length;
    return text;
  }

  PrimitiveType PrimitiveCode(const char* what) {
    const std::size_t at = pos_;
    const std::uint8_t code = U8(what);
    if (!IsValuePrimitive(code)) Fail("bad primitive type " + std::to_string(code) + " for " + what, at);
    return static_cast<PrimitiveType>(code);
  }

  Value Primitive(PrimitiveType type) {
    const std::size_t at = pos_;
    switch (type) {
      case PrimitiveType::Boolean: {
        const std::uint8_t b = U8("a Boolean");
        if (b > 1) Fail("a Boolean is " + std::to_string(b) + ", not 0 or 1", at);
        return Value::Boolean(b == 1);
      }
      case PrimitiveType::Char: {
        Need(1, "a Char");
        const std::string_view rest(reinterpret_cast<const char*>(data_.data() + pos_), Left());
        char32_t c = 0;
        const std::size_t used = DecodeUtf8(rest, c);
        if (used == 0 || !IsCharValue(c)) Fail("a Char is not one valid UTF-8 encoded UTF-16 unit", at);
        pos_ += used;
        return Value::Char(c);
      }
      case PrimitiveType::Decimal: {
        std::string text = Text("a Decimal");
        if (!IsDecimalText(text)) Fail("a Decimal is not a decimal number", at);
        return Value::Decimal(std::move(text));
      }
      default:
        return Value::FromBits(type, Le(static_cast<int>(PrimitiveSize(type)), PrimitiveName(type)));
    }
  }

  void ReadHeader() {
    const std::size_t at = pos_;
    if (U8("the header") != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
      Fail("the stream does not start with a header record", at);
    }
    rootId_ = Id("the root id");
    I32("the header id");
    const std::size_t versionAt = pos_;
    const std::int32_t major = I32("the major version");
    const std::int32_t minor = I32("the minor version");
    if (major != 1 || minor != 0) {
      Fail("unsupported stream version " + std::to_string(major) + "." + std::to_string(minor), versionAt);
    }
  }

  void ReadLibrary() {
    const std::size_t at = pos_;
    const std::int32_t id = Id("a library id");
    std::string name = Text("a library name");
    if (name.empty()) Fail("library " + std::to_string(id) + " has an empty name", at);
    if (libraries_.count(id) != 0) Fail("library id " + std::to_string(id) + " appears twice", at);
    Charge(name.size() + 64, at);
    libraries_.emplace(id, std::move(name));
  }

  const std::string& Library(std::size_t at, std::int32_t id) {
    auto found = libraries_.find(id);
    if (found == libraries_.end())
      Fail("library id " + std::to_string(id) + " was not announced before use", at);
    return found->second;
  }

  void Register(std::int32_t id, Object& object, std::size_t at) {
    if (!objects_.emplace(id, &object).second) Fail("object id " + std::to_string(id) + " appears twice", at);
    offsets_.emplace(&object, at);
    Charge(128, at);  // the two map entries
  }

  // Member or element types: the kind bytes first, then each kind's extra information.
  std::vector<TypeInfo> TypeInfos(std::size_t count) {
    std::vector<TypeInfo> types(count);
    for (TypeInfo& t : types) {
      const std::size_t at = pos_;
      const std::uint8_t code = U8("a member type");
      if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
        Fail("bad member type kind " + std::to_string(code), at);
      }
      t.binary = static_cast<BinaryType>(code);
    }
    for (TypeInfo& t : types) {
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
          const std::size_t at = pos_;
          t.library = Library(at, I32("a library id"));
          break;
        }
        default:
          break;
      }
    }
    return types;
  }

  std::shared_ptr<const Layout> ReadLayout(std::uint8_t code, std::int32_t& id) {
    auto layout = std::make_shared<Layout>();
    id = Id("an object id");
    const std::size_t nameAt = pos_;
    layout->name = Text("a class name");
    if (layout->name.empty()) Fail("a class has an empty name", nameAt);
    const std::size_t count = Count("member count");
    // Each member takes at least a name length byte and a type byte.
    if (count > Left() / 2)
      Fail("member count " + std::to_string(count) + " exceeds the bytes left", pos_ - 4);
    Charge(count * sizeof(MemberSpec), pos_);
    layout->members.resize(count);
    for (MemberSpec& m : layout->members) m.name = Text("a member name");
    std::vector<TypeInfo> types = TypeInfos(count);
    for (std::size_t i = 0; i < count; ++i) layout->members[i].type = std::move(types[i]);
    if (code == static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes)) {
      const std::size_t at = pos_;
      layout->library = Library(at, I32("a library id"));
    }
    return layout;
  }

  ClassObject& ReadClass(std::uint8_t code, std::size_t at, int depth, bool inPlace) {
    std::int32_t id = 0;
    std::shared_ptr<const Layout> layout;
    if (code == static_cast<std::uint8_t>(RecordType::ClassWithId)) {
      id = Id("an object id");
      const std::size_t metaAt = pos_;
      const std::int32_t metadataId = Id("a metadata id");
      auto found = layouts_.find(metadataId);
      if (found == layouts_.end()) {
        Fail("ClassWithId refers to metadata id " + std::to_string(metadataId) +
                 ", which no earlier class record defined",
             metaAt);
      }
      layout = found->second;
    } else {
      layout = ReadLayout(code, id);
    }
    Charge(sizeof(ClassObject) + 2 * sizeof(void*) + layout->name.size() + layout->library.size(), at);
    ClassObject& object = inPlace ? graph_.NewValueClass(layout->name, layout->library)
                                  : graph_.NewClass(layout->name, layout->library);
    Register(id, object, at);
    if (layouts_.count(id) == 0) layouts_.emplace(id, layout);
    // Every member value takes at least one byte.
    if (layout->members.size() > Left()) {
      Fail("class '" + layout->name + "' has more members than bytes left", pos_);
    }
    object.members.reserve(layout->members.size());
    for (const MemberSpec& declared : layout->members) {
      Charge(sizeof(Member) + declared.name.size() + declared.type.typeName.size() +
                 declared.type.library.size(),
             pos_);
      object.members.push_back(Member{declared.name, declared.type, Value()});
      const std::size_t index = object.members.size() - 1;
      object.members[index].value = ReadValue(declared.type, depth, Slot{&object, index}, nullptr);
    }
    return object;
  }

  StringObject& ReadStringRecord(std::size_t at) {
    const std::int32_t id = Id("an object id");
    std::string text = Text("a string");
    Charge(sizeof(StringObject) + sizeof(void*), at);
    StringObject& object = graph_.NewString(std::move(text));
    Register(id, object, at);
    return object;
  }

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
        element = std::move(TypeInfos(1).front());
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
    Charge(sizeof(ArrayObject) + sizeof(void*), at);
    ArrayObject& array = graph_.NewArray(std::move(element));
    Register(id, array, at);
    array.items.reserve(std::min(length, bound));
    while (array.items.size() < length) {
      const std::size_t itemAt = pos_;
      std::size_t run = 0;
      Charge(sizeof(Value), itemAt);
      Value v = array.element.binary == BinaryType::Primitive
                    ? Primitive(array.element.primitive)
                    : ReadValue(array.element, depth, Slot{&array, array.items.size()}, &run);
      if (run == 0) {
        array.items.push_back(std::move(v));
        continue;
      }
      const std::size_t room = length - array.items.size();
      if (run > room) {
        Fail("a run of " + std::to_string(run) + " nulls overflows the array (" + std::to_string(room) +
                 " slots left)",
             itemAt);
      }
      if (run > 1) Charge((run - 1) * sizeof(Value), itemAt);
      array.items.resize(array.items.size() + run);
    }
  }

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

  // The value of a member or array element of an object at `depth`. `nullRun`, given for array elements
  // only, receives the length of an ObjectNullMultiple run.
  Value ReadValue(const TypeInfo& declared, int depth, Slot slot, std::size_t* nullRun) {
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
          if (nullRun == nullptr) Fail("a run of nulls outside an array", at);
          const std::size_t count = code == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)
                                        ? U8("a null count")
                                        : Count("null count");
          if (count == 0) Fail("a run of zero nulls", at);
          *nullRun = count;
          return Value();
        }
        case RecordType::MemberReference: {
          const std::int32_t id = Id("a referenced id");
          Charge(sizeof(Reference), at);
          references_.push_back(Reference{slot, id, at});
          return Value();
        }
        case RecordType::BinaryObjectString: {
          Value v(ReadStringRecord(at));
          Expect(declared, v, at);
          return v;
        }
        case RecordType::MemberPrimitiveTyped: {
          if (declared.binary != BinaryType::Object)
            Fail("a boxed primitive where " + declared.Describe() + " was declared", at);
          return Primitive(PrimitiveCode("a boxed primitive"));
        }
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: {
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

  static Value& SlotValue(const Slot& slot) {
    if (slot.owner->Kind() == ObjectKind::Class)
      return static_cast<ClassObject*>(slot.owner)->members[slot.index].value;
    return static_cast<ArrayObject*>(slot.owner)->items[slot.index];
  }
  static const TypeInfo& SlotType(const Slot& slot) {
    if (slot.owner->Kind() == ObjectKind::Class)
      return static_cast<ClassObject*>(slot.owner)->members[slot.index].type;
    return static_cast<ArrayObject*>(slot.owner)->element;
  }

  void Resolve() {
    for (const Reference& r : references_) {
      auto found = objects_.find(r.id);
      if (found == objects_.end())
        Fail("reference to object id " + std::to_string(r.id) + ", which is not in the stream", r.at);
      Value v(*found->second);
      Expect(SlotType(r.slot), v, r.at);
      SlotValue(r.slot) = v;
    }
    auto root = objects_.find(rootId_);
    if (root == objects_.end())
      Fail("the root object id " + std::to_string(rootId_) + " is not in the stream", 1);
    root_ = root->second;
  }

  // Breadth-first from the root: bounds the depth every consumer walking the graph may meet and refuses
  // objects nothing leads to (our writer never emits them).
  void CheckShape() {
    std::unordered_map<const Object*, int> depth;
    std::deque<const Object*> queue;
    depth.emplace(root_, 0);
    queue.push_back(root_);
    auto visit = [&](const Value& v, int d) {
      const Object* o = v.GetObject();
      if (o == nullptr || depth.count(o) != 0) return;
      if (d > kMaxDepth) {
        Fail("objects nest deeper than " + std::to_string(kMaxDepth) + " levels from the root",
             offsets_.at(o));
      }
      depth.emplace(o, d);
      queue.push_back(o);
    };
    while (!queue.empty()) {
      const Object* o = queue.front();
      queue.pop_front();
      const int d = depth.at(o) + 1;
      if (o->Kind() == ObjectKind::Class) {
        for (const Member& m : static_cast<const ClassObject*>(o)->members) visit(m.value, d);
      } else if (o->Kind() == ObjectKind::Array) {
        for (const Value& v : static_cast<const ArrayObject*>(o)->items) visit(v, d);
      }
    }
    if (depth.size() != objects_.size()) {
      std::size_t first = data_.size();
      for (const auto& [id, object] : objects_) {
        if (depth.count(object) == 0) first = std::min(first, offsets_.at(object));
      }
      Fail("an object is not reachable from the root", first);
    }
  }

  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
  std::size_t budget_;
  std::int32_t rootId_ = 0;
  Graph graph_;
  Object* root_ = nullptr;
  std::unordered_map<std::int32_t, std::string> libraries_;
  std::unordered_map<std::int32_t, Object*> objects_;
  std::unordered_map<const Object*, std::size_t> offsets_;
  std::unordered_map<std::int32_t, std::shared_ptr<const Layout>> layouts_;
  std::vector<Reference> references_;
};

}  // namespace

Graph Reader::Read(std::span<const std::uint8_t> bytes) {
  return Parser(bytes).Run();
}

}  // namespace engine::nrbf
