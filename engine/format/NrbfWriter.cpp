#include "engine/format/NrbfWriter.h"

#include <deque>
#include <limits>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/format/NrbfError.h"
#include "engine/format/NrbfObject.h"
#include "engine/format/NrbfText.h"

namespace engine::nrbf {

namespace {

class Emitter {
 public:
  std::vector<std::uint8_t> Run(const Value& root) {
    if (!root.IsObject()) throw FormatError("the root of a stream must be an object, not " + root.Describe());
    const std::int32_t rootId = NewId();
    ids_[root.GetObject()] = rootId;
    PutU8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
    PutI32(rootId);
    PutI32(-1);  // header id
    PutI32(1);   // major version
    PutI32(0);   // minor version
    queue_.push_back({root.GetObject(), rootId, 0});
    while (!queue_.empty()) {
      const Pending next = queue_.front();
      queue_.pop_front();
      WriteObjectRecord(*next.object, next.id, next.depth);
    }
    PutU8(static_cast<std::uint8_t>(RecordType::MessageEnd));
    return std::move(out_);
  }

 private:
  struct Pending {
    const Object* object;
    std::int32_t id;
    int depth;
  };
  struct Metadata {
    std::int32_t id;
    const ClassObject* first;
  };

  std::int32_t NewId() {
    if (nextId_ == std::numeric_limits<std::int32_t>::max())
      throw FormatError("too many objects for one stream");
    return nextId_++;
  }

  void PutU8(std::uint8_t v) { out_.push_back(v); }
  void PutLe(std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void PutI32(std::int32_t v) { PutLe(static_cast<std::uint32_t>(v), 4); }
  void PutString(const std::string& text, const char* what) {
    if (!IsValidUtf8(text)) throw FormatError(std::string(what) + " is not valid UTF-8");
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
      throw FormatError(std::string(what) + " is too long");
    }
    auto n = static_cast<std::uint32_t>(text.size());
    while (n >= 0x80) {
      PutU8(static_cast<std::uint8_t>(n | 0x80));
      n >>= 7;
    }
    PutU8(static_cast<std::uint8_t>(n));
    out_.insert(out_.end(), text.begin(), text.end());
  }
  void PutCount(std::size_t n, const char* what) {
    if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
      throw FormatError(std::string(what) + " is too large");
    }
    PutI32(static_cast<std::int32_t>(n));
  }

  void PutPrimitive(PrimitiveType type, const Value& v, const std::string& where) {
    if (!v.IsPrimitive() || v.Primitive() != type) {
      throw FormatError(where + " is declared " + PrimitiveName(type) + " but holds " + v.Describe());
    }
    switch (type) {
      case PrimitiveType::Char: {
        if (!IsCharValue(v.AsChar())) throw FormatError(where + " holds a Char outside one UTF-16 unit");
        std::string encoded;
        AppendUtf8(encoded, v.AsChar());
        out_.insert(out_.end(), encoded.begin(), encoded.end());
        return;
      }
      case PrimitiveType::Decimal:
        if (!IsDecimalText(v.AsDecimal())) throw FormatError(where + " holds a malformed Decimal text");
        PutString(v.AsDecimal(), "a Decimal text");
        return;
      default:
        PutLe(v.Bits(), static_cast<int>(PrimitiveSize(type)));
    }
  }

  void UseLibrary(const std::string& library) {
    if (library.empty() || libraries_.count(library) != 0) return;
    const std::int32_t id = NewId();
    libraries_[library] = id;
    PutU8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
    PutI32(id);
    PutString(library, "a library name");
  }

  static void CheckDeclared(const TypeInfo& type, const std::string& where) {
    switch (type.binary) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        if (!IsValuePrimitive(static_cast<std::uint8_t>(type.primitive))) {
          throw FormatError(where + " has no primitive type");
        }
        break;
      case BinaryType::Class:
        if (type.typeName.empty() || type.library.empty())
          throw FormatError(where + " needs a class and library");
        break;
      case BinaryType::SystemClass:
        if (type.typeName.empty()) throw FormatError(where + " needs a class name");
        break;
      default:
        break;
    }
  }

