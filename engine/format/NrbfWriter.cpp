/*
 * Walks an object graph from its root and turns it into records in a growing byte buffer.
 * Emitter::Run writes the header and then works through a queue of objects; WriteObjectRecord
 * picks the record form, and WriteValue fills a slot either in place or with a reference that
 * queues its target. Objects and libraries draw ids from one counter, and a table from object
 * index to id turns repeated links and cycles into references. That table, the queue and the
 * metadata list live in per-thread scratch storage, so Emit has to clear the used ids after a
 * write, even a failed one.
 */
#include "engine/format/NrbfWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "engine/format/NrbfError.h"
#include "engine/format/NrbfObject.h"
#include "engine/format/NrbfText.h"

namespace engine::nrbf {

namespace {

// Where a value sits, for messages: built only when something is wrong.
struct Where {
  const ClassObject* owner = nullptr;  // a member of this class...
  std::size_t member = 0;
  const ArrayObject* array = nullptr;  // ...or an element of this array

  // Needs an owner or an array to be set: without an owner it reads the array.
  std::string Text() const {
    if (owner != nullptr) {
      return "member '" + std::string(owner->members[member].name) + "' of class '" +
             std::string(owner->name) + "'";
    }
    return "an element of an array of " + array->element.Describe();
  }
};

// An object whose id has been given out already but whose record is still to come. Its depth
// counts the links from the root along the path that first reached it.
struct Pending {
  const Object* object;
  std::int32_t id;
  int depth;
};

// Class metadata already in the stream. The id is that of the first object written with it,
// because ClassWithId points back at that object.
struct Metadata {
  const ClassObject* first;
  const ClassLayout* layout;  // the layout `first` was made from, if any
  std::int32_t id;
};

// The name is a view of text held by the graph, so the graph must stay unchanged while the write
// runs.
struct Library {
  std::string_view name;
  std::int32_t id;
};

// Bookkeeping kept between writes on one thread, so a write in steady state allocates nothing for it.
struct Scratch {
  std::vector<std::uint8_t> out;
  // Between writes every entry must be 0. Another graph can use the same indexes, so a leftover id
  // would make an object that is yet to be written look finished.
  std::vector<std::int32_t> ids;  // by object index: its id in the stream, 0 before it has one
  std::vector<Pending> queue;
  std::vector<Metadata> metadata;
  std::vector<Library> libraries;
  std::vector<std::uint32_t> assigned;  // indexes whose ids this write set
};

// One per thread, so writes on different threads share no bookkeeping and need no lock for it.
thread_local Scratch scratch;

// Equal sizes with the same data pointer settle the question without reading the text.
bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (a.data() == b.data() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

bool SameType(const TypeInfo& a, const TypeInfo& b) {
  return a.binary == b.binary && a.primitive == b.primitive && SameText(a.typeName, b.typeName) &&
         SameText(a.library, b.library);
}

// Serves a single write: the cursor, the next id and the graph serial start fresh with each
// instance, while the vectors are borrowed. Run has to be followed by ForgetIds whether or not it
// throws.
class Emitter {
 public:
  Emitter(Scratch& s, std::vector<std::uint8_t>& out) : s_(s), out_(out) {
    // out_ keeps its length from earlier writes as room to write into; it is cut to size at the end.
    s_.queue.clear();
    s_.metadata.clear();
    s_.libraries.clear();
    s_.assigned.clear();
  }

  // The root takes id 1 before anything else because the header must name it. A library announced
  // for the root's own class then gets id 2.
  void Run(const Value& root) {
    if (!root.IsObject()) throw FormatError("the root of a stream must be an object, not " + root.Describe());
    serial_ = root.GetObject()->GraphSerial();
    const std::int32_t rootId = NewId();
    SetId(*root.GetObject(), rootId);
    PutU8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
    PutI32(rootId);
    PutI32(-1);  // header id
    PutI32(1);   // major version
    PutI32(0);   // minor version
    s_.queue.push_back({root.GetObject(), rootId, 0});
    for (std::size_t next = 0; next < s_.queue.size(); ++next) {
      // Copied, not referenced: writing the record can append to the queue and move its storage.
      // The same growth is why the loop goes by index and reads the size again each time.
      const Pending pending = s_.queue[next];
      WriteObjectRecord(*pending.object, pending.id, pending.depth);
    }
    PutU8(static_cast<std::uint8_t>(RecordType::MessageEnd));
    // Drops the room grown past the cursor or left over from an earlier, longer write.
    out_.resize(size_);
  }

 private:
  // Ids run upwards from 1, which leaves 0 free to mean "none". The largest 32-bit value is
  // refused, so the increment cannot overflow.
  std::int32_t NewId() {
    if (nextId_ == std::numeric_limits<std::int32_t>::max())
      throw FormatError("too many objects for one stream");
    return nextId_++;
  }

  // Ids live by object index; an index past the table's end has none yet.
  std::int32_t IdOf(const Object& object) {
    // The serial is compared before the index is used, since an index has meaning only within its
    // own graph.
    if (object.GraphSerial() != serial_) throw FormatError("a value links an object of another graph");
    return object.Index() < s_.ids.size() ? s_.ids[object.Index()] : 0;
  }
  void SetId(const Object& object, std::int32_t id) {
    // At least doubling keeps repeated growth cheap, and the added entries are 0, meaning no id
    // yet. With 8 entries, index 8 gives max(9, 16) = 16.
    if (object.Index() >= s_.ids.size())
      s_.ids.resize(std::max<std::size_t>(object.Index() + 1, 2 * s_.ids.size()));
    s_.ids[object.Index()] = id;
    s_.assigned.push_back(object.Index());
  }

 public:
  // Clears the ids this write handed out, leaving the table ready for the next write.
  void ForgetIds() {
    // Resets only the entries this write touched, so the cost follows the size of the write and
    // not that of the table.
    for (std::uint32_t index : s_.assigned) s_.ids[index] = 0;
  }

 private:
  // Room for `n` more bytes at the cursor; the buffer only grows, and is cut to size at the end.
  std::uint8_t* Room(std::size_t n) {
    // An empty buffer grows to 4096 bytes at the first byte written, and a full one of 4096 grows
    // to 8192 for the next. The returned pointer holds only until the next call, which may move
    // the buffer.
    if (size_ + n > out_.size()) out_.resize(std::max({2 * out_.size(), size_ + n, std::size_t{4096}}));
    std::uint8_t* at = out_.data() + size_;
    size_ += n;
    return at;
  }
  void PutU8(std::uint8_t v) { *Room(1) = v; }
  void PutBytes(const void* bytes, std::size_t n) {
    if (n != 0) std::memcpy(Room(n), bytes, n);
  }
  // Puts the least significant byte first on either kind of host. Callers pass unsigned types, so
  // the shifts work on plain bit patterns.
  template <typename T>
  void PutFixed(T v) {
    if constexpr (std::endian::native == std::endian::big) {
      std::uint8_t* at = Room(sizeof(T));
      for (std::size_t i = 0; i < sizeof(T); ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
    } else {
      std::memcpy(Room(sizeof(T)), &v, sizeof(T));
    }
  }
  void PutI32(std::int32_t v) { PutFixed(static_cast<std::uint32_t>(v)); }
  // The length written counts bytes, not characters. Both checks run before the first byte goes
  // out.
  void PutString(std::string_view text, const char* what) {
    if (!IsValidUtf8(text)) throw FormatError(std::string(what) + " is not valid UTF-8");
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
      throw FormatError(std::string(what) + " is too long");
    }
    auto n = static_cast<std::uint32_t>(text.size());
    // The length goes out seven bits at a time, low group first, with the top bit set while more
    // follow. For 300 bytes, the low seven bits are 44, sent as 0xAC, and 300 >> 7 = 2 is sent as
    // 0x02.
    while (n >= 0x80) {
      PutU8(static_cast<std::uint8_t>(n | 0x80));
      n >>= 7;
    }
    PutU8(static_cast<std::uint8_t>(n));
    PutBytes(text.data(), text.size());
  }
  // Counts are signed 32-bit numbers in the stream, so a larger size is refused instead of
  // wrapping to a negative one.
  void PutCount(std::size_t n, const char* what) {
    if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
      throw FormatError(std::string(what) + " is too large");
    }
    PutI32(static_cast<std::int32_t>(n));
  }

  // Writes the bare payload, so a reader knows its type only from what was written earlier. Hence
  // the exact match: an Int16 in a slot declared Int32 would leave the payload two bytes short and
  // shift everything after it.
  void PutPrimitive(PrimitiveType type, const Value& v, const Where& where) {
    if (!v.IsPrimitive() || v.Primitive() != type) {
      throw FormatError(where.Text() + " is declared " + PrimitiveName(type) + " but holds " + v.Describe());
    }
    switch (type) {
      case PrimitiveType::Boolean:
        PutU8(v.Bits() != 0 ? 1 : 0);
        return;
      case PrimitiveType::Int32:
        PutI32(v.AsInt32());
        return;
      case PrimitiveType::Char: {
        // A Char goes out as its UTF-8 bytes with no length in front, so it has to be a single
        // UTF-16 unit, which takes one to three bytes.
        if (!IsCharValue(v.AsChar()))
          throw FormatError(where.Text() + " holds a Char outside one UTF-16 unit");
        std::string encoded;
        AppendUtf8(encoded, v.AsChar());
        PutBytes(encoded.data(), encoded.size());
        return;
      }
      case PrimitiveType::Decimal:
        // A Decimal is sent as length-prefixed text. Value::Bits() gives 0 for it, so it must not
        // reach the fixed-size path below.
        if (!IsDecimalText(v.AsDecimal()))
          throw FormatError(where.Text() + " holds a malformed Decimal text");
        PutString(v.AsDecimal(), "a Decimal text");
        return;
      default:
        break;
    }
    // The remaining types differ only in width: the low bytes of Bits() are the payload. An Int16
    // of -2 is cut to 0xFFFE and goes out as FE FF.
    switch (PrimitiveSize(type)) {
      case 1:
        PutU8(static_cast<std::uint8_t>(v.Bits()));
        return;
      case 2:
        PutFixed(static_cast<std::uint16_t>(v.Bits()));
        return;
      case 4:
        PutFixed(static_cast<std::uint32_t>(v.Bits()));
        return;
      default:
        PutFixed(v.Bits());
    }
  }

  // Gives 0 for a library not announced yet, which no real id can be.
  std::int32_t LibraryId(std::string_view library) {
    for (const Library& known : s_.libraries)
      if (SameText(known.name, library)) return known.id;
    return 0;
  }

  // Emits a whole record of its own the first time a library is seen, so it must be called before
  // the record that names the library has begun. An empty name needs no record.
  void UseLibrary(std::string_view library) {
    if (library.empty() || LibraryId(library) != 0) return;
    const std::int32_t id = NewId();
    s_.libraries.push_back({library, id});
    PutU8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
    PutI32(id);
    PutString(library, "a library name");
  }

  // Rejects a declaration that has too little information to be written. A Class needs its library
  // as well as its name because PutTypeInfo writes the library's id, while a SystemClass is
  // written by name alone.
  static void CheckDeclared(const TypeInfo& type, const ClassObject* owner, std::size_t member) {
    const char* problem = nullptr;
    switch (type.binary) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        if (!IsValuePrimitive(static_cast<std::uint8_t>(type.primitive))) problem = " has no primitive type";
        break;
      case BinaryType::Class:
        if (type.typeName.empty() || type.library.empty()) problem = " needs a class and library";
        break;
      case BinaryType::SystemClass:
        if (type.typeName.empty()) problem = " needs a class name";
        break;
      default:
        break;
    }
    if (problem == nullptr) return;
    // An array's declaration is named by fixed text, because no array is passed in here and
    // Where::Text would read a null one.
    throw FormatError((owner != nullptr ? Where{owner, member, nullptr}.Text() : "an array's element type") +
                      problem);
  }

