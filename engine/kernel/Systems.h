#pragma once
// The engine's systems (physics, navigation, tweens, animation, drawing...): pieces that work in the frame
// loop's own phases. Every world makes all of them when it is made, from one ordered list
// (engine/systems/SystemList.cpp); a system runs in the phases the list names for it, and within a phase
// in list order. Nothing is made on first use.
#include <array>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

// The phases of a frame in which systems run, in frame order (see FrameLoop.cpp).
enum class SystemPhase : uint8_t { Input, FixedStep, Tweens, Animation, Draw, FrameEnd, Count };

struct PhaseSet {
  unsigned bits = 0;
  constexpr bool Has(SystemPhase p) const { return (bits >> static_cast<unsigned>(p)) & 1u; }
  friend constexpr bool operator==(PhaseSet, PhaseSet) = default;
};
constexpr PhaseSet operator|(PhaseSet a, PhaseSet b) { return PhaseSet{a.bits | b.bits}; }
constexpr PhaseSet operator|(PhaseSet a, SystemPhase b) { return a | PhaseSet{1u << static_cast<unsigned>(b)}; }
constexpr PhaseSet operator|(SystemPhase a, SystemPhase b) { return PhaseSet{} | a | b; }
constexpr PhaseSet Phases(SystemPhase p) { return PhaseSet{} | p; }

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void OnInput() {}
  virtual void OnPhysicsStep(float /*fixedDeltaTime*/) {}
  virtual void OnTweens() {}
  virtual void OnAnimation() {}
  virtual void OnDraw() {}
  virtual void OnFrameEnd() {}
};

// The phases whose hooks T overrides.
template <class T>
constexpr PhaseSet OverriddenPhases() {
  PhaseSet p;
  if (!std::is_same_v<decltype(&T::OnInput), void (WorldSystem::*)()>) p = p | SystemPhase::Input;
  if (!std::is_same_v<decltype(&T::OnPhysicsStep), void (WorldSystem::*)(float)>) p = p | SystemPhase::FixedStep;
  if (!std::is_same_v<decltype(&T::OnTweens), void (WorldSystem::*)()>) p = p | SystemPhase::Tweens;
  if (!std::is_same_v<decltype(&T::OnAnimation), void (WorldSystem::*)()>) p = p | SystemPhase::Animation;
  if (!std::is_same_v<decltype(&T::OnDraw), void (WorldSystem::*)()>) p = p | SystemPhase::Draw;
  if (!std::is_same_v<decltype(&T::OnFrameEnd), void (WorldSystem::*)()>) p = p | SystemPhase::FrameEnd;
  return p;
}

class Systems {
 public:
  Systems() = default;
  Systems(const Systems&) = delete;
  Systems& operator=(const Systems&) = delete;
  ~Systems();

  // Makes the next system of the list; it runs in `phases`, which must be exactly the hooks it overrides.
  template <class T, PhaseSet phases>
  T& Add() {
    static_assert(OverriddenPhases<T>() == phases, "list a system in exactly the phases whose hooks it overrides");
    const size_t id = TypeId<T>();
    if (id < byType_.size() && byType_[id]) Refuse("is listed twice", typeid(T));
    auto made = std::make_unique<T>();
    T& system = *made;
    Register(std::move(made), id, phases);
    return system;
  }

  // Null when the world has no such system (or no longer has: the world is being torn down).
  template <class T>
  T* Find() const {
    const size_t id = TypeId<T>();
    return id < byType_.size() ? static_cast<T*>(byType_[id]) : nullptr;
  }
  template <class T>
  T& Get() const {
    const size_t id = TypeId<T>();
    if (id >= byType_.size() || !byType_[id]) Refuse("is not in this world's system list", typeid(T));
    return static_cast<T&>(*byType_[id]);
  }

  // Calls the phase's hook of each of its systems, in list order. A hook that throws is logged (once per
  // system and phase) and the frame goes on.
  void Run(SystemPhase phase, float fixedDeltaTime = 0.0f);

  // Drops every system, last made first.
  void Clear();

 private:
  struct Member {
    std::unique_ptr<WorldSystem> system;
    unsigned failedPhases = 0;
  };
  static size_t NextTypeId();
  template <class T>
  static size_t TypeId() {
    static const size_t id = NextTypeId();
    return id;
  }
  [[noreturn]] static void Refuse(const char* why, const std::type_info& type);
  void Register(std::unique_ptr<WorldSystem> system, size_t typeId, PhaseSet phases);

  std::vector<Member> members_;  // in list order
  std::array<std::vector<size_t>, static_cast<size_t>(SystemPhase::Count)> byPhase_;
  std::vector<WorldSystem*> byType_;
};

// The engine's list of systems; defined above the kernel, beside the systems it names.
void InstallSystems(Systems& systems);

}  // namespace engine
