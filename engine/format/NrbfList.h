#pragma once
// The core library's generic list as it appears in a stream: a core-library class named
// "System.Collections.Generic.List`1[[<element>, <library>]]" with `_items` (an array as long as the list's
// capacity), `_size` (the element count) and `_version` (its change counter). Save records use it for lists
// of the program's own classes and for lists of texts.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/format/NrbfGraph.h"

namespace engine::nrbf {

class GenericList {
 public:
  static std::string TypeName(std::string_view elementClass, std::string_view library);
  // The declared type of a member holding such a list; its name is kept by `graph`.
  static TypeInfo MemberType(Graph& graph, std::string_view elementClass, std::string_view library);

  // A list whose `_items` are `slots` (capacity = slots.size()), of which the first `size` are in use.
  static ClassObject& Build(Graph& graph, std::string_view elementClass, std::string_view library,
                            std::span<const Value> slots, std::size_t size, std::int32_t version);
  // Capacity = count, version = count (as after adding each item once).
  static ClassObject& Build(Graph& graph, std::string_view elementClass, std::string_view library,
                            std::span<const Value> items);

  // Checks the list's class, members and element type (libraries by simple name) and returns its first
  // `_size` slots. Throws FormatError on any mismatch or when `_size` is outside 0..capacity.
  static std::span<const Value> Items(const ClassObject& list, std::string_view elementClass,
                                      std::string_view library);

  // The core library as the managed runtime names it in the element type of a list of texts.
  static constexpr std::string_view kCoreLibrary =
      "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
  static constexpr std::string_view kStringClass = "System.String";
  // The type name of a list of texts, and the declared type of a member holding one.
  static std::string StringListTypeName();
  static TypeInfo StringListMemberType(Graph& graph);
  // A list of texts: its `_items` is a string array (capacity = count, version = count).
  static ClassObject& BuildStrings(Graph& graph, std::span<const std::string> texts);
  // Checks a list of texts as Items does and returns its first `_size` slots (strings or null).
  static std::span<const Value> StringItems(const ClassObject& list);
};

}  // namespace engine::nrbf
