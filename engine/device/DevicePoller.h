#pragma once
// Hands the device services their once-a-frame poll in the input phase, on real time.
#include "engine/device/Device.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"

namespace engine {

class DevicePoller : public WorldSystem {
 public:
  void OnInput() override { Device::Poll(Time::realtimeSinceStartup()); }
};

}  // namespace engine
