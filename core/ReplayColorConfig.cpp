#include "core/ReplayColorConfig.h"

#include "combat/EnemyController.h"
#include "engine/log/Log.h"
#include "engine/kernel/Scene.h"
#include "engine/kernel/SceneManager.h"
#include "flow/LevelController.h"

namespace game {

ENGINE_REGISTER(ReplayColorConfig, engine::Component, "ReplayColorConfig")

void ReplayColorConfig::Reflect(engine::FieldsBuilder<ReplayColorConfig>& b) {
  b.Field("backgroundColor", &ReplayColorConfig::backgroundColor);
  b.Field("groundColor", &ReplayColorConfig::groundColor);
  b.Field("groundMaterial", &ReplayColorConfig::groundMaterial);
  b.Field("squadColor", &ReplayColorConfig::squadColor);
  b.Field("squadShadedColor", &ReplayColorConfig::squadShadedColor);
  b.Field("squadMaterials", &ReplayColorConfig::squadMaterials);
  b.Field("squadMaterialsStandard", &ReplayColorConfig::squadMaterialsStandard);
  b.Field("enemyMaterial", &ReplayColorConfig::enemyMaterial);
  b.Field("deadEnemyMaterial", &ReplayColorConfig::deadEnemyMaterial);
  b.Field("enemyColor", &ReplayColorConfig::enemyColor);
  b.Field("enemyColorShaded", &ReplayColorConfig::enemyColorShaded);
  b.Field("enemyDeadColor", &ReplayColorConfig::enemyDeadColor);
  b.Field("enemyDeadColorShaded", &ReplayColorConfig::enemyDeadColorShaded);
  b.Field("hasUnoptimizedEnemies", &ReplayColorConfig::hasUnoptimizedEnemies);
}

namespace {

// The colours of one list of materials, two properties per material (or one when `second` is null), saved
// whole before any of them changes, so a material listed twice still gives back its first colours.
void SaveColors(const std::vector<engine::Ref<engine::Material>>& materials, const char* first,
                const char* second, std::vector<glm::vec4>& saved) {
  for (const auto& ref : materials) {
    const engine::Material* m = ref.get();
    saved.push_back(m ? m->GetColor(first) : glm::vec4(0.0f));
    if (second) saved.push_back(m ? m->GetColor(second) : glm::vec4(0.0f));
  }
}

// Gives each material back the entries saved for it; entries that were never saved are left alone, since a
// component destroyed before its first frame replaced nothing.
void RestoreColors(const std::vector<engine::Ref<engine::Material>>& materials, const char* first,
                   const char* second, const std::vector<glm::vec4>& saved) {
  const size_t stride = second ? 2 : 1;
  for (size_t i = 0; i < materials.size() && (i + 1) * stride <= saved.size(); ++i) {
    engine::Material* m = materials[i].get();
    if (!m) continue;
    m->SetColor(first, saved[i * stride]);
    if (second) m->SetColor(second, saved[i * stride + 1]);
  }
}

void SaveAndTint(engine::Material* m, std::vector<glm::vec4>& saved, const glm::vec4& color,
                 const glm::vec4& shaded) {
  if (!m) return;
  // Only the first colours matter for the restore; a material re-tinted behind our back must not grow the
  // list frame after frame.
  if (saved.empty()) {
    saved.push_back(m->GetColor(ReplayColorConfig::kColor));
    saved.push_back(m->GetColor(ReplayColorConfig::kColorDim));
  }
  m->SetColor(ReplayColorConfig::kColor, color);
  m->SetColor(ReplayColorConfig::kColorDim, shaded);
}

void RestorePair(engine::Material* m, const std::vector<glm::vec4>& saved) {
  if (!m || saved.size() < 2) return;
  m->SetColor(ReplayColorConfig::kColor, saved[0]);
  m->SetColor(ReplayColorConfig::kColorDim, saved[1]);
}

}  // namespace

bool ReplayColorConfig::areColorsEquals(const glm::vec4& a, const glm::vec4& b) {
  return a.r == b.r && a.g == b.g && a.a == b.a && a.b == b.b;
}

void ReplayColorConfig::OnStart() {
  saveGroundMaterialColors.clear();
  saveSquadMaterialColors.clear();
  saveSquadMaterialStandardColors.clear();
  saveColorsEnemy.clear();
  saveColorsEnemyDead.clear();
  groundSaved_ = squadSaved_ = squadStandardSaved_ = false;
}

void ReplayColorConfig::OnUpdate() {
  ApplyCamera();
  ApplyGround();
  ApplySquad();
  if (!levelHolder) {
    // The level may be built later than this component starts; the enemies wait for the next frame.
    FindLevelHolder();
    return;
  }
  if (!hasUnoptimizedEnemies) ApplyEnemies();
}

void ReplayColorConfig::ApplyCamera() {
  if (!mainCamera) mainCamera = engine::Camera::main();
  engine::Camera* camera = mainCamera.get();
  if (!camera) return;
  camera->backgroundColor = backgroundColor;
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
}

void ReplayColorConfig::ApplyGround() {
  if (!groundSaved_) {
    SaveColors(groundMaterial, kColor, nullptr, saveGroundMaterialColors);
    groundSaved_ = true;
  }
  for (const auto& ref : groundMaterial)
    if (engine::Material* m = ref.get()) m->SetColor(kColor, groundColor);
}

void ReplayColorConfig::ApplySquad() {
  if (!squadSaved_) {
    SaveColors(squadMaterials, kColor, kColorDim, saveSquadMaterialColors);
    squadSaved_ = true;
  }
  for (const auto& ref : squadMaterials) {
    if (engine::Material* m = ref.get()) {
      m->SetColor(kColor, squadColor);
      m->SetColor(kColorDim, squadShadedColor);
    }
  }
  if (!squadStandardSaved_) {
    SaveColors(squadMaterialsStandard, kColor, kEmissionColor, saveSquadMaterialStandardColors);
    squadStandardSaved_ = true;
  }
  for (const auto& ref : squadMaterialsStandard) {
    if (engine::Material* m = ref.get()) {
      m->SetColor(kColor, squadColor);
      m->SetColor(kEmissionColor, squadShadedColor);
    }
  }
}

// The last root of the active scene that carries the level, inactive roots included.
bool ReplayColorConfig::FindLevelHolder() {
  engine::Object* found = nullptr;
  for (engine::Object* root : engine::SceneManager::GetActiveScene().GetRootObjects())
    if (root && root->GetComponent<LevelController>()) found = root;
  levelHolder = found;
  return found != nullptr;
}

void ReplayColorConfig::ApplyEnemies() {
  // Every frame, so enemies spawned since the last one are drawn in full too.
  if (engine::Object* holder = levelHolder.get())
    for (EnemyController* enemy : holder->GetComponentsInChildren<EnemyController>(true)) enemy->SetIsOptim(false);
  engine::Material* living = enemyMaterial.get();
  if (living && areColorsEquals(living->GetColor(kColor), enemyColor)) return;
  SaveAndTint(living, saveColorsEnemy, enemyColor, enemyColorShaded);
  SaveAndTint(deadEnemyMaterial.get(), saveColorsEnemyDead, enemyDeadColor, enemyDeadColorShaded);
}

void ReplayColorConfig::OnDestroy() {
  Restore();
}

// Backwards through the lists, the reverse of how they were saved, so that a material that sits in two
// lists ends with the colours it had before the first of them changed it.
void ReplayColorConfig::Restore() {
  RestorePair(deadEnemyMaterial.get(), saveColorsEnemyDead);
  RestorePair(enemyMaterial.get(), saveColorsEnemy);
  RestoreColors(squadMaterialsStandard, kColor, kEmissionColor, saveSquadMaterialStandardColors);
  RestoreColors(squadMaterials, kColor, kColorDim, saveSquadMaterialColors);
  RestoreColors(groundMaterial, kColor, nullptr, saveGroundMaterialColors);
}

}  // namespace game
