/*
 * Owns a world's systems and calls their phase hooks. Register stores each system in list order,
 * indexes it by type for lookup and adds its position to the list of every phase it runs in; Run
 * then walks one such list. A failing hook does not stop the systems after it, unless it throws
 * ContentError.
 */
#include "engine/kernel/Systems.h"

#include <stdexcept>
#include <string>

#include "engine/kernel/StepGuard.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

const char* PhaseName(SystemPhase phase) {
  switch (phase) {
    case SystemPhase::Input: return "input";
    case SystemPhase::FixedStep: return "physics step";
    case SystemPhase::Tweens: return "tween";
    case SystemPhase::Animation: return "animation";
    case SystemPhase::Draw: return "drawing";
    case SystemPhase::FrameEnd: return "frame end";
    case SystemPhase::Count: break;
  }
  return "?";
}

}  // namespace

Systems::~Systems() { Clear(); }

size_t Systems::NextTypeId() {
  // Shared by the whole process: a type keeps its id in every later world. Ids are handed out on
  // first use, Find and Get included, so byType_ may hold null gaps.
  static size_t next = 0;
  return next++;
}

void Systems::Refuse(const char* why, const std::type_info& type) {
  throw std::logic_error("the system " + detail::TypeName(type) + " " + why);
}

void Systems::Register(std::unique_ptr<WorldSystem> system, size_t typeId, PhaseSet phases) {
  if (typeId >= byType_.size()) byType_.resize(typeId + 1, nullptr);
  byType_[typeId] = system.get();
  // members_.size() is the position the system is about to take, so this must run before the
  // push_back below. Positions stay valid when the vector grows; pointers to its members would
  // not.
  for (size_t p = 0; p < byPhase_.size(); ++p)
    if (phases.Has(static_cast<SystemPhase>(p))) byPhase_[p].push_back(members_.size());
  members_.push_back(Member{std::move(system)});
}

void Systems::Run(SystemPhase phase, float fixedDeltaTime) {
  for (size_t index : byPhase_[static_cast<size_t>(phase)]) {
    // This reference is used again after the hook, so no system may be registered while a phase
    // runs.
    Member& m = members_[index];
    WorldSystem& s = *m.system;
    try {
      switch (phase) {
        case SystemPhase::Input: s.OnInput(); break;
        case SystemPhase::FixedStep: s.OnPhysicsStep(fixedDeltaTime); break;
        case SystemPhase::Tweens: s.OnTweens(); break;
        case SystemPhase::Animation: s.OnAnimation(); break;
        case SystemPhase::Draw: s.OnDraw(); break;
        case SystemPhase::FrameEnd: s.OnFrameEnd(); break;
        case SystemPhase::Count: break;
      }
    } catch (const ContentError&) {
      throw;
    } catch (...) {
      const unsigned bit = 1u << static_cast<unsigned>(phase);
      // Only the log is skipped; the hook is still called in later frames. FixedStep has value 1,
      // so its bit is 2.
      if (m.failedPhases & bit) continue;
      m.failedPhases |= bit;
      Log::Error(std::string("The ") + PhaseName(phase) + " phase of " + detail::TypeName(typeid(s)) +
                 " failed and the rest of it was skipped this frame: " + detail::InFlightError());
    }
  }
}

// Popped one by one because std::vector::clear promises no order of destruction, while a later
// system may rely on an earlier one.
void Systems::Clear() {
  while (!members_.empty()) members_.pop_back();
  for (auto& list : byPhase_) list.clear();
  byType_.clear();
}

}  // namespace engine
