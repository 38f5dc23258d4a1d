#pragma once
// Serialises an object graph into the binary object stream, laid out as the standard serializer lays it out:
// header, then the root's record, then every referenced object in the order first referred to (ids rising
// from 1), strings in place at first use and referenced afterwards, value-type objects in place, class
// metadata reused through ClassWithId, runs of nulls collapsed, and a closing MessageEnd.
#include <cstdint>
#include <vector>

#include "engine/format/NrbfGraph.h"
#include "engine/format/NrbfValue.h"

namespace engine::nrbf {

class Writer {
 public:
  // Throws FormatError when the graph cannot be written faithfully (a value that contradicts its declared
  // type, invalid UTF-8, nesting deeper than kMaxDepth, a root that is not an object, objects of several
  // graphs).
  static std::vector<std::uint8_t> Write(const Value& root);
  static std::vector<std::uint8_t> Write(const Graph& graph) { return Write(graph.Root()); }
  // The same into `out` (replacing what it held), so that a caller writing many streams reuses one buffer.
  static void Write(const Value& root, std::vector<std::uint8_t>& out);
};

}  // namespace engine::nrbf
