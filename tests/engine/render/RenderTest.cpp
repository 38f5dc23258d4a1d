// The drawing layer: PNG files any reader accepts, and frames that show what the world and the canvas say.
#include <cmath>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "PngDecoder.h"
#include "engine/device/Application.h"
#include "engine/kernel/Screen.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/kernel/Camera.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/kernel/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

namespace render_test {
// An image with the stencil test "not equal": drawn outside the mask above it.
class HoleImage : public engine::Image {
  ENGINE_TYPE(HoleImage)
 public:
  // The cutout test relies on this answer to have the image painted where its parent mask is not.
  bool DrawsOutsideMask() const override { return true; }
};
}  // namespace render_test
// Stands outside the namespaces, so the type is given with its full name.
ENGINE_REGISTER(render_test::HoleImage, engine::Image, "HoleImage")

namespace {

using engine::FrameBuffer;
using engine::Rgba8;

const Rgba8 kBlack{0, 0, 0, 255};
const Rgba8 kRed{255, 0, 0, 255};
const Rgba8 kBlue{0, 0, 255, 255};

// Flat areas (which the fast form turns into matches) beside noise (which stays literal).
FrameBuffer PatternFrame(int width, int height) {
  FrameBuffer f(width, height);
  // A fixed seed gives the same noise on each run, so a failing case can be repeated. The unsigned
  // multiplication wraps by definition.
  uint32_t seed = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      seed = seed * 1103515245u + 12345u;
      // Takes bits 16 to 23, since the low bits of such a generator repeat after short periods.
      const uint8_t noise = static_cast<uint8_t>(seed >> 16);
      // At width 1 the half is 0, so the single pixel comes from the noise branch. The narrowing
      // casts wrap: in row 37, y * 7 = 259 is stored as 3.
      if (x < width / 2)
        f.Set(x, y, Rgba8{static_cast<uint8_t>(y * 7), 40, 200, 255});
      else
        f.Set(x, y,
              Rgba8{noise, static_cast<uint8_t>(noise ^ 0x5A), static_cast<uint8_t>(x),
                    static_cast<uint8_t>(noise | 1)});
    }
  return f;
}

// Pins the writer's sums to known values, apart from the decoder's own versions, so both being
// wrong in the same way would still show. In the long case 100000 bytes of 255 plus the starting 1
// make 25500001, which leaves 12332 modulo 65521: 0x302C, the low half of the expected value.
TEST(PngWriterTest, ChecksumsMatchTheirStandardValues) {
  EXPECT_EQ(engine::PngWriter::Crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(engine::PngWriter::Crc32(""), 0u);
  EXPECT_EQ(engine::PngWriter::Adler32("Wikipedia"), 0x11E60398u);
  EXPECT_EQ(engine::PngWriter::Adler32(""), 1u);
  // Long enough that the sums must be reduced along the way.
  EXPECT_EQ(engine::PngWriter::Adler32(std::string(100000, '\xFF')), 0x149A302Cu);
}

// Encodes a frame, decodes it with the separate reader and compares size, chunks and pixels. A row
// takes 4 * width + 1 bytes. At width 2000 that is 8001, so a match can reach the row above; at
// 9000 it is 36001, beyond deflate's limit of 32768.
TEST(PngWriterTest, FramesRoundTripThroughAStrictReader) {
  struct Case {
    const char* name;
    int width, height;
    engine::PngCompression compression;
  } cases[] = {
      {"one pixel, stored", 1, 1, engine::PngCompression::Stored},
      {"one pixel, fast", 1, 1, engine::PngCompression::Fast},
      {"odd size, fast", 37, 23, engine::PngCompression::Fast},
      // 200 x 100 x 4 plus filter bytes is over 64 KiB: several stored blocks.
      {"several stored blocks", 200, 100, engine::PngCompression::Stored},
      {"wide rows, fast", 2000, 6, engine::PngCompression::Fast},
      // Rows wider than the farthest a match may reach back.
      {"rows beyond the match window, fast", 9000, 3, engine::PngCompression::Fast},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FrameBuffer frame = PatternFrame(c.width, c.height);
    const render_test::DecodedPng png =
        render_test::DecodePng(engine::PngWriter::Encode(frame, c.compression));
    // Stops here on an error, since the size and pixels would then mean nothing.
    ASSERT_EQ(png.error, "");
    EXPECT_EQ(png.width, static_cast<uint32_t>(c.width));
    EXPECT_EQ(png.height, static_cast<uint32_t>(c.height));
    // The exact list also demands a single IDAT chunk, in its place between the other two.
    EXPECT_EQ(png.chunkTypes, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    // Both sides hold the top row first, so they can be compared directly. Comparing to a bool
    // keeps a failure from printing whole pixel arrays.
    EXPECT_TRUE(png.rgba == frame.bytes());
  }
}

// The raw frame is 1080 * 1920 * 4 = 8294400 bytes, so the file must stay under 82944. It is
// decoded as well, since a small but broken file would pass the size check alone.
TEST(PngWriterTest, TheFastFormShrinksFlatFrames) {
  FrameBuffer frame(1080, 1920);
  frame.Clear({0.19f, 0.30f, 0.47f, 1.0f});
  frame.FillRect(100, 100, 600, 900, {1, 0, 0, 1});
  const std::string png = engine::PngWriter::Encode(frame, engine::PngCompression::Fast);
  EXPECT_LT(png.size(), frame.bytes().size() / 100);
  EXPECT_EQ(render_test::DecodePng(png).error, "");
}

// Refusal has three visible signs: a false result, no file on the disk and a logged reason.
TEST(PngWriterTest, AnEmptyFrameIsRefusedNotWritten) {
  testing_support::TempDir dir;
  engine::LogCapture log;
  EXPECT_FALSE(engine::PngWriter::Write(dir.path() / "empty.png", FrameBuffer()));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "empty.png"));
  EXPECT_TRUE(log.Contains("the frame is empty"));
}

