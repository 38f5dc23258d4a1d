#pragma once
// A map from stream ids (any int32) to small records, for the codec's own bookkeeping: ids near zero sit in
// two direct tables, others in a hash map. Clearing is O(1) (entries carry the generation they were set
// in), so one table serves many streams without being wiped or reallocated.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine::nrbf::detail {

template <typename T>
class IdTable {
 public:
  // Forgets every entry; ids of magnitude below `directLimit` get direct slots.
  void Reset(std::size_t directLimit) {
    if (++generation_ == 0) {  // wrapped: old stamps could look current
      for (auto* table : {&positive_, &negative_}) table->assign(table->size(), Slot{});
      generation_ = 1;
    }
    limit_ = directLimit;
    if (positive_.size() < limit_) positive_.resize(limit_);
    if (negative_.size() < limit_) negative_.resize(limit_);
    others_.clear();
  }

  T* Find(std::int32_t id) {
    if (Slot* slot = Direct(id)) return slot->generation == generation_ ? &slot->value : nullptr;
    auto found = others_.find(id);
    return found == others_.end() ? nullptr : &found->second;
  }

  // False when the id is already present.
  bool Insert(std::int32_t id, const T& value) {
    if (Slot* slot = Direct(id)) {
      if (slot->generation == generation_) return false;
      *slot = Slot{generation_, value};
      return true;
    }
    return others_.emplace(id, value).second;
  }

 private:
  struct Slot {
    std::uint32_t generation = 0;
    T value{};
  };

  Slot* Direct(std::int32_t id) {
    const std::int64_t wide = id;
    if (wide >= 0 && static_cast<std::size_t>(wide) < limit_)
      return &positive_[static_cast<std::size_t>(wide)];
    if (wide < 0 && static_cast<std::size_t>(-wide) < limit_)
      return &negative_[static_cast<std::size_t>(-wide)];
    return nullptr;
  }

  std::uint32_t generation_ = 0;
  std::size_t limit_ = 0;
  std::vector<Slot> positive_;
  std::vector<Slot> negative_;
  std::unordered_map<std::int32_t, T> others_;
};

}  // namespace engine::nrbf::detail
