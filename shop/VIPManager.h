#pragma once
// The player's VIP flag for the whole application, stored under "IsVIP" (1 VIP, 0 or absent not) and
// announced to listeners whenever it changes. One persistent instance: the first one made keeps the state
// and its listeners, a later copy removes itself.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/kernel/Event.h"

namespace game {

class VIPManager : public engine::Component {
  ENGINE_TYPE(VIPManager)
 public:
  // Listeners get the new state; they run before isVIP takes it, so the field still reads the old one.
  using OnVIPStateChangedDelegate = engine::Event<bool>;

  static constexpr const char* kVIPKey = "IsVIP";
  static inline engine::Ref<VIPManager> Instance;

  OnVIPStateChangedDelegate OnVIPStateChanged;
  bool isVIP = false;
  bool isInitialized = false;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  // The one operation that changes the state: listeners hear a change, then the state is stored.
  void SetVIP(bool state);
  // Reads the stored flag: 0 or 1 apply it (announcing a change), any other value is ignored.
  void Initialize();

  bool IsVIP() const { return isVIP; }
  // Announces a change and takes the value, without storing it.
  void SetIsVIP(bool value);
};

}  // namespace game
