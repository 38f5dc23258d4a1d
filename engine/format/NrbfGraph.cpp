/*
 * Builds strings, classes and arrays in one arena and numbers them with the graph's serial and a
 * running index. Names and texts are copied into that arena first, so a caller may pass views of
 * temporaries. A class starts either bare, with members added later, or from a kept layout that
 * supplies its members at once. Moving a graph hands over only the arena pointer, so its objects
 * stay where they are.
 */
#include "engine/format/NrbfGraph.h"

#include <atomic>
#include <limits>
#include <utility>

#include "engine/format/NrbfError.h"

namespace engine::nrbf {

namespace {

// Only uniqueness across threads matters here, so relaxed ordering is enough. Counting starts at
// 1, while the text objects made by Decimal carry 0.
std::uint32_t NewSerial() {
  static std::atomic<std::uint32_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

Graph::Graph(std::size_t expectedBytes) : arena_(Arena::Create(expectedBytes)), serial_(NewSerial()) {}

Graph::~Graph() {
  Arena::Destroy(arena_);
}

// The source is left with a null arena, which Destroy accepts. The serial travels along because
// the objects already carry it.
Graph::Graph(Graph&& other) noexcept
    : arena_(std::exchange(other.arena_, nullptr)),
      serial_(other.serial_),
      count_(std::exchange(other.count_, 0)),
      root_(std::exchange(other.root_, Value())) {}

Graph& Graph::operator=(Graph&& other) noexcept {
  // Without this test a self-move would destroy the arena and then go on using it.
  if (this != &other) {
    Arena::Destroy(arena_);
    arena_ = std::exchange(other.arena_, nullptr);
    serial_ = other.serial_;
    count_ = std::exchange(other.count_, 0);
    root_ = std::exchange(other.root_, Value());
  }
  return *this;
}

std::uint32_t Graph::NextIndex() {
  // Indices run 0, 1, 2 and so on; stopping at the maximum keeps the count from wrapping and
  // handing out index 0 twice.
  if (count_ == std::numeric_limits<std::uint32_t>::max())
    throw FormatError("too many objects for one graph");
  return count_++;
}

StringObject& Graph::NewString(std::string_view text) {
  return *arena_->New<StringObject>(serial_, NextIndex(), arena_->Keep(text));
}

Value Graph::Decimal(std::string_view text) {
  // The text sits in a string object that is not one of the graph's objects: no index, never linked.
  Value v(PrimitiveType::Decimal, 0);
  v.object_ = arena_->New<StringObject>(0u, 0u, arena_->Keep(text));
  return v;
}

ClassObject& Graph::MakeClass(std::string_view name, std::string_view library, bool valueType) {
  return *arena_->New<ClassObject>(*arena_, serial_, NextIndex(), arena_->Keep(name), arena_->Keep(library),
                                   valueType);
}

ClassObject& Graph::NewClass(std::string_view name, std::string_view library) {
  return MakeClass(name, library, false);
}

ClassObject& Graph::NewValueClass(std::string_view name, std::string_view library) {
  return MakeClass(name, library, true);
}

ArrayObject& Graph::NewArray(const TypeInfo& element) {
  return *arena_->New<ArrayObject>(*arena_, serial_, NextIndex(), Keep(element));
}

TypeInfo Graph::Keep(const TypeInfo& type) {
  TypeInfo kept = type;
  kept.typeName = arena_->Keep(type.typeName);
  kept.library = arena_->Keep(type.library);
  return kept;
}

const ClassLayout& Graph::Layout(std::string_view name, std::string_view library,
                                 std::span<const MemberSpec> members) {
  MemberSpec* layoutMembers = arena_->AllocateArray<MemberSpec>(members.size());
  for (std::size_t i = 0; i < members.size(); ++i)
    layoutMembers[i] = MemberSpec{Keep(members[i].name), Keep(members[i].type)};
  return *arena_->New<ClassLayout>(ClassLayout{Keep(name), Keep(library), {layoutMembers, members.size()}});
}

ClassObject& Graph::MakeClass(const ClassLayout& layout, bool valueType) {
  ClassObject& object =
      *arena_->New<ClassObject>(*arena_, serial_, NextIndex(), layout.name, layout.library, valueType);
  // The object points at the layout and shares its name views instead of copying them, so the
  // layout must live at least as long as the object.
  object.layout_ = &layout;
  const std::size_t count = layout.members.size();
  // The new slots are raw arena memory, so the loop has to set name, type and value of each one.
  Member* members = object.members.extend(count);
  for (std::size_t i = 0; i < count; ++i) {
    members[i].name = layout.members[i].name;
    members[i].type = layout.members[i].type;
    members[i].value = Value();
  }
  return object;
}

ClassObject& Graph::NewClass(const ClassLayout& layout) {
  return MakeClass(layout, false);
}

ClassObject& Graph::NewValueClass(const ClassLayout& layout) {
  return MakeClass(layout, true);
}

}  // namespace engine::nrbf