  // Libraries a record names must be announced before it.
  void AnnounceLibraries(const ClassObject& c) {
    UseLibrary(c.library);
    for (const Member& m : c.members) {
      if (m.type.binary == BinaryType::Class) UseLibrary(m.type.library);
    }
  }

  // Writes the details that the BinaryType byte leaves open; Object, String and arrays of them
  // have none. For a Class the library must already be announced, or the id written would be 0.
  void PutTypeInfo(const TypeInfo& t) {
    switch (t.binary) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        PutU8(static_cast<std::uint8_t>(t.primitive));
        break;
      case BinaryType::SystemClass:
        PutString(t.typeName, "a class name");
        break;
      case BinaryType::Class:
        PutString(t.typeName, "a class name");
        PutI32(LibraryId(t.library));
        break;
      default:
        break;
    }
  }

  // Order counts as well as content. ClassWithId carries no member names or types, so a reader
  // matches values to the earlier metadata by position.
  static bool SameLayout(const ClassObject& a, const ClassObject& b) {
    if (a.members.size() != b.members.size()) return false;
    for (std::size_t i = 0; i < a.members.size(); ++i) {
      if (!SameText(a.members[i].name, b.members[i].name) || !SameType(a.members[i].type, b.members[i].type))
        return false;
    }
    return true;
  }

