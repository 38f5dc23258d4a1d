#include "engine/format/NrbfList.h"

#include "engine/format/NrbfError.h"

namespace engine::nrbf {

std::string GenericList::TypeName(std::string_view elementClass, std::string_view library) {
  return "System.Collections.Generic.List`1[[" + std::string(elementClass) + ", " + std::string(library) +
         "]]";
}

TypeInfo GenericList::MemberType(std::string_view elementClass, std::string_view library) {
  return TypeInfo::SystemClass(TypeName(elementClass, library));
}

ClassObject& GenericList::Build(Graph& graph, const std::string& elementClass, const std::string& library,
                                std::vector<Value> slots, std::size_t size, std::int32_t version) {
  if (size > slots.size()) throw FormatError("a list cannot hold more items than its capacity");
  ArrayObject& items = graph.NewArray(TypeInfo::Class(elementClass, library));
  items.items = std::move(slots);
  ClassObject& list = graph.NewClass(TypeName(elementClass, library), "");
  list.Add("_items", TypeInfo::Class(elementClass + "[]", library), Value(items));
  list.Add("_size", Value::Int32(static_cast<std::int32_t>(size)));
  list.Add("_version", Value::Int32(version));
  return list;
}

ClassObject& GenericList::Build(Graph& graph, const std::string& elementClass, const std::string& library,
                                std::vector<Value> items) {
  const std::size_t count = items.size();
  return Build(graph, elementClass, library, std::move(items), count, static_cast<std::int32_t>(count));
}

std::span<const Value> GenericList::Items(const ClassObject& list, std::string_view elementClass,
                                          std::string_view library) {
  const std::string element(elementClass);
  const std::string lib(library);
  list.Expect(TypeName(elementClass, library), {{"_items", TypeInfo::Class(element + "[]", lib)},
                                                {"_size", TypeInfo::Primitive(PrimitiveType::Int32)},
                                                {"_version", TypeInfo::Primitive(PrimitiveType::Int32)}});
  if (!list.IsSystem()) throw FormatError("list class '" + list.name + "' is not a core-library class");
  const std::int32_t size = list.GetInt32("_size");
  const ArrayObject* items = list.GetArrayOrNull("_items");
  const std::size_t capacity = items == nullptr ? 0 : items->Size();
  if (size < 0 || static_cast<std::size_t>(size) > capacity) {
    throw FormatError("list size " + std::to_string(size) + " is outside its capacity " +
                      std::to_string(capacity));
  }
  if (items == nullptr) return {};
  if (!(items->element == TypeInfo::Class(element, lib))) {
    throw FormatError("list items are " + items->element.Describe() + ", expected " + element);
  }
  return std::span<const Value>(items->items.data(), static_cast<std::size_t>(size));
}

}  // namespace engine::nrbf