TEST(FrameBufferTest, ScreenRowsCountFromTheBottomAndDrawingClips) {
  FrameBuffer frame(4, 3);
  frame.Clear({0, 0, 0, 1});
  // With three rows, y = 0 is memory row 2. The two Row checks below would swap their results if y
  // counted from the top.
  frame.Set(0, 0, kRed);  // bottom left: the last row in memory
  EXPECT_EQ(frame.Row(2)[0], 255);
  EXPECT_EQ(frame.Row(0)[0], 0);
  frame.FillRect(-10, -10, 100, 100, {0, 0, 1, 1});  // far outside: clipped, no crash
  EXPECT_EQ(frame.At(3, 2), kBlue);
  // Reading outside the frame answers transparent black, which differs from the opaque colours
  // drawn here.
  EXPECT_EQ(frame.At(4, 0), (Rgba8{0, 0, 0, 0}));
  // Red and green become 0.5 * 255 = 127.5, rounded to 128. Blue is 255 on both sides and stays,
  // and the result remains opaque.
  frame.FillRect(0, 0, 4, 3, {1, 1, 1, 0.5f});  // half-transparent white over blue
  EXPECT_EQ(frame.At(1, 1), (Rgba8{128, 128, 255, 255}));
}

// Shared scene helpers for the drawing tests. Screen positions in the tests are pixels of a 160 x
// 90 frame with the origin at the bottom left.
class RenderTest : public testing_support::WorldTest {
 protected:
  // Sets the size before a test builds its scene, because the expected pixel positions depend on
  // it.
  RenderTest() { engine::Screen::SetResolution(kWidth, kHeight); }

  engine::RenderSystem& render() { return world().GetSystem<engine::RenderSystem>(); }

  // An overlay canvas (one unit = one pixel) with the given sorting order.
  engine::Object* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    engine::Object* o = engine::Object::Create(name);
    o->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    o->AddComponent<engine::RectTransform>();
    return o;
  }
  // An image with its lower-left corner at (x, y) on the screen.
  engine::Image* MakeImage(engine::Object* canvas, glm::vec2 min, glm::vec2 size, glm::vec4 colour) {
    engine::Object* o = engine::Object::Create("Image", canvas);
    auto* rt = o->AddComponent<engine::RectTransform>();
    // With both anchors on the parent's lower-left corner, sizeDelta is the size itself and
    // anchoredPosition is an offset from that corner. Spread anchors would add the parent's size.
    rt->anchorMin = rt->anchorMax = {0, 0};
    // Makes anchoredPosition place the image's lower-left corner rather than some other point of
    // it.
    rt->pivot = {0, 0};
    rt->anchoredPosition = min;
    rt->sizeDelta = size;
    auto* image = o->AddComponent<engine::Image>();
    image->color = colour;
    return image;
  }

  static constexpr int kWidth = 160, kHeight = 90;
};

