// Scenes: loading at the end of the frame, the 0.9 hold of asynchronous loads, kept objects and content
// errors that name the file and the place in it.
#include <fstream>

#include "engine/kernel/ContentLoader.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/Resources.h"
#include "engine/kernel/Paths.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {
// Shared by the probes of all scenes, so it shows the order of events across a scene change.
std::vector<std::string> gSceneTrace;

// A component that content can name and fill in, and that reports its own life cycle to
// gSceneTrace as "label.step".
class SceneProbe : public Component {
  ENGINE_TYPE(SceneProbe)
 public:
  std::string label;
  bool keep = false;
  Ref<Object> target;
  Ref<Object> spawn;
  int ticks = 0;
  // These names are the keys that content may use; a key not listed here, such as "speed" in a
  // case below, is rejected as an unknown field.
  static void Reflect(FieldsBuilder<SceneProbe>& b) {
    b.Field("label", &SceneProbe::label);
    b.Field("keep", &SceneProbe::keep);
    b.Field("target", &SceneProbe::target);
    b.Field("spawn", &SceneProbe::spawn);
  }
  void OnCreate() override {
    gSceneTrace.push_back(label + ".create");
    // Works only because the loader fills in the fields before OnCreate runs; the label in the
    // trace relies on the same order.
    if (keep) {
      KeepAcrossLoads(&object());
      StartRoutine(Tick());
    }
  }
  void OnStart() override { gSceneTrace.push_back(label + ".start"); }
  void OnDestroy() override { gSceneTrace.push_back(label + ".destroy"); }
  Routine Tick() {
    // Never finishes, so a tick count that still grows after a load proves that the routine
    // survived it.
    for (;;) {
      co_await NextFrame{};
      ++ticks;
    }
  }
};
}  // namespace

// The string is what content writes as "type"; without the registration the loader would report an
// unknown component type.
ENGINE_REGISTER(SceneProbe, engine::Component, "SceneProbe")

class SceneTest : public testing_support::WorldTest {
 protected:
  SceneTest() {
    // Points scene loading at the test content, and the destructor restores the normal path for
    // tests that follow in the same process.
    Paths::SetContentPath(VELMORAND_SOURCE_DIR "/tests/engine/kernel/content");
    gSceneTrace.clear();
  }
  ~SceneTest() override { Paths::SetContentPath(VELMORAND_SOURCE_DIR "/content"); }
};

TEST_F(SceneTest, LoadSwitchesAtTheEndOfTheFrameAndKeptObjectsRunOn) {
  world().LoadSceneNow(0);
  Frames(1);
  auto* keeper = FindObject("Keeper")->GetComponent<SceneProbe>();
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->label, "keeper");
  // KeepAcrossLoads moved the object out of the scene it was loaded with, which is what spares it
  // when that scene is destroyed.
  EXPECT_EQ(keeper->object().scene(), &world().persistentScene());

  std::vector<std::string> events;
  world().sceneLoaded().Add([&](Scene& s) {
    // Copies the newest trace entry at the moment the event fires, so the text itself tells which
    // step came just before it.
    events.push_back("loaded " + s.name() + " after " + gSceneTrace.back());
  });
  SceneManager::LoadScene(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");  // not before the end of the frame
  int ticksBefore = keeper->ticks;
  // Emptied right before the switch, so the first entry afterwards is the first thing the load
  // did.
  gSceneTrace.clear();
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
  // The old scene's objects were destroyed; the new scene's were created and enabled before the event.
  EXPECT_EQ(gSceneTrace.front(), "local.destroy");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], "loaded Second after switch.create");
  Frames(2);
  // Three frames have run since ticksBefore was read. A routine that died in the load could have
  // gained one tick at most, so more than one extra is required.
  EXPECT_GT(keeper->ticks, ticksBefore + 1);  // its routine kept running through the load
}

TEST_F(SceneTest, AsyncLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
  world().LoadSceneNow(0);
  auto op = SceneManager::LoadSceneAsync(1);
  // Has to be set before any frame runs, or the load could finish and switch scenes by itself.
  op->allowSceneActivation = false;
  // Far more time than the switch takes once it is allowed, so a progress of 0.9 here is a hold
  // and not a slow load.
  Frames(10);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
}

