/*
 * Translates between spans of values and the class object that represents a generic list: a
 * backing array in _items, a used count in _size, and _version. The build functions create the
 * array first, then the class that refers to it. The reading functions check class name and member
 * types, let UsedSlots validate the count, and return a view of the used slots without copying.
 * That view points into the graph's memory, so it must not outlive the graph.
 */
#include "engine/format/NrbfList.h"

#include "engine/format/NrbfError.h"

namespace engine::nrbf {

// For class "Game.Item" in library "Game" the result ends in [[Game.Item, Game]]; building and
// reading share this function, so the names agree.
std::string GenericList::TypeName(std::string_view elementClass, std::string_view library) {
  std::string name = "System.Collections.Generic.List`1[[";
  name.append(elementClass).append(", ").append(library).append("]]");
  return name;
}

TypeInfo GenericList::MemberType(Graph& graph, std::string_view elementClass, std::string_view library) {
  // TypeName returns a temporary string and TypeInfo holds only views, so the text has to be kept
  // by the graph.
  return TypeInfo::SystemClass(graph.Keep(TypeName(elementClass, library)));
}

ClassObject& GenericList::Build(Graph& graph, std::string_view elementClass, std::string_view library,
                                std::span<const Value> slots, std::size_t size, std::int32_t version) {
  // The slots are the whole capacity and size is the used part: four slots with size 3 store an
  // array of four and a _size of 3. A larger size would produce a list that UsedSlots refuses.
  if (size > slots.size()) throw FormatError("a list cannot hold more items than its capacity");
  ArrayObject& items = graph.NewArray(TypeInfo::Class(elementClass, library));
  items.items.reserve(slots.size());
  for (const Value& v : slots) items.items.push_back(v);
  const std::string arrayName = std::string(elementClass) + "[]";
  ClassObject& list = graph.NewClass(TypeName(elementClass, library), "");
  list.Add("_items", TypeInfo::Class(arrayName, library), Value(items));
  list.Add("_size", Value::Int32(static_cast<std::int32_t>(size)));
  list.Add("_version", Value::Int32(version));
  return list;
}

ClassObject& GenericList::Build(Graph& graph, std::string_view elementClass, std::string_view library,
                                std::span<const Value> items) {
  // The list gets no spare capacity, and its version equals its count: three items give _size 3
  // and _version 3.
  return Build(graph, elementClass, library, items, items.size(), static_cast<std::int32_t>(items.size()));
}

namespace {

// The first `_size` slots of a list already checked against its class and members.
std::span<const Value> UsedSlots(const ClassObject& list) {
  if (!list.IsSystem())
    throw FormatError("list class '" + std::string(list.name) + "' is not a core-library class");
  const std::int32_t size = list.GetInt32("_size");
  const ArrayObject* items = list.GetArrayOrNull("_items");
  // A missing array counts as capacity 0, so it is accepted only together with _size 0. Over four
  // slots, sizes 0 to 4 pass, while 5 or -1 throws.
  const std::size_t capacity = items == nullptr ? 0 : items->Size();
  if (size < 0 || static_cast<std::size_t>(size) > capacity) {
    throw FormatError("list size " + std::to_string(size) + " is outside its capacity " +
                      std::to_string(capacity));
  }
  if (items == nullptr) return {};
  return std::span<const Value>(items->items.data(), static_cast<std::size_t>(size));
}

}  // namespace

std::span<const Value> GenericList::Items(const ClassObject& list, std::string_view elementClass,
                                          std::string_view library) {
  const std::string arrayName = std::string(elementClass) + "[]";
  list.Expect(TypeName(elementClass, library), {{"_items", TypeInfo::Class(arrayName, library)},
                                                {"_size", TypeInfo::Primitive(PrimitiveType::Int32)},
                                                {"_version", TypeInfo::Primitive(PrimitiveType::Int32)}});
  const std::span<const Value> slots = UsedSlots(list);
  // Expect covers the type declared for the _items member, but the array object carries an element
  // type of its own, which is compared here. A null array has none to compare.
  const ArrayObject* items = list.GetArrayOrNull("_items");
  if (items != nullptr && !items->element.Matches(TypeInfo::Class(elementClass, library))) {
    throw FormatError("list items are " + items->element.Describe() + ", expected " +
                      std::string(elementClass));
  }
  return slots;
}

std::string GenericList::StringListTypeName() {
  return TypeName(kStringClass, kCoreLibrary);
}

TypeInfo GenericList::StringListMemberType(Graph& graph) {
  return TypeInfo::SystemClass(graph.Keep(StringListTypeName()));
}

ClassObject& GenericList::BuildStrings(Graph& graph, std::span<const std::string> texts) {
  ArrayObject& items = graph.NewArray(TypeInfo::String());
  items.items.reserve(texts.size());
  // Every text gets its own string object, even when two texts are equal.
  for (const std::string& text : texts) items.items.push_back(graph.String(text));
  ClassObject& list = graph.NewClass(StringListTypeName(), "");
  list.Add("_items", TypeInfo::StringArray(), Value(items));
  list.Add("_size", Value::Int32(static_cast<std::int32_t>(texts.size())));
  list.Add("_version", Value::Int32(static_cast<std::int32_t>(texts.size())));
  return list;
}

std::span<const Value> GenericList::StringItems(const ClassObject& list) {
  list.Expect(StringListTypeName(), {{"_items", TypeInfo::StringArray()},
                                     {"_size", TypeInfo::Primitive(PrimitiveType::Int32)},
                                     {"_version", TypeInfo::Primitive(PrimitiveType::Int32)}});
  // Only the used slots are examined, by value rather than by the array's element type. Null slots
  // pass, so callers must be ready for null among the returned values.
  const std::span<const Value> slots = UsedSlots(list);
  for (const Value& slot : slots)
    if (!slot.IsNull() && !slot.IsString()) throw FormatError("a list of texts holds " + slot.Describe());
  return slots;
}

}  // namespace engine::nrbf