  // Libraries a record names must be announced before it.
  void AnnounceLibraries(const ClassObject& c) {
    UseLibrary(c.library);
    for (const Member& m : c.members) {
      if (m.type.binary == BinaryType::Class) UseLibrary(m.type.library);
    }
  }

  void PutTypeInfos(const std::vector<const TypeInfo*>& types) {
    for (const TypeInfo* t : types) PutU8(static_cast<std::uint8_t>(t->binary));
    for (const TypeInfo* t : types) {
      switch (t->binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
          PutU8(static_cast<std::uint8_t>(t->primitive));
          break;
        case BinaryType::SystemClass:
          PutString(t->typeName, "a class name");
          break;
        case BinaryType::Class:
          PutString(t->typeName, "a class name");
          PutI32(libraries_.at(t->library));
          break;
        default:
          break;
      }
    }
  }

  static bool SameLayout(const ClassObject& a, const ClassObject& b) {
    if (a.members.size() != b.members.size()) return false;
    for (std::size_t i = 0; i < a.members.size(); ++i) {
      if (a.members[i].name != b.members[i].name || !(a.members[i].type == b.members[i].type)) return false;
    }
    return true;
  }

  void WriteClass(const ClassObject& c, std::int32_t id, int depth) {
    if (c.name.empty()) throw FormatError("a class object has no name");
    for (const Member& m : c.members)
      CheckDeclared(m.type, "member '" + m.name + "' of class '" + c.name + "'");
    AnnounceLibraries(c);
    const std::string key = c.name + '\n' + c.library;
    auto found = metadata_.find(key);
    if (found != metadata_.end() && SameLayout(*found->second.first, c)) {
      PutU8(static_cast<std::uint8_t>(RecordType::ClassWithId));
      PutI32(id);
      PutI32(found->second.id);
    } else {
      if (found == metadata_.end()) metadata_.emplace(key, Metadata{id, &c});
      PutU8(static_cast<std::uint8_t>(c.IsSystem() ? RecordType::SystemClassWithMembersAndTypes
                                                   : RecordType::ClassWithMembersAndTypes));
      PutI32(id);
      PutString(c.name, "a class name");
      PutCount(c.members.size(), "a member count");
      std::vector<const TypeInfo*> types;
      for (const Member& m : c.members) {
        PutString(m.name, "a member name");
        types.push_back(&m.type);
      }
      PutTypeInfos(types);
      if (!c.IsSystem()) PutI32(libraries_.at(c.library));
    }
    for (const Member& m : c.members) {
      WriteValue(m.type, m.value, depth, "member '" + m.name + "' of class '" + c.name + "'");
    }
  }

  void WriteNullRun(std::size_t count) {
    if (count == 1) {
      PutU8(static_cast<std::uint8_t>(RecordType::ObjectNull));
    } else if (count < 256) {
      PutU8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
      PutU8(static_cast<std::uint8_t>(count));
    } else {
      PutU8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
      PutCount(count, "a run of nulls");
    }
  }

