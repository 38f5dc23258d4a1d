/*
 * Checks a component that repaints shared materials in a flat scheme while it lives and puts their
 * old colours back when it is destroyed. The fixture builds the materials, notes their colours in
 * a snapshot, and adds a tagged camera; tests then add a level and a config, run frames, and
 * compare. The camera, ground and squad change in the first frame, which also looks for the level.
 * Enemy materials follow one frame after the level is found, so most tests run at least two
 * frames. ExpectAllRestored compares the materials with the snapshot at the end.
 */
#include "core/ReplayColorConfig.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "combat/EnemyController.h"
#include "engine/media/Material.h"
#include "engine/media/SkinnedMeshRenderer.h"
#include "engine/object/Object.h"
#include "engine/kernel/Camera.h"
#include "engine/kernel/ContentLoader.h"
#include "engine/kernel/Resources.h"
#include "flow/LevelController.h"
#include "support/TestWorld.h"

namespace {

using engine::Material;
using game::ReplayColorConfig;
using glm::vec4;

constexpr const char* kColor = "_Color";
constexpr const char* kColorDim = "_ColorDim";
constexpr const char* kEmission = "_EmissionColor";

// Every colour a material holds, so a restore can be compared whole.
using Colors = std::map<std::string, vec4>;

class ReplayColorTest : public testing_support::WorldTest {
 protected:
  // The starting colours all differ from the scheme's defaults, so both a missed tint and a missed
  // restore show up.
  ReplayColorTest() {
    ground1 = Make("Ground", {{kColor, vec4(0.2f, 0.6f, 0.1f, 1.0f)}});
    ground2 = Make("Path", {{kColor, vec4(0.7f, 0.7f, 0.3f, 0.5f)}});
    squad =
        Make("Squad", {{kColor, vec4(0.9f, 0.8f, 0.1f, 1.0f)}, {kColorDim, vec4(0.45f, 0.4f, 0.05f, 1.0f)}});
    squadStandard =
        Make("Hero", {{kColor, vec4(0.3f, 0.3f, 0.3f, 1.0f)}, {kEmission, vec4(0.1f, 0.2f, 0.3f, 0.0f)}});
    enemy =
        Make("Enemy", {{kColor, vec4(0.8f, 0.1f, 0.6f, 1.0f)}, {kColorDim, vec4(0.4f, 0.05f, 0.3f, 1.0f)}});
    deadEnemy = Make("DeadEnemy",
                     {{kColor, vec4(0.1f, 0.1f, 0.1f, 1.0f)}, {kColorDim, vec4(0.0f, 0.0f, 0.0f, 1.0f)}});
    // Taken before any config exists. A test that recolours a material on purpose must refresh its
    // entry here, or the final comparison fails.
    for (auto* m : All()) before[m] = m->colors;

    engine::Object* cam = engine::Object::Create("Main Camera");
    // The tests never hand the config a camera, yet expect it to end up with this one.
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<engine::Camera>();
  }

  std::shared_ptr<Material> MakeShared(const std::string& name, const Colors& colors) {
    auto m = Material::Create("Toon");
    m->SetName(name);
    for (auto& [k, v] : colors) m->SetColor(k, v);
    owned.push_back(m);
    return m;
  }
  // The raw pointer stays valid because the owned list keeps a share of the material.
  Material* Make(const std::string& name, const Colors& colors) { return MakeShared(name, colors).get(); }
  std::vector<Material*> All() const { return {ground1, ground2, squad, squadStandard, enemy, deadEnemy}; }

