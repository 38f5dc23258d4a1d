#pragma once
// The designers' physics settings, the data asset "Physics" (content/data/Physics.json):
//   {"type": "PhysicsSettings",
//    "layerNames": {"Units": 8, "PlayerBullets": 7},
//    "layerCollisions": [[7, 7], [7, 13]],     pairs of layers that do NOT collide
//    "gravity": [0, -9.81, 0]}
// Every key is optional; with no file everything collides.
#include <map>
#include <string>
#include <vector>

#include "engine/kernel/Asset.h"

namespace engine {

class PhysicsSettings : public Asset {
  ENGINE_TYPE(PhysicsSettings)
 public:
  std::map<std::string, int> layerNames;
  std::vector<std::vector<int>> layerCollisions;
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};

  static void Reflect(FieldsBuilder<PhysicsSettings>& b) {
    b.Field("layerNames", &PhysicsSettings::layerNames);
    b.Field("layerCollisions", &PhysicsSettings::layerCollisions);
    b.Field("gravity", &PhysicsSettings::gravity);
  }
  void OnLoaded(LoadContext& ctx) override;
};

}  // namespace engine