// The rectangle is half open: x runs from 40 to 69 and y from 20 to 29. The points tested for
// black lie one pixel beyond each side, so an edge that is off by one fails.
TEST_F(RenderTest, AnImageFillsItsRectangleAndNothingElse) {
  engine::Object* canvas = MakeCanvas("Canvas");
  MakeImage(canvas, {40, 20}, {30, 10}, {1, 0, 0, 1});
  const FrameBuffer& f = render().DrawNow();
  ASSERT_EQ(f.width(), kWidth);
  ASSERT_EQ(f.height(), kHeight);
  EXPECT_EQ(f.At(55, 25), kRed);  // centre
  EXPECT_EQ(f.At(40, 20), kRed);  // first pixel inside
  EXPECT_EQ(f.At(69, 29), kRed);  // last pixel inside
  for (auto [x, y] : {std::pair{39, 25}, {70, 25}, {55, 19}, {55, 30}, {0, 0}})
    EXPECT_EQ(f.At(x, y), kBlack) << x << "," << y;
}

// The two alphas multiply: 0.5 * 0.5 * 255 = 63.75 is drawn as 64. The same objects serve each
// case, so a changed alpha must take effect at the next draw without rebuilding anything.
TEST_F(RenderTest, GroupAlphaScalesTheImage) {
  struct Case {
    float groupAlpha, imageAlpha;
    uint8_t red;
  } cases[] = {{1.0f, 1.0f, 255}, {0.0f, 1.0f, 0}, {0.5f, 1.0f, 128}, {0.5f, 0.5f, 64}};
  engine::Object* canvas = MakeCanvas("Canvas");
  auto* group = canvas->AddComponent<engine::CanvasGroup>();
  engine::Image* image = MakeImage(canvas, {10, 10}, {20, 20}, {1, 0, 0, 1});
  for (const Case& c : cases) {
    group->alpha = c.groupAlpha;
    image->color.a = c.imageAlpha;
    EXPECT_EQ(render().DrawNow().At(20, 20), (Rgba8{c.red, 0, 0, 255}))
        << c.groupAlpha << " x " << c.imageAlpha;
  }
}

TEST_F(RenderTest, TheHigherSortingOrderDrawsOnTopWhateverTheSceneOrder) {
  // Red has order 5 and blue order 1 in both rounds; only the order of creation changes. A painter
  // that ignored sortingOrder would fail one of the rounds.
  for (bool redFirst : {true, false}) {
    SCOPED_TRACE(redFirst ? "red made first" : "blue made first");
    engine::Object* a = MakeCanvas(redFirst ? "Red" : "Blue", redFirst ? 5 : 1);
    engine::Object* b = MakeCanvas(redFirst ? "Blue" : "Red", redFirst ? 1 : 5);
    engine::Object* red = redFirst ? a : b;
    engine::Object* blue = redFirst ? b : a;
    MakeImage(red, {0, 0}, {50, 50}, {1, 0, 0, 1});
    MakeImage(blue, {0, 0}, {50, 50}, {0, 0, 1, 1});
    EXPECT_EQ(render().DrawNow().At(25, 25), kRed);
    // Within one canvas, the later sibling is on top.
    MakeImage(red, {0, 0}, {10, 10}, {0, 0, 1, 1});
    EXPECT_EQ(render().DrawNow().At(5, 5), kBlue);
    // Clears the scene at once, so the next round does not draw over canvases left from this one.
    engine::DestroyImmediate(a);
    engine::DestroyImmediate(b);
  }
}

// A quarter of 100 pixels fills x from 0 to 24. The probes at 24 and 26 sit on either side of the
// boundary; filled from the right, the part runs from 75 to 99.
TEST_F(RenderTest, AFilledImageShowsOnlyItsFilledPart) {
  engine::Object* canvas = MakeCanvas("Canvas");
  engine::Image* bar = MakeImage(canvas, {0, 0}, {100, 10}, {1, 0, 0, 1});
  bar->type = engine::ImageType::Filled;
  bar->fillMethod = engine::FillMethod::Horizontal;
  bar->SetFillAmount(0.25f);
  const FrameBuffer& f = render().DrawNow();
  EXPECT_EQ(f.At(10, 5), kRed);
  EXPECT_EQ(f.At(24, 5), kRed);
  EXPECT_EQ(f.At(26, 5), kBlack);
  EXPECT_EQ(f.At(90, 5), kBlack);
  bar->fillOrigin = 1;  // from the right
  EXPECT_EQ(render().DrawNow().At(90, 5), kRed);
  EXPECT_EQ(render().DrawNow().At(10, 5), kBlack);
}

