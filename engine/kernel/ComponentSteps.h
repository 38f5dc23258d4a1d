#pragma once
// Whom the frame calls in its per-component phases. A component enabled for the first time waits for the
// next start point for its start; once started it joins a list for each per-frame step its type overrides
// (its step mask), kept in creation order, so a component that overrides none costs nothing per frame.
#include <cstdint>
#include <vector>

#include "engine/object/Component.h"

namespace engine {

class ComponentSteps {
 public:
  void QueueStart(Component& c);
  // The start point of the frame: pending starts in the order they were queued (starts queued meanwhile
  // run in the same pass); then the started components join their step lists.
  void RunPendingStarts();

  void RunFixedUpdates() { Run<&Component::OnFixedUpdate>(fixed_, Step::FixedUpdate); }
  void RunUpdates() { Run<&Component::OnUpdate>(update_, Step::Update); }
  void RunLateUpdates() { Run<&Component::OnLateUpdate>(late_, Step::LateUpdate); }
  void ApplicationPaused(bool paused);

  // Takes a dying component off every list.
  void Forget(Component& c);

 private:
  struct Entry {
    uint64_t serial;
    Component* component;  // null once forgotten
  };
  template <void (Component::*step)()>
  static void Run(const std::vector<Entry>& list, Step which) {
    // By index and re-read: a step may forget others (immediate destruction); lists only grow at the
    // start point.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = list[i].component;
      if (!c || !c->steppable()) continue;
      CallStep(*c, which, [c] { (c->*step)(); });
    }
  }
  void JoinLists();
  std::vector<Entry>* ListFor(uint8_t bit);

  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Component*> joining_;
  std::vector<Entry> fixed_, update_, late_, pause_;
  size_t forgotten_ = 0;
};

}  // namespace engine
