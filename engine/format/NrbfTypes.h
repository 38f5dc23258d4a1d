#pragma once
// Numeric codes of the binary object stream (record kinds, member type kinds, primitive kinds) and the type
// description every class member and array element carries.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::nrbf {

// Deepest nesting of objects (in place or through references, counted from the root) the reader accepts and
// the writer produces. Our own save records are a handful of levels deep.
inline constexpr int kMaxDepth = 64;

enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
  None = 0,  // not a primitive (only in TypeInfo of non-primitive kinds)
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
};

// True for the codes a primitive value may carry (1-3, 5-16).
bool IsValuePrimitive(std::uint8_t code);
// Fixed encoded size of a primitive, 0 for the variable ones (Char, Decimal).
std::size_t PrimitiveSize(PrimitiveType type);
const char* PrimitiveName(PrimitiveType type);
const char* BinaryTypeName(BinaryType type);
const char* RecordTypeName(std::uint8_t code);

// Libraries are recorded by display name ("Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null")
// or by simple name alone ("Game"); both name one library when the simple names (the part before the first
// comma) are equal.
std::string_view LibrarySimpleName(std::string_view library);
bool SameLibrary(std::string_view a, std::string_view b);
// Type names equal once every library named inside them (the generic arguments of
// "System.Collections.Generic.List`1[[Item, Game, Version=...]]") is compared by its simple name.
bool SameTypeName(std::string_view a, std::string_view b);

// What a member or an array element is declared as. `typeName`/`library` are used by Class (both) and
// SystemClass (name only); `primitive` by Primitive and PrimitiveArray. The names are views: a TypeInfo
// names text that must outlive it (a graph keeps its own copies of the types it is given).
struct TypeInfo {
  BinaryType binary = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::None;
  std::string_view typeName;
  std::string_view library;

  static constexpr TypeInfo Primitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
  static constexpr TypeInfo String() { return {BinaryType::String, PrimitiveType::None, {}, {}}; }
  static constexpr TypeInfo Object() { return {BinaryType::Object, PrimitiveType::None, {}, {}}; }
  static constexpr TypeInfo SystemClass(std::string_view name) {
    return {BinaryType::SystemClass, PrimitiveType::None, name, {}};
  }
  static constexpr TypeInfo Class(std::string_view name, std::string_view library) {
    return {BinaryType::Class, PrimitiveType::None, name, library};
  }
  static constexpr TypeInfo ObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::None, {}, {}}; }
  static constexpr TypeInfo StringArray() { return {BinaryType::StringArray, PrimitiveType::None, {}, {}}; }
  static constexpr TypeInfo PrimitiveArray(PrimitiveType type) {
    return {BinaryType::PrimitiveArray, type, {}, {}};
  }

  friend bool operator==(const TypeInfo&, const TypeInfo&) = default;
  // The same type as `expected` once library names are compared by their simple names (see SameLibrary):
  // what a check of a decoded stream against a known layout asks.
  bool Matches(const TypeInfo& expected) const;
  // "Int32", "Class GameData+X (Lib)", ... for messages.
  std::string Describe() const;
};

}  // namespace engine::nrbf
