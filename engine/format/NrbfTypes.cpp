#include "engine/format/NrbfTypes.h"

namespace engine::nrbf {

bool IsValuePrimitive(std::uint8_t code) {
  return code >= 1 && code <= 16 && code != 4;
}

std::size_t PrimitiveSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    case PrimitiveType::Char:
    case PrimitiveType::Decimal:
    case PrimitiveType::None:
      return 0;
  }
  return 0;
}

const char* PrimitiveName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::None:
      return "None";
    case PrimitiveType::Boolean:
      return "Boolean";
    case PrimitiveType::Byte:
      return "Byte";
    case PrimitiveType::Char:
      return "Char";
    case PrimitiveType::Decimal:
      return "Decimal";
    case PrimitiveType::Double:
      return "Double";
    case PrimitiveType::Int16:
      return "Int16";
    case PrimitiveType::Int32:
      return "Int32";
    case PrimitiveType::Int64:
      return "Int64";
    case PrimitiveType::SByte:
      return "SByte";
    case PrimitiveType::Single:
      return "Single";
    case PrimitiveType::TimeSpan:
      return "TimeSpan";
    case PrimitiveType::DateTime:
      return "DateTime";
    case PrimitiveType::UInt16:
      return "UInt16";
    case PrimitiveType::UInt32:
      return "UInt32";
    case PrimitiveType::UInt64:
      return "UInt64";
  }
  return "?";
}

const char* BinaryTypeName(BinaryType type) {
  switch (type) {
    case BinaryType::Primitive:
      return "Primitive";
    case BinaryType::String:
      return "String";
    case BinaryType::Object:
      return "Object";
    case BinaryType::SystemClass:
      return "SystemClass";
    case BinaryType::Class:
      return "Class";
    case BinaryType::ObjectArray:
      return "ObjectArray";
    case BinaryType::StringArray:
      return "StringArray";
    case BinaryType::PrimitiveArray:
      return "PrimitiveArray";
  }
  return "?";
}

const char* RecordTypeName(std::uint8_t code) {
  static const char* const kNames[] = {"SerializedStreamHeader",
                                       "ClassWithId",
                                       "SystemClassWithMembers",
                                       "ClassWithMembers",
                                       "SystemClassWithMembersAndTypes",
                                       "ClassWithMembersAndTypes",
                                       "BinaryObjectString",
                                       "BinaryArray",
                                       "MemberPrimitiveTyped",
                                       "MemberReference",
                                       "ObjectNull",
                                       "MessageEnd",
                                       "BinaryLibrary",
                                       "ObjectNullMultiple256",
                                       "ObjectNullMultiple",
                                       "ArraySinglePrimitive",
                                       "ArraySingleObject",
                                       "ArraySingleString"};
  if (code < sizeof(kNames) / sizeof(kNames[0])) return kNames[code];
  return "unknown";
}

std::string TypeInfo::Describe() const {
  switch (binary) {
    case BinaryType::Primitive:
      return PrimitiveName(primitive);
    case BinaryType::PrimitiveArray:
      return std::string(PrimitiveName(primitive)) + "[]";
    case BinaryType::SystemClass:
      return "SystemClass " + typeName;
    case BinaryType::Class:
      return "Class " + typeName + " (" + library + ")";
    default:
      return BinaryTypeName(binary);
  }
}

}  // namespace engine::nrbf