  void WriteArray(const ArrayObject& a, std::int32_t id, int depth) {
    const TypeInfo& element = a.element;
    CheckDeclared(element, "an array's element type");
    const std::string where = "an element of an array of " + element.Describe();
    if (element.binary == BinaryType::Primitive) {
      PutU8(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
      PutI32(id);
      PutCount(a.items.size(), "an array length");
      PutU8(static_cast<std::uint8_t>(element.primitive));
      for (const Value& v : a.items) PutPrimitive(element.primitive, v, where);
      return;
    }
    if (element.binary == BinaryType::String || element.binary == BinaryType::Object) {
      PutU8(static_cast<std::uint8_t>(element.binary == BinaryType::String ? RecordType::ArraySingleString
                                                                           : RecordType::ArraySingleObject));
      PutI32(id);
      PutCount(a.items.size(), "an array length");
    } else {
      if (element.binary == BinaryType::Class) UseLibrary(element.library);
      PutU8(static_cast<std::uint8_t>(RecordType::BinaryArray));
      PutI32(id);
      PutU8(0);   // single-dimension, zero-based
      PutI32(1);  // rank
      PutCount(a.items.size(), "an array length");
      PutTypeInfos({&element});
    }
    for (std::size_t i = 0; i < a.items.size();) {
      if (a.items[i].IsNull()) {
        std::size_t run = 1;
        while (i + run < a.items.size() && a.items[i + run].IsNull()) ++run;
        WriteNullRun(run);
        i += run;
      } else {
        WriteValue(element, a.items[i], depth, where);
        ++i;
      }
    }
  }

  void WriteObjectRecord(const Object& object, std::int32_t id, int depth) {
    switch (object.Kind()) {
      case ObjectKind::String:
        PutU8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
        PutI32(id);
        PutString(static_cast<const StringObject&>(object).text, "a string");
        break;
      case ObjectKind::Class:
        WriteClass(static_cast<const ClassObject&>(object), id, depth);
        break;
      case ObjectKind::Array:
        WriteArray(static_cast<const ArrayObject&>(object), id, depth);
        break;
    }
  }

  static bool Fits(const TypeInfo& declared, const Value& v) {
    switch (declared.binary) {
      case BinaryType::Primitive:
        return v.IsPrimitive() && v.Primitive() == declared.primitive;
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

  // A value in a member or element slot of an object written at `depth`.
  void WriteValue(const TypeInfo& declared, const Value& v, int depth, const std::string& where) {
    if (declared.binary == BinaryType::Primitive) {
      PutPrimitive(declared.primitive, v, where);
      return;
    }
    if (v.IsNull()) {
      PutU8(static_cast<std::uint8_t>(RecordType::ObjectNull));
      return;
    }
    if (!Fits(declared, v))
      throw FormatError(where + " is declared " + declared.Describe() + " but holds " + v.Describe());
    if (v.IsPrimitive()) {
      PutU8(static_cast<std::uint8_t>(RecordType::MemberPrimitiveTyped));
      PutU8(static_cast<std::uint8_t>(v.Primitive()));
      PutPrimitive(v.Primitive(), v, where);
      return;
    }
    const Object* object = v.GetObject();
    if (depth + 1 > kMaxDepth) {
      throw FormatError("objects nest deeper than " + std::to_string(kMaxDepth) + " levels at " + where);
    }
    auto known = ids_.find(object);
    if (known != ids_.end()) {
      PutU8(static_cast<std::uint8_t>(RecordType::MemberReference));
      PutI32(known->second);
      return;
    }
    if (object->Kind() == ObjectKind::Class && static_cast<const ClassObject*>(object)->valueType) {
      // Value-type objects have no identity of their own: each use is a fresh copy in place.
      WriteClass(*static_cast<const ClassObject*>(object), NewId(), depth + 1);
      return;
    }
    const std::int32_t id = NewId();
    ids_[object] = id;
    if (object->Kind() == ObjectKind::String) {
      WriteObjectRecord(*object, id, depth + 1);
      return;
    }
    PutU8(static_cast<std::uint8_t>(RecordType::MemberReference));
    PutI32(id);
    queue_.push_back({object, id, depth + 1});
  }

  std::vector<std::uint8_t> out_;
  std::int32_t nextId_ = 1;
  std::unordered_map<const Object*, std::int32_t> ids_;
  std::map<std::string, std::int32_t> libraries_;
  std::map<std::string, Metadata> metadata_;
  std::deque<Pending> queue_;
};

}  // namespace

std::vector<std::uint8_t> Writer::Write(const Value& root) {
  return Emitter().Run(root);
}

}  // namespace engine::nrbf