TEST_F(SceneTest, ReloadingTheActiveSceneRebuildsItsObjects) {
  world().LoadSceneNow(1);
  // The reference does not keep the object alive: it turns false once the object is destroyed,
  // which shows that the Switch found after the reload is a new one.
  Ref<Object> lamp(FindObject("Switch"));
  ASSERT_TRUE(lamp);
  SceneManager::LoadScene(1);
  Frames(1);
  EXPECT_FALSE(lamp);
  EXPECT_NE(FindObject("Switch"), nullptr);
}

TEST_F(SceneTest, TemplatesCopyWithReferencesRemappedAndTemplateFieldsResolved) {
  world().LoadSceneNow(1);
  Object* door = FindObject("Door");
  ASSERT_NE(door, nullptr);
  auto* probe = door->GetComponent<SceneProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->target.get(), door->FindChild("Hinge"));  // inside the copy, not the template
  ASSERT_TRUE(probe->spawn);
  // The field points at the template itself, hence the plain name; a copy made by Instantiate gets
  // "(Clone)" appended, as checked below.
  EXPECT_EQ(probe->spawn->name(), "Spark");
  EXPECT_FALSE(probe->spawn->activeInHierarchy());  // a template never runs
  EXPECT_FLOAT_EQ(door->transform().position().x, 1.0f);
  // The quaternion takes w first, so this is no rotation. The copy becomes active although its
  // template is not.
  Object* spark = Instantiate(*probe->spawn, glm::vec3(0, 2, 0), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(spark->name(), "Spark(Clone)");
  EXPECT_TRUE(spark->activeInHierarchy());
  auto* sw = FindObject("Switch")->GetComponent<SceneProbe>();
  EXPECT_EQ(sw->target->name(), "Lamp");
}

TEST_F(SceneTest, AReferenceWithAPathReachesAnObjectInsideTheTreeOfAnId) {
  // "ref" picks the object by id and "path" then walks down its children by name, so "h" with
  // "A/B" must end at B under A.
  Json doc = Json::parse(R"({"objects": [
      {"name": "Holder", "id": "h", "children": [{"name": "A", "children": [{"name": "B"}]}]},
      {"name": "Probe", "components": [{"type": "SceneProbe", "target": {"ref": "h", "path": "A/B"}}]}]})");
  Scene scratch("scratch", -1, true);
  ContentLoader::BuildScene(doc, scratch, "inline");
  Object* probe = nullptr;
  for (Object* root : scratch.GetRootObjects())
    if (root->name() == "Probe") probe = root;
  ASSERT_NE(probe, nullptr);
  ASSERT_TRUE(probe->GetComponent<SceneProbe>()->target);
  EXPECT_EQ(probe->GetComponent<SceneProbe>()->target->name(), "B");
  EXPECT_EQ(probe->GetComponent<SceneProbe>()->target->parent()->name(), "A");
}

// Builds a scene of objects nested inside one another; one level gives {"objects": [{"children":
// []}]}. Each level costs two levels of JSON, an object and an array.
std::string Nested(int levels) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < levels; ++i) text += R"({"children": [)";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text + "]}";
}