// The expected positions come from the camera's own projection, so the test ties the painter to
// WorldToScreenPoint instead of to fixed pixel numbers.
TEST_F(RenderTest, AWorldBoxLandsWhereTheCameraProjectsIt) {
  engine::Object* camObject = engine::Object::Create("Camera");
  camObject->SetTag("MainCamera");
  auto* camera = camObject->AddComponent<engine::Camera>();
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = {0, 0, 1, 1};
  // The camera looks along +z from -10, so the box at z = 2 is in front of it.
  camObject->transform().SetPosition({0, 0, -10});

  engine::Object* box = engine::Object::Create("Box");
  box->transform().SetPosition({3, 1, 2});
  auto* renderer = box->AddComponent<engine::MeshRenderer>();
  auto material = engine::Material::Create("Standard");
  material->SetMainColor({0, 1, 0, 1});
  renderer->SetSharedMaterial(material);

  const glm::vec3 centre = camera->WorldToScreenPoint({3, 1, 2});
  const FrameBuffer& f = render().DrawNow();
  EXPECT_EQ(f.At(static_cast<int>(centre.x), static_cast<int>(centre.y)), (Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(f.At(5, 5), kBlue);  // the camera's background elsewhere
  // Its edges are darker than its inside.
  const glm::vec3 corner = camera->WorldToScreenPoint({3.5f, 1.5f, 1.5f});  // the near face's top right
  // One pixel inward from the projected corner, where the darker edge is expected. The checks
  // accept a range of greens, asking just that the edge is neither black nor the full colour.
  const Rgba8 edge = f.At(static_cast<int>(corner.x) - 1, static_cast<int>(corner.y) - 1);
  EXPECT_GT(edge.g, 0);
  EXPECT_LT(edge.g, 255);

  // Behind the camera it is not drawn at all; with no material it is grey.
  box->transform().SetPosition({0, 0, -20});
  // The box now lies on the camera's axis, ten units behind it. A painter that projected it anyway
  // would put it at the screen centre, so that pixel is tested.
  EXPECT_EQ(render().DrawNow().At(kWidth / 2, kHeight / 2), kBlue);
  // Brings the box back in front, so the next check sees the missing material and not a missing
  // box.
  box->transform().SetPosition({0, 0, 0});
  // The cast gives the null a pointer type for the call.
  renderer->SetSharedMaterial(static_cast<engine::Material*>(nullptr));
  EXPECT_EQ(render().DrawNow().At(kWidth / 2, kHeight / 2), (Rgba8{153, 153, 153, 255}));
}

// The zone has a collider but no renderer, so whatever appears there comes from the outline
// drawing. The first draw shows that it is off unless asked for.
TEST_F(RenderTest, ColliderOutlinesShowOnlyWhenAsked) {
  engine::Object* camObject = engine::Object::Create("Camera");
  camObject->SetTag("MainCamera");
  auto* camera = camObject->AddComponent<engine::Camera>();
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = {0, 0, 1, 1};
  camera->orthographic = true;
  camObject->transform().SetPosition({0, 0, -10});
  engine::Object* zone = engine::Object::Create("Zone");
  zone->AddComponent<engine::BoxCollider>()->size = {4, 2, 1};
  // The orthographic view is 10 units high over 90 pixels: the box spans x 62..98, y 36..54.
  const glm::vec3 low = camera->WorldToScreenPoint({-2, -1, 0});
  // Finds the first column whose centre is not left of the edge. Pixel x has its centre at x +
  // 0.5, so an edge at 62.0 gives ceil(61.5) = 62.
  const int edgeX = static_cast<int>(std::ceil(low.x - 0.5f)), midY = kHeight / 2;
  EXPECT_EQ(render().DrawNow().At(edgeX, midY), kBlue);
  render().painter().drawColliders = true;
  const FrameBuffer& f = render().DrawNow();
  EXPECT_EQ(f.At(edgeX, midY), (Rgba8{51, 255, 77, 255}));
  EXPECT_EQ(f.At(kWidth / 2, midY), kBlue);  // outlines only
}

// Counts non-black pixels instead of comparing glyph shapes, which depend on the font. The
// rectangle covers x from 20 to 139 and y from 20 to 59, and no ink may fall outside it.
TEST_F(RenderTest, TextIsDrawnInsideItsRectangle) {
  engine::Object* canvas = MakeCanvas("Canvas");
  engine::Object* o = engine::Object::Create("Label", canvas);
  auto* rt = o->AddComponent<engine::RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
  rt->anchoredPosition = {20, 20};
  rt->sizeDelta = {120, 40};
  auto* text = o->AddComponent<engine::Text>();
  text->text = "Hi 你好";
  text->fontSize = 20;
  text->alignment = engine::TextAnchor::MiddleCenter;
  const FrameBuffer& f = render().DrawNow();
  int inside = 0, outside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (f.At(x, y) == kBlack) continue;
      (x >= 20 && x < 140 && y >= 20 && y < 60 ? inside : outside)++;
    }
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
  // Placement is checked just when the text drawer reports itself available; the checks above hold
  // in either case.
  if (render().painter().text().available()) {
    // Centred: ink on both sides of the middle, none in the outer columns.
    int left = 0, right = 0, margins = 0;
    // Splits the rectangle at its middle, x = 80, and sets aside ten columns at each end as
    // margins that must stay empty.
    for (int y = 20; y < 60; ++y)
      for (int x = 20; x < 140; ++x) {
        if (f.At(x, y) == kBlack) continue;
        (x < 30 || x >= 130 ? margins : x < 80 ? left : right)++;
      }
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
    EXPECT_EQ(margins, 0);
  }
}

// Frames count from 1, so with an interval of 2 and five frames, numbers 2 and 4 are written.
TEST_F(RenderTest, SnapshotsWriteEveryNthFrameAsAPng) {
  const auto folder = dataDir() / "frames";
  std::filesystem::create_directories(folder);
  MakeImage(MakeCanvas("Canvas"), {0, 0}, {10, 10}, {1, 0, 0, 1});
  render().EnableSnapshots(folder, 2);
  Frames(5);
  EXPECT_EQ(render().snapshotsWritten(), 2);
  for (int frame = 1; frame <= 5; ++frame)
    EXPECT_EQ(std::filesystem::exists(folder / engine::RenderSystem::SnapshotFileName(frame)), frame % 2 == 0)
        << frame;
  EXPECT_EQ(engine::RenderSystem::SnapshotFileName(123), "frame_000123.png");
  auto bytes = engine::Files::ReadAll(folder / "frame_000004.png");
  // ReadAll answers an optional, so it must be known to hold a value before it is dereferenced.
  ASSERT_TRUE(bytes);
  const render_test::DecodedPng png = render_test::DecodePng(*bytes);
  ASSERT_EQ(png.error, "");
  EXPECT_EQ(png.width, static_cast<uint32_t>(kWidth));
  // The bottom-left pixel is the last row's first.
  const size_t bottomLeft = static_cast<size_t>(kHeight - 1) * kWidth * 4;
  EXPECT_EQ(png.rgba[bottomLeft], 255);

  // A folder that vanishes stops the snapshots with one error, not one per frame.
  std::filesystem::remove_all(folder);
  // Four more frames include two that are due, 6 and 8. The count must not move, and a single
  // message must be logged for both.
  Frames(4);
  EXPECT_EQ(render().snapshotsWritten(), 2);
  EXPECT_EQ(log().Count("snapshots stopped"), 1);
}

}  // namespace

