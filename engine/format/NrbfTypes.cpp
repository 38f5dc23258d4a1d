/*
 * Turns the stream's type codes into sizes and names for messages, and decides when two type
 * descriptions mean the same type. The comparison works in layers: TypeInfo::Matches compares the
 * codes, then SameTypeName and SameLibrary compare the names. Both reduce libraries to their
 * simple names, the first inside generic arguments through WithSimpleLibraries, the second on the
 * whole string through LibrarySimpleName. Nothing here keeps state, and LibrarySimpleName returns
 * a view into its argument.
 */
#include "engine/format/NrbfTypes.h"

#include <vector>

namespace engine::nrbf {

// Takes the raw byte, so a code can be tested before it is cast to PrimitiveType; 4 lies inside
// the range but has no enumerator.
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
    // None also gives 0, so a zero result alone does not prove that the type is a variable-sized
    // primitive.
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
  // Reached only by a value outside the enumerators, which a cast from a raw byte can produce.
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
  // Indexed directly by the code, so the order must follow RecordType with no gaps: code 9 gives
  // "MemberReference", and 18 is past the end and gives "unknown".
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

std::string_view LibrarySimpleName(std::string_view library) {
  // Without a comma find returns npos and substr keeps the whole text, so a simple name passes
  // through with only its outer spaces trimmed.
  library = library.substr(0, library.find(','));
  while (!library.empty() && library.front() == ' ') library.remove_prefix(1);
  while (!library.empty() && library.back() == ' ') library.remove_suffix(1);
  return library;
}

bool SameLibrary(std::string_view a, std::string_view b) {
  return a == b || LibrarySimpleName(a) == LibrarySimpleName(b);
}

namespace {

// `name` with every assembly-qualified generic argument ("[Item, Game, Version=..., ...]") cut after its
// library's simple name ("[Item, Game]").
std::string WithSimpleLibraries(std::string_view name) {
  // One entry for each bracket still open. Commas are counted per bracket, so those of a nested
  // argument do not add to the count of the one around it.
  struct Bracket {
    bool qualified;  // opened an assembly-qualified argument: "[Type, Library, ...]"
    int commas;
  };
  std::string out;
  out.reserve(name.size());
  std::vector<Bracket> open;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '[') {
      // In "List`1[[Item, Game, Version=1]]" the first bracket opens the argument list and is not
      // qualified; the second follows "[" inside it and is. The bracket of an array suffix such as
      // "Item[]" follows a letter, so it is not qualified either, and commas within it are copied.
      const bool qualified = !open.empty() && i > 0 && (name[i - 1] == '[' || name[i - 1] == ',');
      open.push_back({qualified, 0});
    } else if (c == ']') {
      if (!open.empty()) open.pop_back();
    } else if (c == ',' && !open.empty() && open.back().qualified && ++open.back().commas == 2) {
      // Skip the library's attributes, up to the bracket that closes this argument.
      int depth = 0;
      // Starts at the second comma, the one after the library name, and stops one character before
      // the closing bracket. The outer loop then meets that bracket itself, copies it and pops the
      // entry, so the example above becomes "List`1[[Item, Game]]". If no closing bracket follows,
      // the rest of the name is dropped.
      while (i + 1 < name.size() && !(depth == 0 && name[i + 1] == ']')) {
        if (name[i + 1] == '[') ++depth;
        if (name[i + 1] == ']') --depth;
        ++i;
      }
      while (!out.empty() && out.back() == ' ') out.pop_back();
      continue;
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace

bool SameTypeName(std::string_view a, std::string_view b) {
  if (a == b) return true;
  // Without a bracket in both names there is no common generic form to reduce to, so the plain
  // inequality stands and no strings are built.
  if (a.find('[') == std::string_view::npos || b.find('[') == std::string_view::npos) return false;
  return WithSimpleLibraries(a) == WithSimpleLibraries(b);
}

bool TypeInfo::Matches(const TypeInfo& expected) const {
  if (binary != expected.binary || primitive != expected.primitive) return false;
  return SameTypeName(typeName, expected.typeName) && SameLibrary(library, expected.library);
}

std::string TypeInfo::Describe() const {
  switch (binary) {
    case BinaryType::Primitive:
      return PrimitiveName(primitive);
    case BinaryType::PrimitiveArray:
      return std::string(PrimitiveName(primitive)) + "[]";
    case BinaryType::SystemClass:
      return "SystemClass " + std::string(typeName);
    case BinaryType::Class:
      return "Class " + std::string(typeName) + " (" + std::string(library) + ")";
    // The remaining kinds carry no names or primitive code worth showing, so the kind's own name
    // is enough.
    default:
      return BinaryTypeName(binary);
  }
}

}  // namespace engine::nrbf
