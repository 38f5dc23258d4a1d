// Every content file loads: the scenes of the build list, every template and every data asset.
#include <filesystem>

#include "engine/kernel/Resources.h"
#include "engine/kernel/Paths.h"
#include "support/TestWorld.h"

using namespace engine;

class ContentFilesTest : public testing_support::WorldTest {};

TEST_F(ContentFilesTest, EverySceneTemplateAndDataAssetLoads) {
  int scenes = world().sceneCountInBuildSettings();
  // Pins the length of the build list, so a scene added to or taken from it needs a change here.
  ASSERT_EQ(scenes, 3);
  for (int i = 0; i < scenes; ++i) {
    SCOPED_TRACE("scene " + std::to_string(i));
    // A scene that throws is recorded as a failure and the loop goes on to the next one.
    EXPECT_NO_THROW(world().LoadSceneNow(i));
    EXPECT_EQ(world().activeScene().buildIndex(), i);
  }
  auto root = Paths::ContentPath();
  for (const char* folder : {"templates", "data"}) {
    if (!std::filesystem::exists(root / folder)) continue;
    for (auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      // The loaders take the path below the folder without its extension: templates/a/b.json is
      // asked for as a/b.
      std::string name = std::filesystem::relative(entry.path(), root / folder).replace_extension().string();
      SCOPED_TRACE(entry.path().string());
      if (std::string(folder) == "templates")
        EXPECT_NE(Resources::LoadTemplate(name), nullptr);
      else
        EXPECT_NE(Resources::LoadAsset(name), nullptr);
    }
  }
}