  // Matches by name and library alone, so the members of the result may differ from those of `c`.
  // The pointer holds until the list next grows.
  const Metadata* FindMetadata(const ClassObject& c) const {
    for (const Metadata& m : s_.metadata) {
      if (SameText(m.first->name, c.name) && SameText(m.first->library, c.library)) return &m;
    }
    return nullptr;
  }

  // The metadata to reuse for `c`: written before for a class of the same name, library and members.
  const Metadata* ReusableMetadata(const ClassObject& c) const {
    if (c.Layout() != nullptr) {
      // Objects made from one layout, unchanged since, match without comparing names.
      for (const Metadata& m : s_.metadata) {
        if (m.layout == c.Layout() && c.HasLayout(m.layout)) return &m;
      }
    }
    // Objects with no recorded layout in common can still match, by comparing each member's name
    // and type.
    const Metadata* found = FindMetadata(c);
    return found != nullptr && SameLayout(*found->first, c) ? found : nullptr;
  }

  // Writes the class record and then the member values. A member holding a value-type object leads
  // back here through WriteValue, so the calls can nest.
  void WriteClass(const ClassObject& c, std::int32_t id, int depth) {
    if (c.name.empty()) throw FormatError("a class object has no name");
    if (const Metadata* reused = ReusableMetadata(c)) {
      // Its member types were checked and its libraries announced with the first object of the class.
      PutU8(static_cast<std::uint8_t>(RecordType::ClassWithId));
      PutI32(id);
      PutI32(reused->id);
    } else {
      for (std::size_t i = 0; i < c.members.size(); ++i) CheckDeclared(c.members[i].type, &c, i);
      AnnounceLibraries(c);
      // Recorded before the members are written, so that objects nested in place can already reuse
      // it. When the name and library are listed with different members, nothing is added, and
      // later objects of this second shape carry full metadata again.
      if (FindMetadata(c) == nullptr) s_.metadata.push_back(Metadata{&c, c.IntactLayout(), id});
      PutU8(static_cast<std::uint8_t>(c.IsSystem() ? RecordType::SystemClassWithMembersAndTypes
                                                   : RecordType::ClassWithMembersAndTypes));
      PutI32(id);
      PutString(c.name, "a class name");
      PutCount(c.members.size(), "a member count");
      for (const Member& m : c.members) PutString(m.name, "a member name");
      // Names, kinds and details go out as three separate runs, not member by member.
      for (const Member& m : c.members) PutU8(static_cast<std::uint8_t>(m.type.binary));
      for (const Member& m : c.members) PutTypeInfo(m.type);
      if (!c.IsSystem()) PutI32(LibraryId(c.library));
    }
    // The values follow in member order under both record forms.
    for (std::size_t i = 0; i < c.members.size(); ++i) {
      WriteValue(c.members[i].type, c.members[i].value, depth, Where{&c, i, nullptr});
    }
  }