  ReplayColorConfig* AddConfig(bool unoptimized = false) {
    // Set up before it is created, as a scene would.
    engine::Object* o = engine::Object::Create("Replay");
    o->SetActive(false);
    auto* c = o->AddComponent<ReplayColorConfig>();
    c->groundMaterial = {ground1, ground2};
    c->squadMaterials = {squad};
    c->squadMaterialsStandard = {squadStandard};
    c->enemyMaterial = enemy;
    c->deadEnemyMaterial = deadEnemy;
    c->hasUnoptimizedEnemies = unoptimized;
    // Activation comes last, so the component wakes with its lists already filled.
    o->SetActive(true);
    return c;
  }
  // A level root as the level manager makes it, with one enemy inside a room.
  engine::Object* AddLevel(const std::string& name = "Level") {
    engine::Object* level = engine::Object::Create(name);
    level->SetActive(false);
    level->AddComponent<game::LevelController>()->isSandbox = true;  // no rooms to build here
    level->SetActive(true);
    engine::Object* room = engine::Object::Create("Room");
    room->SetParent(level);
    engine::Object* soldier = engine::Object::Create("Enemy");
    soldier->SetParent(room);
    soldier->AddComponent<game::EnemyController>();
    return level;
  }
  // A colour never set reads as zero, so a property the restore wrote as zero counts as untouched.
  void ExpectAllRestored() {
    for (auto* m : All()) {
      Colors now = m->colors;
      // Only missing keys are added, so a property that has vanished since the snapshot is
      // compared as zero against its old colour and fails.
      for (auto& [k, v] : before[m]) now.emplace(k, vec4(0.0f));
      for (auto& [k, v] : now) {
        auto it = before[m].find(k);
        // The opposite case: a property that is new since the snapshot must be zero. If the enemy
        // gained an _EmissionColor, (0,0,0,0) passes and any other value fails.
        EXPECT_EQ(v, it == before[m].end() ? vec4(0.0f) : it->second) << m->name() << " " << k;
      }
    }
  }

