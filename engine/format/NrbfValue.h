#pragma once
// One value of a decoded or to-be-written object graph: null, a primitive, or a (non-owning) link to an
// object (string, class, array) owned by a Graph. Links are how sharing and cycles are represented.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/format/NrbfTypes.h"

namespace engine::nrbf {

class Object;
class StringObject;
class ClassObject;
class ArrayObject;

class Value {
 public:
  enum class Kind : std::uint8_t { Null, Primitive, Object };

  Value() = default;
  // A link to `object`; the object must outlive every use of the value (it does when both sit in one Graph).
  Value(Object& object);  // NOLINT(google-explicit-constructor): links are made everywhere while building

  static Value Null() { return {}; }
  static Value Boolean(bool value);
  static Value Byte(std::uint8_t value);
  static Value SByte(std::int8_t value);
  static Value Char(char32_t codePoint);
  static Value Int16(std::int16_t value);
  static Value Int32(std::int32_t value);
  static Value Int64(std::int64_t value);
  static Value UInt16(std::uint16_t value);
  static Value UInt32(std::uint32_t value);
  static Value UInt64(std::uint64_t value);
  static Value Single(float value);
  static Value Double(double value);
  // A Decimal travels as its invariant text ("-12.50"), which a graph keeps: see Graph::Decimal.
  // DateTime as the raw 64 bits: ticks in the low 62, kind in the top 2.
  static Value DateTime(std::int64_t raw);
  static Value TimeSpan(std::int64_t ticks);
  // Builds a primitive of `type` from its raw little-endian payload bits (not for Decimal).
  static Value FromBits(PrimitiveType type, std::uint64_t bits);

  Kind GetKind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }
  bool IsPrimitive() const { return kind_ == Kind::Primitive; }
  bool IsObject() const { return kind_ == Kind::Object; }
  bool IsString() const;
  bool IsClass() const;
  bool IsArray() const;
  PrimitiveType Primitive() const { return primitive_; }
  std::uint64_t Bits() const {
    return kind_ == Kind::Primitive && primitive_ != PrimitiveType::Decimal ? bits_ : 0;
  }

  // Typed getters: each throws FormatError when the value is not exactly that type (no widening).
  bool AsBoolean() const;
  std::uint8_t AsByte() const;
  std::int8_t AsSByte() const;
  char32_t AsChar() const;
  std::int16_t AsInt16() const;
  std::int32_t AsInt32() const;
  std::int64_t AsInt64() const;
  std::uint16_t AsUInt16() const;
  std::uint32_t AsUInt32() const;
  std::uint64_t AsUInt64() const;
  float AsSingle() const;
  double AsDouble() const;
  std::string_view AsDecimal() const;
  std::int64_t AsDateTime() const;
  std::int64_t AsTimeSpan() const;
  static std::int64_t DateTimeTicks(std::int64_t raw) { return raw & 0x3FFFFFFFFFFFFFFFLL; }
  static int DateTimeKind(std::int64_t raw) {
    return static_cast<int>((static_cast<std::uint64_t>(raw) >> 62) & 3u);
  }

  std::string_view AsString() const;
  const ClassObject& AsClass() const;
  ClassObject& AsClass();
  const ArrayObject& AsArray() const;
  ArrayObject& AsArray();
  // Null gives nothing (nullptr); any other wrong kind throws.
  std::optional<std::string_view> AsStringOrNull() const;
  const ClassObject* AsClassOrNull() const;
  const ArrayObject* AsArrayOrNull() const;

  Object* GetObject() const { return kind_ == Kind::Object ? object_ : nullptr; }
  // "null", "Int32", "string", "class GameData", "array of Int32" - for error messages.
  std::string Describe() const;

  // Primitives compare by type and value bits, objects by identity.
  friend bool operator==(const Value& a, const Value& b);

 private:
  friend class Graph;
  Value(PrimitiveType type, std::uint64_t bits) : kind_(Kind::Primitive), primitive_(type), bits_(bits) {}
  void Require(PrimitiveType type) const;

  Kind kind_ = Kind::Null;
  PrimitiveType primitive_ = PrimitiveType::None;
  union {
    std::uint64_t bits_ = 0;
    Object* object_;  // the linked object; for a Decimal, the StringObject holding its text
  };
};

}  // namespace engine::nrbf
