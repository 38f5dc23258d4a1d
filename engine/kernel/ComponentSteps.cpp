/*
 * Runs first starts and keeps the per-step lists sorted by serial. A component goes from
 * pendingStarts_ to joining_ as it starts, and from there to its lists once the whole pass is
 * over. Forgetting only blanks its entries, and JoinLists later sweeps the blanks out.
 */
#include "engine/kernel/ComponentSteps.h"

#include <algorithm>

namespace engine {

void ComponentSteps::QueueStart(Component& c) {
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  pendingStarts_.emplace_back(&c);
}

void ComponentSteps::RunPendingStarts() {
  // By index and with a fresh size each round, since OnStart may queue more starts and reallocate
  // the vector.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i].get();
    if (!c) continue;
    // Cleared before the checks, so a component passed over here can be queued again.
    c->startQueued_ = false;
    if (c->started_ || !c->live_ || c->isDestroying()) continue;
    c->started_ = true;
    if (c->stepMask_ != 0 && !c->listedForSteps_) {
      // Listed before OnStart runs, so Forget can still take it out of joining_ if it dies in its
      // own start.
      c->listedForSteps_ = true;
      joining_.push_back(c);
    }
    CallStep(*c, Step::Start, [c] { c->OnStart(); });
  }
  pendingStarts_.clear();
  JoinLists();
}

std::vector<ComponentSteps::Entry>* ComponentSteps::ListFor(uint8_t bit) {
  switch (bit) {
    case kFixedUpdateStep: return &fixed_;
    case kUpdateStep: return &update_;
    case kLateUpdateStep: return &late_;
    case kApplicationPauseStep: return &pause_;
    default: return nullptr;
  }
}

void ComponentSteps::JoinLists() {
  const size_t listed = fixed_.size() + update_.size() + late_.size() + pause_.size();
  // Sweeps only when blanks are many and exceed a quarter of all entries: 65 of 200 qualify (260 >
  // 200), 65 of 300 do not.
  const bool compact = forgotten_ > 64 && forgotten_ * 4 > listed;
  if (joining_.empty() && !compact) return;
  std::sort(joining_.begin(), joining_.end(),
            [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
  auto bySerial = [](const Entry& a, const Entry& b) { return a.serial < b.serial; };
  for (uint8_t bit = 1; bit <= kApplicationPauseStep; bit <<= 1) {
    std::vector<Entry>& list = *ListFor(bit);
    if (compact) std::erase_if(list, [](const Entry& e) { return e.component == nullptr; });
    const size_t before = list.size();
    for (Component* c : joining_)
      if (c->stepMask_ & bit) list.push_back(Entry{c->serial_, c});
    // Usually the newcomers are the newest components; one created early and started late goes in its place.
    if (before > 0 && list.size() > before && list[before].serial < list[before - 1].serial)
      std::inplace_merge(list.begin(), list.begin() + static_cast<long>(before), list.end(), bySerial);
  }
  if (compact) forgotten_ = 0;
  joining_.clear();
}

void ComponentSteps::ApplicationPaused(bool paused) {
  // The count is fixed up front, and each entry is read again because an earlier call may have
  // blanked it.
  const size_t n = pause_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = pause_[i].component;
    if (c && c->live_) CallStep(*c, Step::ApplicationPause, [c, paused] { c->OnApplicationPause(paused); });
  }
}

void ComponentSteps::Forget(Component& c) {
  if (!c.listedForSteps_) return;
  c.listedForSteps_ = false;
  // While still in joining_ it is on no step list, so there is nothing more to clear.
  if (auto it = std::find(joining_.begin(), joining_.end(), &c); it != joining_.end()) {
    joining_.erase(it);
    return;
  }
  for (uint8_t bit = 1; bit <= kApplicationPauseStep; bit <<= 1) {
    if (!(c.stepMask_ & bit)) continue;
    std::vector<Entry>& list = *ListFor(bit);
    // The binary search relies on the serial order that JoinLists maintains.
    auto it = std::lower_bound(list.begin(), list.end(), c.serial_,
                               [](const Entry& e, uint64_t serial) { return e.serial < serial; });
    if (it != list.end() && it->component == &c) {
      // Blanked, not erased: erasing would shift entries under a loop that is walking the list by
      // index.
      it->component = nullptr;
      ++forgotten_;
    }
  }
}

}  // namespace engine
