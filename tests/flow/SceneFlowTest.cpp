// Start-up, the transition overlay and the objects kept across scene loads, over three small scenes.
#include <fstream>
#include <memory>
#include <vector>

#include "FlowFixture.h"
#include "core/RUZURE/DevicePerformanceDetecter.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/Paths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/LoadingScene.h"
#include "flow/TransitionManager.h"
#include "flow/UICameraManager.h"
#include "publisher/RUZURE/UpdatePannel.h"

using namespace game;

namespace {

// Drives scene changes end to end over three throwaway scenes that hold one marker object each.
// The constructor writes them with a build list, points the content path at them and loads scene
// 0, so build indices 0, 1 and 2 mean Loader, Menu and Game. Tests build an overlay or a loader by
// hand, step frames, then read back the active scene index and the component fields. The content
// path and IsDetected are static state, so the destructor sets both again for the tests that
// follow.
class SceneFlowTest : public flowtest::FlowTest {
 protected:
  SceneFlowTest() {
    std::filesystem::create_directories(content_.path() / "scenes");
    // Each stream here is a temporary that closes at the end of its statement, so the files are
    // complete on disk before LoadSceneNow reads them.
    std::ofstream(content_.path() / "build.json")
        << R"({"scenes": ["scenes/Loader.json", "scenes/Menu.json", "scenes/Game.json"]})";
    for (const char* name : {"Loader", "Menu", "Game"})
      std::ofstream(content_.path() / "scenes" / (std::string(name) + ".json"))
          << R"({"name": ")" << name << R"(", "objects": [{"name": "Marker"}]})";
    engine::Paths::SetContentPath(content_.path());
    world().LoadSceneNow(0);
    // Counts the benchmark as done, because a loader starts no load until this flag is set.
    RUZURE::DevicePerformanceDetecter::IsDetected = true;
  }
  ~SceneFlowTest() override {
    // The destructor body runs before content_ is destroyed, so the static path no longer points
    // into the temporary folder when that member goes.
    engine::Paths::SetContentPath(VELMORAND_SOURCE_DIR "/content");
    RUZURE::DevicePerformanceDetecter::IsDetected = false;
  }

  static engine::Image* Picture(const char* name, engine::Object* parent) {
    engine::Object* o = engine::Object::Create(name, parent);
    o->AddComponent<engine::RectTransform>();
    return o->AddComponent<engine::Image>();
  }

  // An overlay as the scenes carry it: background, mask with its cutout, logo, texts.
  TransitionManager* MakeOverlay() {
    engine::Object* root = engine::Object::Create("Overlay");
    // The root stays inactive until every field is wired, so whatever the overlay does on
    // activation finds its parts in place.
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>();
    auto* overlay = root->AddComponent<TransitionManager>();
    overlay->background = Picture("Background", root);
    overlay->mask = Picture("Mask", root);
    engine::Object* cutout = engine::Object::Create("Cutout", &overlay->mask->object());
    cutout->AddComponent<engine::RectTransform>();
    overlay->cutoutMaskUI = cutout->AddComponent<CutoutMaskUI>();
    overlay->logo = Picture("Logo", root);
    overlay->backgroundBugFix = Picture("Cover", root);
    overlay->backgroundBugFix->object().SetActive(false);
    engine::Object* text = engine::Object::Create("Loading", root);
    text->SetActive(false);
    overlay->loadingText = text->AddComponent<engine::Text>();
    root->SetActive(true);
    return overlay;
  }

  static glm::vec2 MaskSize(TransitionManager& overlay) { return overlay.mask->rectTransform()->sizeDelta; }
  static int Scene() { return engine::SceneManager::GetActiveScene().buildIndex(); }

