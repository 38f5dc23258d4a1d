#pragma once
// The objects of a graph: strings, class instances and single-dimension arrays. They live in their Graph's
// arena and are linked from Values; a Graph may share one object from many places and may contain cycles.
// Names and texts are views of copies the graph keeps.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/format/NrbfArena.h"
#include "engine/format/NrbfTypes.h"
#include "engine/format/NrbfValue.h"

namespace engine::nrbf {

enum class ObjectKind : std::uint8_t { String, Class, Array };

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectKind Kind() const { return kind_; }
  // Its place among the objects of its graph, in creation order (0, 1, ...).
  std::uint32_t Index() const { return index_; }
  // The serial number of the graph it belongs to (unique in the process).
  std::uint32_t GraphSerial() const { return graph_; }

 protected:
  Object(ObjectKind kind, std::uint32_t graph, std::uint32_t index)
      : kind_(kind), graph_(graph), index_(index) {}
  ~Object() = default;

 private:
  ObjectKind kind_;
  std::uint32_t graph_;
  std::uint32_t index_;
};

class StringObject final : public Object {
 public:
  StringObject(std::uint32_t graph, std::uint32_t index, std::string_view value)
      : Object(ObjectKind::String, graph, index), text(value) {}
  std::string_view text;  // UTF-8
};

// A member a mapping expects, or a class declares: its name and declared type.
struct MemberSpec {
  std::string_view name;
  TypeInfo type;
};

struct Member {
  std::string_view name;
  TypeInfo type;
  Value value;
};

// A class as a stream declares it: name, library and members. Objects made from one layout share its
// names, so writing them reuses the first one's metadata at no cost.
struct ClassLayout {
  std::string_view name;
  std::string_view library;
  std::span<const MemberSpec> members;
};

class ClassObject final : public Object {
 public:
  // An empty `library` means a class of the core library (written without a library record).
  // A `valueType` object is written in place wherever it is used, as structs are; others are written once
  // and linked by id.
  ClassObject(Arena& arena, std::uint32_t graph, std::uint32_t index, std::string_view className,
              std::string_view libraryName, bool isValueType)
      : Object(ObjectKind::Class, graph, index),
        name(className),
        library(libraryName),
        valueType(isValueType),
        members(arena),
        arena_(&arena) {}

  std::string_view name;
  std::string_view library;
  bool valueType = false;
  ArenaVector<Member> members;

  bool IsSystem() const { return library.empty(); }

  // Appends a member (its name and type are copied into the graph). The short form infers the type from a
  // primitive or string value and refuses others.
  Member& Add(std::string_view memberName, const TypeInfo& type, Value value);
  Member& Add(std::string_view memberName, Value value);
  // Sets the value of member `index` (of a class made from a layout).
  void Set(std::size_t index, Value value) { members[index].value = value; }

  const Member* Find(std::string_view memberName) const;
  Member* Find(std::string_view memberName);
  // The value of the named member; throws FormatError naming the class when there is none.
  const Value& Get(std::string_view memberName) const;

  // Typed member getters: throw FormatError (class and member named) when absent or of another type.
  bool GetBoolean(std::string_view memberName) const;
  std::int32_t GetInt32(std::string_view memberName) const;
  std::int64_t GetInt64(std::string_view memberName) const;
  float GetSingle(std::string_view memberName) const;
  double GetDouble(std::string_view memberName) const;
  std::string_view GetString(std::string_view memberName) const;
  std::optional<std::string_view> GetStringOrNull(std::string_view memberName) const;
  const ClassObject& GetClass(std::string_view memberName) const;
  const ClassObject* GetClassOrNull(std::string_view memberName) const;
  const ArrayObject& GetArray(std::string_view memberName) const;
  const ArrayObject* GetArrayOrNull(std::string_view memberName) const;

  // Checks the class name and that the members are exactly `expected` (names, order, declared types; the
  // libraries named in a type are compared by simple name); throws FormatError describing the first
  // difference. Values are not looked at.
  void Expect(std::string_view className, std::span<const MemberSpec> expected) const;
  void Expect(std::string_view className, std::initializer_list<MemberSpec> expected) const {
    Expect(className, std::span<const MemberSpec>(expected.begin(), expected.size()));
  }
  // Expect, and the class belongs to `libraryName` (compared by simple name), so that a same-named class of
  // another library is refused too.
  void ExpectIn(std::string_view libraryName, std::string_view className,
                std::span<const MemberSpec> expected) const;

  // The layout the object was made from (null for one built member by member).
  const ClassLayout* Layout() const { return layout_; }
  // True when the object was made from `layout` and still has exactly its class, library and members, so
  // that a check passed by one object of the layout holds for this one too.
  bool HasLayout(const ClassLayout* layout) const;
  // Layout() when the object still has it exactly (HasLayout), else null.
  const ClassLayout* IntactLayout() const { return HasLayout(layout_) ? layout_ : nullptr; }

 private:
  friend class Graph;
  template <typename Getter>
  decltype(auto) Typed(std::string_view memberName, Getter getter) const;

  Arena* arena_;
  const ClassLayout* layout_ = nullptr;
};

class ArrayObject final : public Object {
 public:
  ArrayObject(Arena& arena, std::uint32_t graph, std::uint32_t index, TypeInfo elementType)
      : Object(ObjectKind::Array, graph, index), element(elementType), items(arena) {}

  // Element type: Primitive (with its primitive type), String, Object, or a class type.
  TypeInfo element;
  ArenaVector<Value> items;

  std::size_t Size() const { return items.size(); }
  // Throws FormatError when `index` is out of range.
  const Value& At(std::size_t index) const;
};

}  // namespace engine::nrbf
