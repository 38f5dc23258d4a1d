#pragma once
// A camera-side copy of the device benchmark that only reports: after each drawn frame it measures as the
// start-up benchmark does, drawing its own mesh and material, logs the result after the eleventh and then
// stops. It stores and sets nothing.
#include <cstdint>
#include <string>

#include "core/RUZURE/DevicePerformanceDetecter.h"
#include "engine/media/Material.h"
#include "engine/object/Handle.h"

#include "engine/object/Component.h"
#include "engine/object/Reflection.h"
#include "engine/kernel/Routine.h"

namespace game {

class CheckDevice : public engine::Component {
 public:
  ENGINE_TYPE(CheckDevice)

 public:
  static void Reflect(engine::FieldsBuilder<CheckDevice>& b);

  // A built-in mesh by name, and the material it is drawn with.
  std::string mesh = "Sphere";
  engine::Ref<engine::Material> mat;
  float TestScore = 0;
  std::int32_t _TotalDrawTimes = 0;
  std::int64_t _TotalDrawMilliseconds = 0;
  int _State = 0;
  int _FrameCount = 0;

  void OnStart() override;
  // One step after a drawn frame.
  void OnPostRender();

 private:
  engine::Routine AfterEachFrame();
  RUZURE::MeshProbe probe_;
};

}  // namespace game
