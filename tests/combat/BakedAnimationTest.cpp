// Baked animation: a change of the animator's layer-0 state swaps the baked texture (or the material shared
// per texture) and writes the timing the shader plays it by; nothing happens while the state stays.
#include <memory>
#include <string>
#include <vector>

#include "../support/TestWorld.h"
#include "combat/LoadAniTexture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/kernel/Time.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/Texture2D.h"

using namespace game;

namespace {

// Each test gets its own graph asset and template material from SetUp, and Model() builds a model
// from both. The checks read two places: the texture from the renderer's shared material, the
// timing from its property block.
class BakedAnimationTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    // "Hold" plays the Idle clip under another name: no baked texture is named after it.
    const engine::Json graph = engine::Json::parse(R"({"layers": [{"name": "Base", "defaultState": "Idle",
        "states": [{"name": "Idle", "length": 1.0, "loop": true, "frameRate": 30},
                   {"name": "Run", "length": 0.5, "loop": true, "frameRate": 30, "speed": 2},
                   {"name": "Die", "length": 2.0, "loop": false, "frameRate": 24},
                   {"name": "Hold", "clip": "Idle", "length": 1.0, "loop": true, "frameRate": 30}]}]})");
    // The controller is filled from the JSON, finished by OnLoaded with the same load context, and
    // only then handed to the world, which owns it from here on. Model() finds it again by the
    // name "BakedTestGraph", so this must come before the first model.
    auto controller = std::make_unique<engine::AnimatorController>();
    engine::LoadContext ctx("BakedTestGraph");
    controller->GetType().LoadFields(*controller, graph, ctx);
    controller->OnLoaded(ctx);
    world().assets()["BakedTestGraph"] = std::move(controller);
    auto look = engine::Material::Create("BakedVertex");
    look->SetFloat("_Gloss", 0.3f);
    material = look;
  }

  // A model named `name` (a fresh name per test: the name table lives for the whole process) with the
  // baked textures of its Idle and Run clips; Die has none.
  LoadAniTexture* Model(const std::string& name, bool batched = true) {
    // A second model of the same name finds the textures already registered and keeps them;
    // replacing an entry would destroy a texture the first model may still use.
    for (const char* clip : {"Idle", "Run"})
      if (!world().assets().count(LoadAniTexture::TextureName(name, clip)))
        world().assets()[LoadAniTexture::TextureName(name, clip)] = std::make_unique<engine::Texture2D>();
    engine::Object* model = engine::Object::Create(name);
    // The object stays inactive until its animator, renderer and batch flag are set, so whatever
    // the components do on activation finds them in place.
    model->SetActive(false);
    auto* animator = model->AddComponent<engine::Animator>();
    animator->controller = dynamic_cast<engine::AnimatorController*>(world().assets()["BakedTestGraph"].get());
    auto* renderer = model->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    auto* baked = model->AddComponent<LoadAniTexture>();
    baked->isBatch = batched;
    baked->ani = animator;
    baked->meshRenderer = renderer;
    model->SetActive(true);
    // One frame lets the component meet the Idle state, so a test can read texture and timing as
    // soon as it has the model.
    Frames(1);
    return baked;
  }
  static engine::Renderer& RendererOf(LoadAniTexture* baked) { return *baked->meshRenderer.get(); }
  // The timing is read from the renderer's own property block, not from its material: models that
  // share a material can still be at different points of their clips.
  static float Prop(LoadAniTexture* baked, const char* name) {
    engine::MaterialPropertyBlock block;
    RendererOf(baked).GetPropertyBlock(block);
    return block.GetFloat(name);
  }
  static std::string Texture(LoadAniTexture* baked) {
    return RendererOf(baked).sharedMaterial()->GetTexture("_AnimMap");
  }

  std::shared_ptr<engine::Material> material;
};

TEST_F(BakedAnimationTest, TheFirstModelOfANameListsItsTexturesAndStartsOnItsStatesClip) {
  LoadAniTexture* baked = Model("BakedSoldierA");
  // Die is listed although no texture of that name exists, since the names come from the graph's
  // clips. Hold adds no entry, as it plays Idle.
  EXPECT_EQ(LoadAniTexture::AniPath["BakedSoldierA"],
            (std::vector<std::string>{"BakedSoldierA_Idle.animMap", "BakedSoldierA_Run.animMap",
                                      "BakedSoldierA_Die.animMap"}));
  EXPECT_EQ(Texture(baked), "BakedSoldierA_Idle.animMap");
  EXPECT_EQ(RendererOf(baked).sharedMaterial()->shader, "BakedVertex");
  EXPECT_FLOAT_EQ(RendererOf(baked).sharedMaterial()->GetFloat("_Gloss"), 0.3f) << "the template's properties";
  EXPECT_FLOAT_EQ(Prop(baked, "_LoopNum"), 99999.0f);
  // Idle has 1.0 s x 30 = 30 frames, baked into 32 rows, so the speed is 1.0 x 32 / 30, about
  // 1.067.
  EXPECT_FLOAT_EQ(Prop(baked, "_AnimSpeed"), 1.0f * 32.0f / 30.0f);
}