  testing_support::TempDir content_;
};

TEST_F(SceneFlowTest, TheOverlayClosesLoadsTheSceneBehindTheClosedMaskAndOpensOnceItIsActive) {
  TransitionManager* overlay = MakeOverlay();
  Frames(40);  // the opening it starts with
  ASSERT_EQ(MaskSize(*overlay), TransitionManager::kOpenSize);
  EXPECT_FALSE(overlay->cutoutMaskUI->enabled());

  overlay->LoadScene(1);
  EXPECT_TRUE(overlay->cutoutMaskUI->enabled());
  // Twelve frames leave the mask strictly between its open and closed sizes, and the old scene has
  // to stay active until the hole is shut.
  Frames(12);  // half of the closing
  EXPECT_EQ(Scene(), 0);
  EXPECT_GT(MaskSize(*overlay).x, TransitionManager::kClosedSize.x);
  EXPECT_LT(MaskSize(*overlay).x, TransitionManager::kOpenSize.x);

  // Stepping one frame at a time stops at the first frame that has scene 1 active, before the
  // opening can widen the hole. The cap of 60 turns a load that never comes into a failed
  // assertion instead of an endless loop.
  int frames = 0;
  while (Scene() == 0 && frames++ < 60) Frames(1);
  ASSERT_EQ(Scene(), 1);
  // The new scene came in behind a shut hole and a full cover.
  EXPECT_EQ(MaskSize(*overlay), TransitionManager::kClosedSize);
  EXPECT_FLOAT_EQ(overlay->background->color.a, 1.0f);
  EXPECT_TRUE(overlay->backgroundBugFix->object().activeSelf());
  EXPECT_TRUE(overlay->loadingText->object().activeSelf());
  EXPECT_TRUE(overlay->isLoading());

  // Long enough for the opening to finish, after which the cover, text and cutout used by the
  // closing must be off again.
  Frames(40);
  EXPECT_EQ(TransitionManager::Instance.get(), overlay);
  EXPECT_FALSE(overlay->isLoading());
  EXPECT_EQ(MaskSize(*overlay), TransitionManager::kOpenSize);
  EXPECT_FLOAT_EQ(overlay->background->color.a, 0.0f);
  EXPECT_FALSE(overlay->backgroundBugFix->object().activeSelf());
  EXPECT_FALSE(overlay->loadingText->object().activeSelf());
  EXPECT_FALSE(overlay->cutoutMaskUI->enabled());
}

TEST_F(SceneFlowTest, TheFirstOverlayAndInterfaceCameraSurviveLoadsAndLaterCopiesRemoveThemselves) {
  TransitionManager* overlay = MakeOverlay();
  auto* camera = engine::Object::Create("UICamera")->AddComponent<UICameraManager>();
  for (int scene : {1, 2}) {
    SCOPED_TRACE(scene);
    // The second pass calls the same pointer again, which works only because the first overlay
    // outlived the load of scene 1.
    overlay->LoadScene(scene);
    Frames(60);
    ASSERT_EQ(Scene(), scene);
    // Each scene brings its own copies, as every content scene does.
    MakeOverlay();
    engine::Object::Create("UICamera")->AddComponent<UICameraManager>();
    // The copies get one frame to remove themselves before the instances are counted.
    Frames(1);
    EXPECT_EQ(TransitionManager::Instance.get(), overlay);
    EXPECT_EQ(UICameraManager::Instance.get(), camera);
    EXPECT_EQ(engine::FindObjectsOfType<TransitionManager>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<UICameraManager>().size(), 1u);
  }
}

class LoaderTest : public SceneFlowTest {
 protected:
  // The loader with its bar and, when asked, an update notice that is showing.
  LoadingScene* MakeLoader(bool updateShowing) {
    engine::Object* root = engine::Object::Create("Loader");
    root->SetActive(false);
    auto* loader = root->AddComponent<LoadingScene>();
    engine::Object* bar = engine::Object::Create("Bar", root);
    bar->AddComponent<engine::RectTransform>();
    loader->progress = bar->AddComponent<engine::Slider>();
    if (updateShowing) {
      auto* notice = engine::Object::Create("Update", root)->AddComponent<RUZURE::UpdatePannel>();
      loader->updatePannel = notice;
    }
    root->SetActive(true);
    // The notice is shown only after the root is active, so the loader already has its reference
    // when the panel opens.
    if (updateShowing) loader->updatePannel->ShowPanel(true);
    return loader;
  }
};

// A load of 0.02 is lifted to the 0.05 floor, 0.5 and 0.89 pass through unchanged, and 0.9, where
// the load holds, shows as 1.
TEST_F(LoaderTest, TheBarShowsTheLoadFromAFloorAndIsFullOnceTheLoadHolds) {
  for (auto [load, shown] : std::vector<std::pair<float, float>>{
           {0.0f, 0.05f}, {0.02f, 0.05f}, {0.5f, 0.5f}, {0.89f, 0.89f}, {0.9f, 1.0f}})
    EXPECT_FLOAT_EQ(LoadingScene::BarValue(load), shown) << load;
}

TEST_F(LoaderTest, AFreshInstallGoesToTheGameSceneAndAReturningPlayerToTheMenu) {
  for (auto [completed, scene] : std::vector<std::pair<int, int>>{{0, 2}, {3, 1}}) {
    SCOPED_TRACE(completed);
    // Both passes start from a relaunch, reset statics and scene 0, so the scene reached by the
    // first cannot satisfy the check of the second.
    Relaunch();
    flowtest::ResetFlowStatics();
    world().LoadSceneNow(0);
    // Marks the level migration as done, since that migration writes LM_CumulativeLevel itself.
    SetInt("PlayedV10.0", 1);
    SetInt("LM_CumulativeLevel", completed);
    MakeLoader(false);
    Frames(10);
    EXPECT_EQ(Scene(), scene);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "GOTO SCENE " + std::to_string(scene)));
  }
}

