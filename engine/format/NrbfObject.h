#pragma once
// The objects of a graph: strings, class instances and single-dimension arrays. They are owned by a Graph and
// linked from Values; a Graph may share one object from many places and may contain cycles.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/format/NrbfTypes.h"
#include "engine/format/NrbfValue.h"

namespace engine::nrbf {

enum class ObjectKind : std::uint8_t { String, Class, Array };

class Object {
 public:
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectKind Kind() const { return kind_; }

 protected:
  explicit Object(ObjectKind kind) : kind_(kind) {}

 private:
  ObjectKind kind_;
};

class StringObject final : public Object {
 public:
  explicit StringObject(std::string value) : Object(ObjectKind::String), text(std::move(value)) {}
  std::string text;  // UTF-8
};

struct Member {
  std::string name;
  TypeInfo type;
  Value value;
};

// A member a mapping expects: its name and declared type.
struct MemberSpec {
  std::string name;
  TypeInfo type;
};

class ClassObject final : public Object {
 public:
  // An empty `library` means a class of the core library (written without a library record).
  // A `valueType` object is written in place wherever it is used, as structs are; others are written once
  // and linked by id.
  ClassObject(std::string className, std::string libraryName, bool isValueType)
      : Object(ObjectKind::Class),
        name(std::move(className)),
        library(std::move(libraryName)),
        valueType(isValueType) {}

  std::string name;
  std::string library;
  bool valueType = false;
  std::vector<Member> members;

  bool IsSystem() const { return library.empty(); }

  // Appends a member. The short form infers the type from a primitive or string value and refuses others.
  Member& Add(std::string memberName, TypeInfo type, Value value);
  Member& Add(std::string memberName, Value value);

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
  const std::string& GetString(std::string_view memberName) const;
  const std::string* GetStringOrNull(std::string_view memberName) const;
  const ClassObject& GetClass(std::string_view memberName) const;
  const ClassObject* GetClassOrNull(std::string_view memberName) const;
  const ArrayObject& GetArray(std::string_view memberName) const;
  const ArrayObject* GetArrayOrNull(std::string_view memberName) const;

  // Checks the class name and that the members are exactly `expected` (names, order, declared types);
  // throws FormatError describing the first difference. Values are not looked at.
  void Expect(std::string_view className, const std::vector<MemberSpec>& expected) const;

 private:
  template <typename Getter>
  decltype(auto) Typed(std::string_view memberName, Getter getter) const;
};

class ArrayObject final : public Object {
 public:
  explicit ArrayObject(TypeInfo elementType) : Object(ObjectKind::Array), element(std::move(elementType)) {}

  // Element type: Primitive (with its primitive type), String, Object, or a class type.
  TypeInfo element;
  std::vector<Value> items;

  std::size_t Size() const { return items.size(); }
  // Throws FormatError when `index` is out of range.
  const Value& At(std::size_t index) const;
};

}  // namespace engine::nrbf