TEST_F(BakedAnimationTest, AStateMetLateInItsLoopsStartsItsClipThatMuchEarlier) {
  LoadAniTexture* baked = Model("BakedSoldierB");
  baked->ani->Play("Run", 0, 2.4f);
  // The update is called directly instead of running a frame, so the clock read in the check below
  // is the one the offset was worked out from.
  baked->OnUpdate();
  EXPECT_EQ(Texture(baked), "BakedSoldierB_Run.animMap");
  // Of the 2.4 loops only the fraction counts: 0.4 of the 0.5 s clip is 0.2 s, and with the
  // further 1/30 s the start lies about 0.233 s before now.
  EXPECT_NEAR(Prop(baked, "_TimeOffset"), engine::Time::timeSinceLevelLoad() - 0.4f * 0.5f - 1.0f / 30.0f, 1e-4f);
  // 15 frames are baked into 16 rows, played twice as fast as the clip's own speed.
  EXPECT_FLOAT_EQ(Prop(baked, "_AnimSpeed"), 0.5f * (16.0f / 15.0f) / 2.0f);
}

TEST_F(BakedAnimationTest, BatchedModelsOfOneNameShareOneMaterialPerTexture) {
  LoadAniTexture* first = Model("BakedSoldierC");
  LoadAniTexture* second = Model("BakedSoldierC");
  LoadAniTexture* apart = Model("BakedSoldierC", false);
  EXPECT_EQ(RendererOf(first).sharedMaterial(), RendererOf(second).sharedMaterial());
  EXPECT_NE(RendererOf(first).sharedMaterial(), material.get()) << "the template's material stays as it was";
  EXPECT_EQ(material->GetTexture("_AnimMap"), "");
  EXPECT_TRUE(RendererOf(apart).HasInstanceMaterial()) << "not batched: its own copy";
  EXPECT_EQ(Texture(apart), "BakedSoldierC_Idle.animMap");
  second->ani->Play("Run", 0, 0.0f);
  Frames(1);
  // Sharing goes by texture, not by model name alone: while one model runs and the other idles
  // they hold different materials, and they meet again once both run.
  EXPECT_NE(RendererOf(first).sharedMaterial(), RendererOf(second).sharedMaterial());
  first->ani->Play("Run", 0, 0.0f);
  Frames(1);
  EXPECT_EQ(RendererOf(first).sharedMaterial(), RendererOf(second).sharedMaterial());
}

TEST_F(BakedAnimationTest, AMissingTextureAStateWithoutAClipAndTheSameClipAgainChangeNothingMore) {
  LoadAniTexture* baked = Model("BakedSoldierD");
  baked->ani->Play("Hold", 0, 0.0f);
  Frames(1);
  EXPECT_EQ(baked->curAniName, "Idle") << "a state without a clip of its name is passed over";
  const float speed = Prop(baked, "_AnimSpeed");
  // 123 is far from Idle's own numbers, so a restart would show in _AnimSpeed.
  baked->PlayAnimation(0, "Idle", true, 123.0f, 0.0f);
  EXPECT_FLOAT_EQ(Prop(baked, "_AnimSpeed"), speed) << "the clip already shown is not restarted";
  baked->ani->Play("Die", 0, 0.0f);
  Frames(1);
  // The map is emptied rather than left on Idle's texture, and the timing is still written: Die
  // does not loop, so its loop count is 1 where a looping clip has 99999.
  EXPECT_EQ(Texture(baked), "") << "no baked texture for Die";
  EXPECT_FLOAT_EQ(Prop(baked, "_LoopNum"), 1.0f);
  baked->SetColor(glm::vec4(1, 0, 0, 1));
  engine::MaterialPropertyBlock block;
  RendererOf(baked).GetPropertyBlock(block);
  EXPECT_EQ(block.GetColor("_Color"), glm::vec4(1, 0, 0, 1));
}

TEST(BakedRows, ThePowerOfTwoNearestToTheFrameCountTheLargerOnATie) {
  // The ties are 3 (between 2 and 4), 12 (8 and 16) and 48 (32 and 64), and each goes up. 47 is 15
  // from 32 but 17 from 64, so it goes down. Half a frame still gets one row.
  const std::pair<float, int> cases[] = {{0.5f, 1}, {1, 1}, {3, 4}, {5, 4}, {12, 16}, {20, 16}, {24.9f, 32}, {30, 32}, {47, 32}, {48, 64}};
  for (auto [frames, rows] : cases) EXPECT_EQ(LoadAniTexture::BakedRows(frames), rows) << frames;
}

}  // namespace