TEST_F(LoaderTest, TheLoadHoldsOnAFullBarWhileTheUpdateNoticeIsOpenAndWaitsForTheBenchmark) {
  RUZURE::DevicePerformanceDetecter::IsDetected = false;
  LoadingScene* loader = MakeLoader(true);
  Frames(30);
  // Zero lies below the 0.05 floor BarValue gives even to an empty load, so the bar has not been
  // fed at all yet.
  EXPECT_FLOAT_EQ(loader->progress->value(), 0.0f);  // nothing loads before the benchmark is over

  RUZURE::DevicePerformanceDetecter::IsDetected = true;
  Frames(30);
  // The load is ready but held: the bar is full while scene 0 stays active, because the notice is
  // still open.
  EXPECT_EQ(Scene(), 0);
  EXPECT_FLOAT_EQ(loader->progress->value(), 1.0f);

  loader->updatePannel->ShowPanel(false);
  Frames(3);
  // No completed level was stored, so the loader picks the game scene, index 2, as for a fresh
  // install.
  EXPECT_EQ(Scene(), 2);
}

TEST_F(LoaderTest, TheOldLevelIndexBecomesTheWorldOncePerInstall) {
  SetInt("LM_CurrentLevel", 3);
  LoadingScene::MigrateLevelToWorld();
  EXPECT_EQ(Int("LM_CurrentTheme"), 3);
  EXPECT_EQ(Int("LM_CumulativeLevel"), 3);
  EXPECT_EQ(Int("LM_CurrentLevel"), 0);
  EXPECT_EQ(Int("PlayedV10.0"), 1);

  // With PlayedV10.0 now set, the second call must change nothing; a repeated migration would move
  // 5 into the theme and put the level back to 0.
  SetInt("LM_CurrentLevel", 5);
  LoadingScene::MigrateLevelToWorld();
  EXPECT_EQ(Int("LM_CurrentTheme"), 3);
  EXPECT_EQ(Int("LM_CurrentLevel"), 5);
}

}  // namespace
