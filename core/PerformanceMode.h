#pragma once
// Reports, on the listed platforms, which resolution a performance mode would pick for the screen. It changes
// neither the resolution nor the frame rate.
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class PerformanceMode : public engine::Component {
 public:
  ENGINE_TYPE(PerformanceMode)
  static void Reflect(engine::FieldsBuilder<PerformanceMode>& b);

 public:
  std::vector<std::string> platforms;  // platform names as the application reports them ("Linux")
  bool useReferenceHeight = false;
  int referenceHeight = 1334;
  int heightRequired = 2000;
  int widthRequired = 1000;
  bool enableAdaptedResolution = false;
  float adaptedResolution = 0.7f;
  bool forceFPS = false;
  bool forceFPSAllPlatforms = false;
  int targetFPS = 60;

  void OnCreate() override;
};

}  // namespace game