namespace {

// Needs a display (run under xvfb-run to include it); skipped elsewhere.
TEST_F(RenderTest, AWindowOpensShowsFramesAndCloses) {
  if (!engine::Window::DisplayNamed()) GTEST_SKIP() << "no display";
  std::string error;
  ASSERT_TRUE(render().OpenWindow("test", error)) << error;
  MakeImage(MakeCanvas("Canvas"), {0, 0}, {10, 10}, {1, 0, 0, 1});
  Frames(3);
  // Reads the last frame without calling DrawNow, so the pixel must come from the frames that were
  // run.
  EXPECT_EQ(render().frame().At(5, 5), kRed);  // drawn every frame while the window is open
  EXPECT_FALSE(engine::Application::QuitRequested());
  render().CloseWindow();
  EXPECT_FALSE(render().windowOpen());
}

// Covers overlap that sorting whole objects by their centres gets wrong. The floor's centre is
// about 18.8 units from the camera and the block's about 27.9, so painting the farther centre
// first would lay the floor over the block.
TEST_F(RenderTest, TheNearerSurfaceCoversTheFartherWhereverTheirCentresLie) {
  engine::Object* camObject = engine::Object::Create("Camera");
  camObject->SetTag("MainCamera");
  camObject->AddComponent<engine::Camera>();
  camObject->transform().SetPosition({0, 8, -12});
  camObject->transform().SetEulerAngles({20, 0, 0});
  auto solid = [](const char* name, glm::vec3 at, glm::vec3 size, glm::vec4 colour) {
    engine::Object* o = engine::Object::Create(name);
    o->transform().SetPosition(at);
    o->transform().SetLocalScale(size);
    auto material = engine::Material::Create("Standard");
    material->SetMainColor(colour);
    o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return o;
  };
  // Made nearest first, so that drawing in the order they were made would get every case wrong: a wall
  // between the camera and a block at the far end of a long floor whose centre is nearer than the block's.
  engine::Object* wall = solid("Wall", {0, 1, 5}, {6, 6, 0.5f}, {0, 1, 0, 1});
  // Kept off for the first draw, which must show the block. Turning it on later changes nothing
  // else in the scene.
  wall->SetActive(false);
  solid("Block", {0, 1.1f, 15}, {1, 2, 1}, {1, 0, 0, 1});
  solid("Floor", {0, 0, 5}, {4, 0.2f, 30}, {0, 0, 1, 1});
  // The middle of the block's front face: its centre is at z = 15 and it is one unit deep, so the
  // face is at 14.5. The line from the camera to this point also passes through the wall.
  const glm::vec3 at = engine::Camera::main()->WorldToScreenPoint({0, 1.1f, 14.5f});
  EXPECT_GT(render().DrawNow().At(static_cast<int>(at.x), static_cast<int>(at.y)).r, 100);
  wall->SetActive(true);
  // The same pixel as before. Red must be gone completely, while green may be shaded and so has
  // just a lower bound.
  const Rgba8 hidden = render().DrawNow().At(static_cast<int>(at.x), static_cast<int>(at.y));
  EXPECT_EQ(hidden.r, 0);
  EXPECT_GT(hidden.g, 100);
}

// The window covers x from 60 to 99 and y from 30 to 59. The cover is its child, but draws outside
// the mask instead of inside it.
TEST_F(RenderTest, ACutoutIsDrawnAroundItsMaskAndEverywhereOnceTheMaskHasShut) {
  engine::Object* canvas = MakeCanvas("Canvas");
  engine::Image* window = MakeImage(canvas, {60, 30}, {40, 30}, {1, 1, 1, 1});
  // The window still masks but does not paint its own white, so black inside the hole is the
  // untouched frame.
  window->object().AddComponent<engine::Mask>()->showMaskGraphic = false;
  engine::Object* cover = engine::Object::Create("Cover", &window->object());
  // Far larger than the 160 x 90 screen, so it reaches the screen corners tested below.
  cover->AddComponent<engine::RectTransform>()->sizeDelta = {1000, 1000};
  cover->AddComponent<render_test::HoleImage>()->color = {1, 0, 0, 1};
  const FrameBuffer& f = render().DrawNow();
  EXPECT_EQ(f.At(80, 45), kBlack);  // inside the window
  for (auto [x, y] : {std::pair{59, 45}, {100, 45}, {80, 29}, {80, 60}, {0, 0}, {159, 89}})
    EXPECT_EQ(f.At(x, y), kRed) << x << "," << y;
  // The anchors coincide, so this gives a negative width and height and the mask has no area.
  // Nothing is then cut out, and the cover must fill the former hole too.
  window->rectTransform()->sizeDelta = {-140, -140};  // shut
  EXPECT_EQ(render().DrawNow().At(80, 45), kRed);
}

}  // namespace