  // Picks the shortest form: one null takes 1 byte, 2 to 255 take 2 bytes, and 256 or more take 5.
  // The count must be at least 1.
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

  // Primitive, string and object elements have compact record forms; the other kinds use the
  // general BinaryArray, which spells out its shape and element type.
  void WriteArray(const ArrayObject& a, std::int32_t id, int depth) {
    const TypeInfo& element = a.element;
    CheckDeclared(element, nullptr, 0);
    const Where where{nullptr, 0, &a};
    if (element.binary == BinaryType::Primitive) {
      PutU8(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
      PutI32(id);
      PutCount(a.items.size(), "an array length");
      PutU8(static_cast<std::uint8_t>(element.primitive));
      // Elements are packed with no record type between them, so there is no way to express a
      // null: one here fails in PutPrimitive.
      for (const Value& v : a.items) PutPrimitive(element.primitive, v, where);
      return;
    }
    if (element.binary == BinaryType::String || element.binary == BinaryType::Object) {
      PutU8(static_cast<std::uint8_t>(element.binary == BinaryType::String ? RecordType::ArraySingleString
                                                                           : RecordType::ArraySingleObject));
      PutI32(id);
      PutCount(a.items.size(), "an array length");
    } else {
      // Has to come before the record type byte below, since it may emit a record itself.
      if (element.binary == BinaryType::Class) UseLibrary(element.library);
      PutU8(static_cast<std::uint8_t>(RecordType::BinaryArray));
      PutI32(id);
      PutU8(0);   // single-dimension, zero-based
      PutI32(1);  // rank
      PutCount(a.items.size(), "an array length");
      PutU8(static_cast<std::uint8_t>(element.binary));
      PutTypeInfo(element);
    }
    // Gathers neighbouring nulls into one record. For a, null, null, null, b the index goes 0, 1,
    // 4, 5: the run at 1 has length 3, and b is written at 4.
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

  // Compares kinds, not class names: a class slot takes a class object of another name, and an
  // array too. Arrays of strings, objects or primitives must match in element kind, while an
  // Object slot takes anything.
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
  void WriteValue(const TypeInfo& declared, const Value& v, int depth, const Where& where) {
    // Comes before the null test because a primitive slot cannot express null; such a value has to
    // reach PutPrimitive and fail there.
    if (declared.binary == BinaryType::Primitive) {
      PutPrimitive(declared.primitive, v, where);
      return;
    }
    if (v.IsNull()) {
      PutU8(static_cast<std::uint8_t>(RecordType::ObjectNull));
      return;
    }
    if (!Fits(declared, v))
      throw FormatError(where.Text() + " is declared " + declared.Describe() + " but holds " + v.Describe());
    // After Fits, only a slot declared Object can hold a primitive. The slot does not tell its
    // type, so the type is written in front of the payload.
    if (v.IsPrimitive()) {
      PutU8(static_cast<std::uint8_t>(RecordType::MemberPrimitiveTyped));
      PutU8(static_cast<std::uint8_t>(v.Primitive()));
      PutPrimitive(v.Primitive(), v, where);
      return;
    }
    const Object* object = v.GetObject();
    // Also stops value-type objects that contain themselves: they are written by recursion and get
    // no entry in the id table, so nothing else would end the chain.
    if (depth + 1 > kMaxDepth) {
      throw FormatError("objects nest deeper than " + std::to_string(kMaxDepth) + " levels at " +
                        where.Text());
    }
    // An entry means the object is written, under way or queued, so a reference is enough in each
    // case.
    if (const std::int32_t known = IdOf(*object); known != 0) {
      PutU8(static_cast<std::uint8_t>(RecordType::MemberReference));
      PutI32(known);
      return;
    }
    if (object->Kind() == ObjectKind::Class && static_cast<const ClassObject*>(object)->valueType) {
      // Value-type objects have no identity of their own: each use is a fresh copy in place.
      WriteClass(*static_cast<const ClassObject*>(object), NewId(), depth + 1);
      return;
    }
    const std::int32_t id = NewId();
    // Set before the record is written, so later links find it. If the root links one array twice,
    // the first link gives it an id and queues it, and the second writes only a reference.
    SetId(*object, id);
    if (object->Kind() == ObjectKind::String) {
      WriteObjectRecord(*object, id, depth + 1);
      return;
    }
    // Classes and arrays wait in the queue instead of being written here, so a long chain of links
    // does not deepen the call stack.
    PutU8(static_cast<std::uint8_t>(RecordType::MemberReference));
    PutI32(id);
    s_.queue.push_back({object, id, depth + 1});
  }

  Scratch& s_;
  std::vector<std::uint8_t>& out_;
  std::size_t size_ = 0;  // bytes written so far (out_ may be longer)
  // Serial of the root's graph; IdOf refuses objects that carry another.
  std::uint32_t serial_ = 0;
  std::int32_t nextId_ = 1;
};

// Clears the ids on both paths, since the table outlives the emitter and the next write on this
// thread relies on finding it zeroed.
void Emit(const Value& root, std::vector<std::uint8_t>& out) {
  Emitter emitter(scratch, out);
  try {
    emitter.Run(root);
  } catch (...) {
    emitter.ForgetIds();
    throw;
  }
  emitter.ForgetIds();
}

}  // namespace

// If this throws, `out` can be left holding partial or older bytes, so use it only after a normal
// return.
void Writer::Write(const Value& root, std::vector<std::uint8_t>& out) {
  Emit(root, out);
}

// The caller gets a copy of the exact size, while the scratch buffer keeps its memory for the next
// write.
std::vector<std::uint8_t> Writer::Write(const Value& root) {
  Emit(root, scratch.out);
  return std::vector<std::uint8_t>(scratch.out.begin(), scratch.out.end());
}

}  // namespace engine::nrbf
