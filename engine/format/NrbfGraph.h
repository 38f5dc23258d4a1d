#pragma once
// Owns every object of one object graph and names its root. Objects keep their addresses for the life of the
// graph (also across moves of the graph), so Values linking them stay valid.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/format/NrbfObject.h"

namespace engine::nrbf {

class Graph {
 public:
  Graph() = default;
  Graph(Graph&&) noexcept = default;
  Graph& operator=(Graph&&) noexcept = default;
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;

  StringObject& NewString(std::string text);
  // Shorthand: a new string object, as a value.
  Value String(std::string text) { return Value(NewString(std::move(text))); }
  ClassObject& NewClass(std::string name, std::string library);
  ClassObject& NewValueClass(std::string name, std::string library);
  ArrayObject& NewArray(TypeInfo element);

  void SetRoot(Value root) { root_ = std::move(root); }
  const Value& Root() const { return root_; }
  std::size_t ObjectCount() const { return objects_.size(); }

 private:
  std::vector<std::unique_ptr<Object>> objects_;
  Value root_;
};

}  // namespace engine::nrbf