TEST_F(SceneTest, BadContentNamesTheFileAndThePlace) {
  const std::string hugeKey(1 << 20, 'k');
  // Each expected text is a fragment of the message. Where it starts with a slash it is the path
  // to the fault in the document, with array positions counted from 0.
  struct Case {
    std::string text;
    std::string expected;
  } cases[] = {
      {R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})",
       "/objects/0/components/0: unknown component type \"NoSuchThing\""},
      {R"({"objects": [{"components": [{"type": "SceneProbe", "speed": 1}]}]})",
       "/objects/0/components/0: unknown field \"speed\""},
      {R"({"objects": [{"components": [{"type": "SceneProbe", "keep": 3}]}]})",
       "/objects/0/components/0/keep: expected true or false"},
      {R"({"objects": [{"components": [{"type": "SceneProbe", "target": {"template": "Nope"}}]}]})",
       "/objects/0/components/0/target: no template named \"Nope\""},
      {R"({"objects": [{"components": [{"type": "SceneProbe", "target": {"ref": "ghost"}}]}]})",
       "/objects/0/components/0/target: no object with the id \"ghost\""},
      {R"({"objects": [{"name": "H", "id": "h", "children": [{"name": "A"}]},
                       {"components": [{"type": "SceneProbe", "target": {"ref": "h", "path": "A/Nope"}}]}]})",
       "/objects/1/components/0/target: no object at \"A/Nope\" under the object \"h\""},
      {R"({"objects": [{"name": "A", "layer": 40}]})", "/objects/0/layer: a layer is a number from 0 to 31"},
      {R"({"objects": [{"nmae": "A"}]})", "/objects/0: unknown key \"nmae\""},
      {R"({"objects": [)", "not valid JSON"},
      {R"({"objects": [{"name": "A", "position": [0, -1e999, 0]}]})",
       "/objects/0/position/1: the number \"-1e999\" is out of range"},
      {R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "label": 1e400}]}]})",
       "/objects/0/components/0/label: the number \"1e400\" is out of range"},
      // Deep enough to overflow the stack of a recursive build.
      {Nested(20000), "nested deeper than 256 levels (under /objects/0/children/0/children/0/...)"},
      // User text is cut in messages, whatever its size.
      {R"({"objects": [{")" + hugeKey + R"(": 1}]})", "unknown key \"kkkkkkkkkk"},
      {R"({"objects": [")" + hugeKey, "not valid JSON"},
      {R"({"objects": [], ")" + hugeKey + R"(": 1e999})",
       "kkkk... (1048576 bytes): the number \"1e999\" is out of range"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.expected);
    auto file = dataDir() / "bad.json";
    // Each case overwrites the same file, and the temporary stream closes here, so the reader
    // below sees the full text.
    std::ofstream(file, std::ios::trunc) << c.text;
    try {
      // Some faults surface while reading and others while building, so both calls sit in the same
      // try block.
      Json doc = ContentLoader::ReadJsonFile(file);
      Scene scratch("scratch", -1, true);
      ContentLoader::BuildScene(doc, scratch, file.string());
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ContentError& e) {
      std::string message = e.what();
      EXPECT_NE(message.find(file.string()), std::string::npos) << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << message.substr(0, 2000);
      // Holds for the cases with a megabyte of key text as well, which proves that the text is
      // cut.
      EXPECT_LT(message.size(), 1000u) << message.substr(0, 2000);
    }
  }
  EXPECT_THROW(ContentLoader::ReadJsonFile(dataDir() / "missing.json"), ContentError);
  // As deep as content may go still loads.
  std::ofstream(dataDir() / "deep.json") << Nested(ContentLoader::kMaxDepth / 2 - 2);
  Scene scratch("scratch", -1, true);
  EXPECT_NO_THROW(
      ContentLoader::BuildScene(ContentLoader::ReadJsonFile(dataDir() / "deep.json"), scratch, "deep"));
}

TEST_F(SceneTest, FieldsNamedLikeNodeKeysLoadFromTheFieldsObject) {
  auto file = dataDir() / "typed.json";
  // The fields sit in their own "fields" object here and not beside "type", so a field may share
  // its name with one of the node's own keys.
  std::ofstream(file) << R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "fields": {"label": "x"}}]}]})";
  Scene scratch("scratch", -1, true);
  ContentLoader::BuildScene(ContentLoader::ReadJsonFile(file), scratch, file.string());
  ASSERT_EQ(scratch.rootCount(), 1u);
  EXPECT_EQ(scratch.GetRootObjects()[0]->GetComponent<SceneProbe>()->label, "x");
  // Opening the file again replaces its old text. The error path must now end in "/fields", the
  // object that holds the unknown name.
  std::ofstream(file) << R"({"objects": [{"components": [{"type": "SceneProbe", "fields": {"nope": 1}}]}]})";
  try {
    Scene other("other", -1, true);
    ContentLoader::BuildScene(ContentLoader::ReadJsonFile(file), other, file.string());
    ADD_FAILURE();
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("/objects/0/components/0/fields: unknown field \"nope\""), std::string::npos)
        << e.what();
  }
}
