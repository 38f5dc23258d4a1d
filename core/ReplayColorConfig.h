#pragma once
// Flat colours for replay capture. While it lives, the scene is drawn in a plain scheme: one camera
// background, one ground colour, one squad colour, one colour for living and one for dead enemies (the enemy
// colours once the level is in the scene). The materials are shared assets, so the change
// reaches every object that uses them; when the component goes, each material gets back the colours it had
// before the component first touched it. Nothing creates it in code: a scene that holds it turns it on.
#include <vector>

#include <glm/glm.hpp>

#include "engine/media/Material.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/kernel/Camera.h"

namespace game {

class ReplayColorConfig : public engine::Component {
 public:
  ENGINE_TYPE(ReplayColorConfig)

 public:
  static void Reflect(engine::FieldsBuilder<ReplayColorConfig>& b);

  // Material colour properties: the main colour, the shade colour of the toon shaders and the emission
  // colour of the standard ones.
  static constexpr const char* kColor = "_Color";
  static constexpr const char* kColorDim = "_ColorDim";
  static constexpr const char* kEmissionColor = "_EmissionColor";

  glm::vec4 backgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 groundColor{0.0f, 0.0f, 0.0f, 1.0f};
  std::vector<engine::Ref<engine::Material>> groundMaterial;
  glm::vec4 squadColor{0.0f, 0.0f, 1.0f, 1.0f};
  glm::vec4 squadShadedColor{0.0f, 0.0f, 1.0f, 1.0f};
  std::vector<engine::Ref<engine::Material>> squadMaterials;          // main and shade colour
  std::vector<engine::Ref<engine::Material>> squadMaterialsStandard;  // main and emission colour
  engine::Ref<engine::Material> enemyMaterial;
  engine::Ref<engine::Material> deadEnemyMaterial;
  glm::vec4 enemyColor{1.0f, 0.0f, 0.0f, 1.0f};
  glm::vec4 enemyColorShaded{1.0f, 0.0f, 0.0f, 1.0f};
  glm::vec4 enemyDeadColor{0.5f, 0.5f, 0.5f, 1.0f};
  glm::vec4 enemyDeadColorShaded{0.5f, 0.5f, 0.5f, 1.0f};
  // Leaves the enemies and their materials exactly as they are.
  bool hasUnoptimizedEnemies = false;

  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::Object> levelHolder;
  // The colours replaced, in list order: one main colour per ground material; main then shade colour per
  // squad material; main then emission colour per standard squad material; main then shade colour of the
  // enemy and of the dead-enemy material.
  std::vector<glm::vec4> saveGroundMaterialColors;
  std::vector<glm::vec4> saveSquadMaterialColors;
  std::vector<glm::vec4> saveSquadMaterialStandardColors;
  std::vector<glm::vec4> saveColorsEnemy;
  std::vector<glm::vec4> saveColorsEnemyDead;

  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  // Serialisation hooks, kept for the scene format; the settings need no fixing up.
  void OnBeforeSerialize() {}
  void OnAfterDeserialize() {}
  static bool areColorsEquals(const glm::vec4& a, const glm::vec4& b);

 private:
  void ApplyCamera();
  void ApplyGround();
  void ApplySquad();
  bool FindLevelHolder();
  void ApplyEnemies();
  void Restore();

  // Each list's colours are saved once, the first time it is tinted.
  bool groundSaved_ = false;
  bool squadSaved_ = false;
  bool squadStandardSaved_ = false;
};

}  // namespace game
