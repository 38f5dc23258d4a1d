#pragma once
// Owns every object of one object graph (in one arena, released with the graph) and names its root. Objects
// keep their addresses for the life of the graph, also across moves of the graph, so Values linking them
// stay valid. A moved-from graph holds nothing and may only be destroyed or assigned to.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "engine/format/NrbfArena.h"
#include "engine/format/NrbfObject.h"

namespace engine::nrbf {

class Graph {
 public:
  // `expectedBytes`: about how much the graph will hold, so that one block of memory usually suffices.
  explicit Graph(std::size_t expectedBytes = 4096);
  ~Graph();
  Graph(Graph&& other) noexcept;
  Graph& operator=(Graph&& other) noexcept;
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;

  StringObject& NewString(std::string_view text);
  // Shorthand: a new string object, as a value.
  Value String(std::string_view text) { return Value(NewString(text)); }
  // A Decimal value of the invariant text `text` ("-12.50"), kept by this graph.
  Value Decimal(std::string_view text);
  ClassObject& NewClass(std::string_view name, std::string_view library);
  ClassObject& NewValueClass(std::string_view name, std::string_view library);
  ArrayObject& NewArray(const TypeInfo& element);

  // A class layout kept by this graph, and objects made from it: their members are named and typed by the
  // layout, and all null until set.
  const ClassLayout& Layout(std::string_view name, std::string_view library,
                            std::span<const MemberSpec> members);
  const ClassLayout& Layout(std::string_view name, std::string_view library,
                            std::initializer_list<MemberSpec> members) {
    return Layout(name, library, std::span<const MemberSpec>(members.begin(), members.size()));
  }
  ClassObject& NewClass(const ClassLayout& layout);
  ClassObject& NewValueClass(const ClassLayout& layout);

  // Copies into the graph: a text, or a type's names.
  std::string_view Keep(std::string_view text) { return arena_->Keep(text); }
  TypeInfo Keep(const TypeInfo& type);

  void SetRoot(Value root) { root_ = root; }
  const Value& Root() const { return root_; }
  std::size_t ObjectCount() const { return count_; }
  std::uint32_t Serial() const { return serial_; }
  // Memory the graph has taken from its arena so far.
  std::size_t BytesUsed() const { return arena_->Used(); }
  Arena& Memory() { return *arena_; }

 private:
  ClassObject& MakeClass(std::string_view name, std::string_view library, bool valueType);
  ClassObject& MakeClass(const ClassLayout& layout, bool valueType);
  std::uint32_t NextIndex();

  Arena* arena_;
  std::uint32_t serial_;
  std::uint32_t count_ = 0;
  Value root_;
};

}  // namespace engine::nrbf
