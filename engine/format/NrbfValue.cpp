/*
 * Implements a tagged value that is null, a primitive or a pointer to a graph object. The
 * factories pack a primitive into 64 raw bits beside its type code, and the accessors check the
 * tag before they unpack it, throwing a FormatError that names what was found. Decimal is the
 * exception: it is tagged as a primitive, but its text sits in a StringObject reached through the
 * object pointer. Objects are shared and not copied, so equality between them is identity.
 */
#include "engine/format/NrbfValue.h"

#include <bit>

#include "engine/format/NrbfError.h"
#include "engine/format/NrbfObject.h"

namespace engine::nrbf {

// Stores only the address, so the object must outlive this value and its copies.
Value::Value(Object& object) : kind_(Kind::Object) {
  object_ = &object;
}

Value Value::Boolean(bool value) {
  return {PrimitiveType::Boolean, value ? 1u : 0u};
}
Value Value::Byte(std::uint8_t value) {
  return {PrimitiveType::Byte, value};
}
Value Value::SByte(std::int8_t value) {
  // The cast to the unsigned type of the same width stops sign extension: -1 is stored as 0xFF,
  // with the upper bits zero. Int16 and Int32 do the same.
  return {PrimitiveType::SByte, static_cast<std::uint8_t>(value)};
}
Value Value::Char(char32_t codePoint) {
  return {PrimitiveType::Char, codePoint};
}
Value Value::Int16(std::int16_t value) {
  return {PrimitiveType::Int16, static_cast<std::uint16_t>(value)};
}
Value Value::Int32(std::int32_t value) {
  return {PrimitiveType::Int32, static_cast<std::uint32_t>(value)};
}
Value Value::Int64(std::int64_t value) {
  return {PrimitiveType::Int64, static_cast<std::uint64_t>(value)};
}
Value Value::UInt16(std::uint16_t value) {
  return {PrimitiveType::UInt16, value};
}
Value Value::UInt32(std::uint32_t value) {
  return {PrimitiveType::UInt32, value};
}
Value Value::UInt64(std::uint64_t value) {
  return {PrimitiveType::UInt64, value};
}
Value Value::Single(float value) {
  // Keeps the exact bit pattern, so negative zero and NaN payloads survive a round trip through
  // AsSingle.
  return {PrimitiveType::Single, std::bit_cast<std::uint32_t>(value)};
}
Value Value::Double(double value) {
  return {PrimitiveType::Double, std::bit_cast<std::uint64_t>(value)};
}
Value Value::DateTime(std::int64_t raw) {
  return {PrimitiveType::DateTime, static_cast<std::uint64_t>(raw)};
}
Value Value::TimeSpan(std::int64_t ticks) {
  return {PrimitiveType::TimeSpan, static_cast<std::uint64_t>(ticks)};
}

Value Value::FromBits(PrimitiveType type, std::uint64_t bits) {
  // A Decimal needs its text object and None has no value, so neither can be made from bits. For
  // the narrower types the bits should be zero above the type's width, as the factories leave
  // them, because operator== compares them all.
  if (type == PrimitiveType::Decimal || type == PrimitiveType::None) {
    throw FormatError(std::string("a ") + PrimitiveName(type) + " value cannot be built from bits");
  }
  return {type, bits};
}

bool Value::IsString() const {
  // The kind is tested first, because object_ may be followed only when it is set. A Decimal holds
  // a StringObject too, but its kind is Primitive, so it does not count as a string.
  return kind_ == Kind::Object && object_->Kind() == ObjectKind::String;
}
bool Value::IsClass() const {
  return kind_ == Kind::Object && object_->Kind() == ObjectKind::Class;
}
bool Value::IsArray() const {
  return kind_ == Kind::Object && object_->Kind() == ObjectKind::Array;
}

void Value::Require(PrimitiveType type) const {
  // The type must match exactly, with no widening: AsInt32 on an Int16 value throws "expected
  // Int32, found Int16".
  if (kind_ != Kind::Primitive || primitive_ != type) {
    throw FormatError(std::string("expected ") + PrimitiveName(type) + ", found " + Describe());
  }
}

bool Value::AsBoolean() const {
  Require(PrimitiveType::Boolean);
  return bits_ != 0;
}
std::uint8_t Value::AsByte() const {
  Require(PrimitiveType::Byte);
  return static_cast<std::uint8_t>(bits_);
}
std::int8_t Value::AsSByte() const {
  Require(PrimitiveType::SByte);
  return static_cast<std::int8_t>(bits_);
}
char32_t Value::AsChar() const {
  Require(PrimitiveType::Char);
  return static_cast<char32_t>(bits_);
}
std::int16_t Value::AsInt16() const {
  Require(PrimitiveType::Int16);
  return static_cast<std::int16_t>(bits_);
}
std::int32_t Value::AsInt32() const {
  Require(PrimitiveType::Int32);
  // Narrows to the 32 stored bits and then reads them as signed, so 0xFFFFFFFF comes back as -1.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits_));
}
std::int64_t Value::AsInt64() const {
  Require(PrimitiveType::Int64);
  return static_cast<std::int64_t>(bits_);
}
std::uint16_t Value::AsUInt16() const {
  Require(PrimitiveType::UInt16);
  return static_cast<std::uint16_t>(bits_);
}
std::uint32_t Value::AsUInt32() const {
  Require(PrimitiveType::UInt32);
  return static_cast<std::uint32_t>(bits_);
}
std::uint64_t Value::AsUInt64() const {
  Require(PrimitiveType::UInt64);
  return bits_;
}
float Value::AsSingle() const {
  Require(PrimitiveType::Single);
  return std::bit_cast<float>(static_cast<std::uint32_t>(bits_));
}
double Value::AsDouble() const {
  Require(PrimitiveType::Double);
  return std::bit_cast<double>(bits_);
}
std::string_view Value::AsDecimal() const {
  Require(PrimitiveType::Decimal);
  // The cast is unchecked and relies on every Decimal value pointing to a StringObject. The result
  // is a view, valid only as long as that text.
  return static_cast<const StringObject*>(object_)->text;
}
std::int64_t Value::AsDateTime() const {
  Require(PrimitiveType::DateTime);
  return static_cast<std::int64_t>(bits_);
}
std::int64_t Value::AsTimeSpan() const {
  Require(PrimitiveType::TimeSpan);
  return static_cast<std::int64_t>(bits_);
}

std::string_view Value::AsString() const {
  if (!IsString()) throw FormatError("expected a string, found " + Describe());
  return static_cast<const StringObject*>(object_)->text;
}
const ClassObject& Value::AsClass() const {
  if (!IsClass()) throw FormatError("expected a class object, found " + Describe());
  return *static_cast<const ClassObject*>(object_);
}
ClassObject& Value::AsClass() {
  if (!IsClass()) throw FormatError("expected a class object, found " + Describe());
  // Changes made through this reference are seen by every Value that points to the same object.
  return *static_cast<ClassObject*>(object_);
}
const ArrayObject& Value::AsArray() const {
  if (!IsArray()) throw FormatError("expected an array, found " + Describe());
  return *static_cast<const ArrayObject*>(object_);
}
ArrayObject& Value::AsArray() {
  if (!IsArray()) throw FormatError("expected an array, found " + Describe());
  return *static_cast<ArrayObject*>(object_);
}
std::optional<std::string_view> Value::AsStringOrNull() const {
  // Only null becomes nullopt. An empty string comes back as a present, empty view, and a value of
  // another kind still throws in AsString.
  if (IsNull()) return std::nullopt;
  return AsString();
}
const ClassObject* Value::AsClassOrNull() const {
  return IsNull() ? nullptr : &AsClass();
}
const ArrayObject* Value::AsArrayOrNull() const {
  return IsNull() ? nullptr : &AsArray();
}

// Names the type and not the content. It reads the fields directly instead of calling the
// accessors, since those call it to build their own error messages.
std::string Value::Describe() const {
  switch (kind_) {
    case Kind::Null:
      return "null";
    case Kind::Primitive:
      return PrimitiveName(primitive_);
    case Kind::Object:
      break;
  }
  switch (object_->Kind()) {
    case ObjectKind::String:
      return "string";
    case ObjectKind::Class:
      return "class " + std::string(static_cast<const ClassObject*>(object_)->name);
    case ObjectKind::Array:
      return "array of " + static_cast<const ArrayObject*>(object_)->element.Describe();
  }
  return "?";
}

bool operator==(const Value& a, const Value& b) {
  if (a.kind_ != b.kind_) return false;
  switch (a.kind_) {
    case Value::Kind::Null:
      return true;
    case Value::Kind::Primitive:
      if (a.primitive_ != b.primitive_) return false;
      // Decimals compare by text, so "1.0" and "1.00" are different values here.
      if (a.primitive_ == PrimitiveType::Decimal) return a.AsDecimal() == b.AsDecimal();
      // Floating-point values compare by bits: 0.0 differs from -0.0, and a NaN equals another
      // with the same bits.
      return a.bits_ == b.bits_;
    case Value::Kind::Object:
      // Two string objects with the same text are therefore unequal. The graph is not followed, so
      // cycles cannot trap the comparison.
      return a.object_ == b.object_;
  }
  return false;
}

}  // namespace engine::nrbf