  // Keeps the materials alive for the length of a test, since the fixture's other members are
  // plain pointers to them.
  std::vector<std::shared_ptr<Material>> owned;
  Material* ground1 = nullptr;
  Material* ground2 = nullptr;
  Material* squad = nullptr;
  Material* squadStandard = nullptr;
  Material* enemy = nullptr;
  Material* deadEnemy = nullptr;
  std::map<Material*, Colors> before;
  engine::Camera* camera = nullptr;
};

TEST_F(ReplayColorTest, FlatSchemeWhileAliveAndTheOldColoursBackAfterMinutes) {
  AddLevel();
  ReplayColorConfig* config = AddConfig();
  Frames(1);

  // One frame is enough for the camera, ground and squad, with or without a level.
  EXPECT_EQ(camera->backgroundColor, vec4(1, 1, 1, 1));
  EXPECT_EQ(camera->clearFlags, engine::CameraClearFlags::SolidColor);
  EXPECT_EQ(config->mainCamera.get(), camera);
  EXPECT_EQ(ground1->GetColor(kColor), vec4(0, 0, 0, 1));
  EXPECT_EQ(ground2->GetColor(kColor), vec4(0, 0, 0, 1));
  EXPECT_EQ(squad->GetColor(kColor), vec4(0, 0, 1, 1));
  EXPECT_EQ(squad->GetColor(kColorDim), vec4(0, 0, 1, 1));
  EXPECT_EQ(squadStandard->GetColor(kColor), vec4(0, 0, 1, 1));
  EXPECT_EQ(squadStandard->GetColor(kEmission), vec4(0, 0, 1, 1));
  EXPECT_EQ(enemy->colors, before[enemy]) << "the frame that finds the level ends there";

  Frames(1);
  EXPECT_EQ(enemy->GetColor(kColor), vec4(1, 0, 0, 1));
  EXPECT_EQ(enemy->GetColor(kColorDim), vec4(1, 0, 0, 1));
  EXPECT_EQ(deadEnemy->GetColor(kColor), vec4(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(deadEnemy->GetColor(kColorDim), vec4(0.5f, 0.5f, 0.5f, 1));

  EXPECT_EQ(config->saveGroundMaterialColors,
            (std::vector<vec4>{before[ground1][kColor], before[ground2][kColor]}));
  // The saved list runs material by material, main colour first and shade second. Ground materials
  // have one entry each, and the standard squad materials use the emission colour as their shade.
  EXPECT_EQ(config->saveSquadMaterialColors,
            (std::vector<vec4>{before[squad][kColor], before[squad][kColorDim]}));
  EXPECT_EQ(config->saveSquadMaterialStandardColors,
            (std::vector<vec4>{before[squadStandard][kColor], before[squadStandard][kEmission]}));
  EXPECT_EQ(config->saveColorsEnemy, (std::vector<vec4>{before[enemy][kColor], before[enemy][kColorDim]}));
  EXPECT_EQ(config->saveColorsEnemyDead,
            (std::vector<vec4>{before[deadEnemy][kColor], before[deadEnemy][kColorDim]}));

  // That is 10800 frames at 60 per second. Saving again in any of them would make the lists grow
  // and would record scheme colours as if they were the originals.
  Frames(3 * 60 * 60);  // three minutes of capture
  EXPECT_EQ(config->saveGroundMaterialColors.size(), 2u) << "saved once, not every frame";
  EXPECT_EQ(config->saveColorsEnemy.size(), 2u);

  // Destroy takes effect with the next frame, unlike DestroyImmediate, so a frame has to run
  // before the colours are compared.
  engine::Destroy(&config->object());
  Frames(1);
  ExpectAllRestored();
  EXPECT_EQ(camera->backgroundColor, vec4(1, 1, 1, 1)) << "the camera is not put back";
}

TEST_F(ReplayColorTest, SchemeColoursComeFromTheSettings) {
  AddLevel();
  ReplayColorConfig* config = AddConfig();
  // These are set after the config has been activated but before its first frame, so the scheme
  // must be read when it is applied and not copied on creation.
  config->backgroundColor = vec4(0.1f, 0.2f, 0.3f, 1);
  config->groundColor = vec4(0.25f, 0.25f, 0.25f, 1);
  config->squadColor = vec4(0, 1, 0, 1);
  config->squadShadedColor = vec4(0, 0.5f, 0, 1);
  config->enemyColor = vec4(1, 1, 0, 1);
  config->enemyColorShaded = vec4(0.5f, 0.5f, 0, 1);
  config->enemyDeadColor = vec4(0, 0, 0, 0.5f);
  config->enemyDeadColorShaded = vec4(0, 0, 0, 0.25f);
  Frames(2);
  EXPECT_EQ(camera->backgroundColor, vec4(0.1f, 0.2f, 0.3f, 1));
  EXPECT_EQ(ground2->GetColor(kColor), vec4(0.25f, 0.25f, 0.25f, 1));
  EXPECT_EQ(squad->GetColor(kColorDim), vec4(0, 0.5f, 0, 1));
  // Standard materials have no _ColorDim in this set-up; the squad's shaded colour goes to their
  // emission instead.
  EXPECT_EQ(squadStandard->GetColor(kEmission), vec4(0, 0.5f, 0, 1));
  EXPECT_EQ(squadStandard->GetColor(kColor), vec4(0, 1, 0, 1));
  EXPECT_EQ(enemy->GetColor(kColorDim), vec4(0.5f, 0.5f, 0, 1));
  EXPECT_EQ(deadEnemy->GetColor(kColor), vec4(0, 0, 0, 0.5f));
  EXPECT_EQ(deadEnemy->GetColor(kColorDim), vec4(0, 0, 0, 0.25f));
}

TEST_F(ReplayColorTest, DestroyedBeforeItsFirstFrameChangesNothing) {
  // No frame has run, so no colours are saved yet. Restoring from empty lists must leave the
  // materials as they are.
  ReplayColorConfig* config = AddConfig();
  engine::DestroyImmediate(&config->object());
  ExpectAllRestored();

  // Started but gone within its first frame, before any update.
  config = AddConfig();
  engine::Destroy(&config->object());
  Frames(1);
  ExpectAllRestored();
}

TEST_F(ReplayColorTest, WithoutALevelEnemiesAreNeverTouchedUntilOneAppears) {
  ReplayColorConfig* config = AddConfig();
  // The search for a level has to go on every frame without one, because the level may be created
  // long after the config.
  Frames(120);
  EXPECT_FALSE(config->levelHolder);
  EXPECT_EQ(enemy->colors, before[enemy]);
  EXPECT_EQ(deadEnemy->colors, before[deadEnemy]);
  EXPECT_TRUE(config->saveColorsEnemy.empty());

  engine::Object* level = AddLevel();
  Frames(1);
  EXPECT_EQ(config->levelHolder.get(), level);
  // The frame that finds the level still leaves the enemies alone; the tint comes with the next
  // one.
  EXPECT_EQ(enemy->colors, before[enemy]);
  Frames(1);
  EXPECT_EQ(enemy->GetColor(kColor), vec4(1, 0, 0, 1));

  engine::DestroyImmediate(&config->object());
  ExpectAllRestored();
}

// The roots are created in the order Old level, Props, New level, Lights. Taking the first level
// would give the old one, and taking the last root would give one without a level.
TEST_F(ReplayColorTest, TheLastRootCarryingALevelIsTheHolder) {
  AddLevel("Old level");
  engine::Object::Create("Props");
  engine::Object* newest = AddLevel("New level");
  engine::Object::Create("Lights");
  ReplayColorConfig* config = AddConfig();
  Frames(1);
  EXPECT_EQ(config->levelHolder.get(), newest);
}

TEST_F(ReplayColorTest, UnoptimisedEnemiesAreLeftAloneAndNotRestored) {
  AddLevel();
  ReplayColorConfig* config = AddConfig(/*unoptimized=*/true);
  Frames(5);
  EXPECT_EQ(enemy->colors, before[enemy]);
  EXPECT_EQ(deadEnemy->colors, before[deadEnemy]);
  EXPECT_TRUE(config->saveColorsEnemy.empty());
  EXPECT_TRUE(config->saveColorsEnemyDead.empty());
  EXPECT_EQ(ground1->GetColor(kColor), vec4(0, 0, 0, 1)) << "the rest of the scheme still applies";

  enemy->SetColor(kColor, vec4(0, 1, 1, 1));  // someone else's change stays
  engine::DestroyImmediate(&config->object());
  EXPECT_EQ(enemy->GetColor(kColor), vec4(0, 1, 1, 1));
  // ExpectAllRestored cannot be used here, because the enemy was recoloured on purpose and must
  // stay that way. The ground, which was tinted, is compared alone.
  EXPECT_EQ(ground1->colors, before[ground1]);
}

TEST_F(ReplayColorTest, EveryEnemyOfTheLevelIsDrawnInFullEveryFrameUnlessTheyAreLeftAsTheyAre) {
  for (bool unoptimized : {false, true}) {
    SCOPED_TRACE(unoptimized ? "left as they are" : "drawn in full");
    engine::Object* level = AddLevel();
    auto* soldier = level->GetComponentInChildren<game::EnemyController>();
    engine::Object* model = engine::Object::Create("Model", &soldier->object());
    // The enemy is given its renderer by hand, on a child object that can be switched off
    // separately from the enemy itself.
    soldier->skinnedMeshRenderer = model->AddComponent<engine::SkinnedMeshRenderer>();
    ReplayColorConfig* config = AddConfig(unoptimized);
    Frames(2);  // the enemy has started and the config has found the level
    for (int frame = 0; frame < 2; ++frame) {
      // Hides the model, as other code might between frames. The config must switch it on again
      // within the next frame, and the second round shows that it does so repeatedly and not just
      // once.
      model->SetActive(false);
      Frames(1);
      EXPECT_EQ(model->activeSelf(), !unoptimized) << "frame " << frame;
    }
    // Both objects go before the next pass, so the second config starts with restored materials
    // and finds only its own level.
    engine::DestroyImmediate(&config->object());
    engine::DestroyImmediate(level);
  }
}

TEST_F(ReplayColorTest, AnEnemyMaterialAlreadyInTheSchemeIsNotTintedAgain) {
  // The living enemy's main colour now equals the scheme's red, which the config takes as a sign
  // that the tint is already there. It then saves nothing and leaves the dead enemy alone as well.
  enemy->SetColor(kColor, vec4(1, 0, 0, 1));
  before[enemy] = enemy->colors;
  AddLevel();
  ReplayColorConfig* config = AddConfig();
  Frames(3);
  EXPECT_EQ(enemy->colors, before[enemy]) << "the shade colour stays too";
  EXPECT_EQ(deadEnemy->colors, before[deadEnemy]) << "the dead-enemy tint goes with the living one";
  EXPECT_TRUE(config->saveColorsEnemy.empty());
  engine::DestroyImmediate(&config->object());
  ExpectAllRestored();
}

TEST_F(ReplayColorTest, AMaterialInTwoListsGetsItsFirstColoursBack) {
  AddLevel();
  ReplayColorConfig* config = AddConfig();
  config->squadMaterials = {squad, ground1};
  // ground1 is now listed three times. Its original colour must be the one that comes back,
  // although a later listing may meet it when it is already black. It never had a _ColorDim, so
  // one left at zero by the restore is accepted.
  config->groundMaterial = {ground1, ground1};
  Frames(2);
  EXPECT_EQ(ground1->GetColor(kColor), vec4(0, 0, 1, 1)) << "the squad tint comes after the ground's";
  engine::DestroyImmediate(&config->object());
  ExpectAllRestored();
}

TEST_F(ReplayColorTest, MissingOrGoneMaterialsAreSkipped) {
  AddLevel();
  auto temporary = MakeShared("Temporary", {{kColor, vec4(0.3f, 0.3f, 0.3f, 1)}});
  ReplayColorConfig* config = AddConfig();
  // The empty and the short-lived entry stand before ground2, so skipping them must not shift
  // which saved colour belongs to which material.
  config->groundMaterial = {ground1, nullptr, temporary.get(), ground2};
  config->deadEnemyMaterial = nullptr;
  Frames(2);
  EXPECT_EQ(ground2->GetColor(kColor), vec4(0, 0, 0, 1));
  EXPECT_EQ(enemy->GetColor(kColor), vec4(1, 0, 0, 1));
  // The temporary material was the last one added to the list, so this drops the right share. With
  // the local share gone too, the config is left with an entry whose material no longer exists.
  owned.pop_back();
  temporary.reset();
  Frames(1);
  engine::DestroyImmediate(&config->object());
  ExpectAllRestored();
}

TEST_F(ReplayColorTest, SettingsLoadFromContent) {
  auto node = engine::Json::parse(R"({"name": "Replay", "components": [{"type": "ReplayColorConfig",
      "backgroundColor": [0, 0, 0, 1], "groundMaterial": [{"asset": "TestMaterial"}],
      "enemyMaterial": {"asset": "TestMaterialGlow"}, "enemyColor": [0, 1, 0, 1], "hasUnoptimizedEnemies": true}]})");
  engine::Object* dormant = engine::ContentLoader::BuildDormant(node, world().templateScene(), "memory");
  // The built object is a dormant template; the test looks at a copy of it, so the settings have
  // to survive instantiation too.
  auto* config = engine::Instantiate(*dormant)->GetComponent<ReplayColorConfig>();
  ASSERT_NE(config, nullptr);
  ASSERT_EQ(config->groundMaterial.size(), 1u);
  // Comparing pointers shows that the asset name leads to the same shared material that Resources
  // hands out, not to a copy of it.
  EXPECT_EQ(config->groundMaterial[0].get(), engine::Resources::Load<Material>("TestMaterial"));
  EXPECT_EQ(config->enemyMaterial.get(), engine::Resources::Load<Material>("TestMaterialGlow"));
  EXPECT_EQ(config->backgroundColor, vec4(0, 0, 0, 1));
  EXPECT_EQ(config->enemyColor, vec4(0, 1, 0, 1));
  EXPECT_EQ(config->enemyDeadColor, vec4(0.5f, 0.5f, 0.5f, 1)) << "unset fields keep their defaults";
  EXPECT_TRUE(config->hasUnoptimizedEnemies);
}

}  // namespace
