/*
 * Drives the device draw benchmark frame by frame with scripted batch times, so that its totals,
 * score and quality choice can be checked exactly. A test queues costs, adds a controller that
 * starts the measurement and lets frames run, while a fake stopwatch takes one cost from the
 * shared queue for each batch. The detecter keeps its outcome in static state, so the fixture
 * resets it before and after each test. One test puts the real clock and draws back, and the last
 * two cover a component that measures without storing a result and the logging of a reference
 * resolution.
 */
#include "core/RUZURE/DevicePerformanceDetecter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <deque>

#include "core/CheckDevice.h"
#include "core/JMGameCtrl.h"
#include "core/PerformanceMode.h"
#include "core/RUZURE/GameData.h"
#include "core/ZqPlayerPrefs.h"
#include "engine/device/Application.h"
#include "engine/device/PublisherSdk.h"
#include "engine/kernel/Screen.h"
#include "engine/object/Object.h"
#include "engine/store/SettingsStore.h"
#include "support/TestWorld.h"

namespace {

using game::RUZURE::DevicePerformanceDetecter;

// Each Stop adds the next scripted cost of one batch (in whole milliseconds) to the running total.
class FakeStopwatch final : public game::RUZURE::IStopwatch {
 public:
  // The queue belongs to the fixture and is shared by the stopwatches its factory makes, so a new
  // one goes on where the last one stopped.
  explicit FakeStopwatch(std::deque<std::int64_t>* costs) : costs_(costs) {}
  void Start() override {}
  void Stop() override {
    // An exhausted queue leaves the total as it is, so a batch beyond the script costs 0 ms.
    if (!costs_->empty()) {
      total_ += costs_->front();
      costs_->pop_front();
    }
  }
  // Start does not reset the total, so costs of 5, 5 and 5 read as 5, 10 and 15.
  std::int64_t ElapsedMilliseconds() const override { return total_; }

 private:
  std::deque<std::int64_t>* costs_;
  std::int64_t total_ = 0;
};

class BenchmarkTest : public testing_support::WorldTest {
 protected:
  BenchmarkTest() {
    game::ZqPlayerPrefs::ClearCaches();
    DevicePerformanceDetecter::ResetStatics();
    // This hook and the next capture the fixture, so neither may be called once it is destroyed.
    DevicePerformanceDetecter::SetStopwatchFactory(
        [this] { return std::make_unique<FakeStopwatch>(&costs); });
    // The scripted costs stand for the draws, which need not be made.
    DevicePerformanceDetecter::SetBatchWork([this] { ++batchesRun; });
  }
  ~BenchmarkTest() override {
    DevicePerformanceDetecter::ResetStatics();
    game::ZqPlayerPrefs::ClearCaches();
    engine::PublisherSdk::UseDefaults();
  }
  // Every measuring frame: `batches` batches of `costEach` ms.
  void Script(int frames, int batches, std::int64_t costEach) {
    // Costs go in the order they will be used: Script(11, 3, 5) queues 33 entries of 5.
    for (int f = 0; f < frames; ++f)
      for (int b = 0; b < batches; ++b) costs.push_back(costEach);
  }
  // With false as the default, a missing key and a stored false look the same here.
  bool Stored(const char* key) { return game::RUZURE::GameData::GetBool(key, false); }

  std::deque<std::int64_t> costs;
  int batchesRun = 0;
};

TEST_F(BenchmarkTest, SlowDeviceIsLowQuality) {
  // Each frame: batch 1 costs 5 (sum 5), batch 2 adds 5 (running total 10, sum 15), batch 3 (15, sum 30 >
  // 16).
  Script(11, 3, 5);
  // The yellow line checked below goes through the game's log, which stays off without this
  // switch.
  ASSERT_TRUE(engine::PublisherSdk::ConfigureFromText(R"({"switches": {"LOGENABLE": true}})", "test"));
  bool called = false;
  auto* ctrl = engine::Object::Create("Ctrl")->AddComponent<game::JMGameCtrl>();
  (void)ctrl;
  Frames(1);
  DevicePerformanceDetecter* detecter = DevicePerformanceDetecter::Instance();
  // The controller has already begun the measurement. This second request must not restart it: the
  // totals still count eleven frames, and its callback runs as well.
  detecter->StartDetectPerformance([&] { called = true; });
  Frames(10);  // the first frame set the probe up; ten measuring frames since
  EXPECT_FALSE(DevicePerformanceDetecter::IsDetected);
  EXPECT_FALSE(log().Contains("score:"));
  Frames(2);
  ASSERT_TRUE(DevicePerformanceDetecter::IsDetected);
  // 100 draws in each of 3 batches over 11 frames make 3300.
  EXPECT_EQ(detecter->_TotalDrawTimes, 11 * 300);
  // The running totals 5, 10 and 15 are summed to 30 ms a frame, 330 in all, and 3300 / 330 gives
  // the score of 10.
  EXPECT_EQ(detecter->_TotalDrawMilliseconds, 11 * 30);
  EXPECT_FLOAT_EQ(detecter->TestScore, 10.0f);
  EXPECT_TRUE(DevicePerformanceDetecter::IsLowQuality);
  EXPECT_TRUE(Stored(DevicePerformanceDetecter::kDetectedKey));
  EXPECT_TRUE(Stored(DevicePerformanceDetecter::kLowQualityKey));
  // The words are joined by no-break spaces, so a search text with ordinary spaces would not
  // match. The logged time and draws are a tenth of the totals: 330 becomes 33 and 3300 becomes
  // 330.
  EXPECT_TRUE(
      log().Contains("Performance\u00A0test\u00A0draw\u00A0mesh\u00A0time(MS):\u00A0"
                     "33,\u00A0draw\u00A0times:\u00A0"
                     "330,\u00A0score:\u00A0"
                     "10"));
  EXPECT_TRUE(called);
  EXPECT_EQ(engine::Application::TargetFrameRate(), 30);
  EXPECT_TRUE(log().Contains("<color=yellow>性能差：30</color>")) << "through the game's log";
  EXPECT_EQ(detecter->obj.get(), nullptr);
}

TEST_F(BenchmarkTest, FastDeviceIsNormalQualityAndSecondControllerIsImmediate) {
  // A fast device: 999 free batches, then one of 17 ms ends the frame: 1000 batches, 17 ms each frame.
  for (int f = 0; f < 11; ++f) {
    Script(1, 999, 0);
    costs.push_back(17);
  }
  engine::Object::Create("Ctrl")->AddComponent<game::JMGameCtrl>();
  Frames(14);
  ASSERT_TRUE(DevicePerformanceDetecter::IsDetected);
  DevicePerformanceDetecter* detecter = DevicePerformanceDetecter::Instance();
  EXPECT_EQ(detecter->_TotalDrawTimes, 11 * 100000);
  // 1100000 draws over 187 ms is about 5882.35, far above the limit of 120.
  EXPECT_NEAR(detecter->TestScore, 100000.0f / 17.0f, 0.01f);
  EXPECT_FALSE(DevicePerformanceDetecter::IsLowQuality);
  EXPECT_FALSE(Stored(DevicePerformanceDetecter::kLowQualityKey));
  EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
  EXPECT_FALSE(log().Contains("性能好")) << "the game's log is off without the publisher's switch";

  // Neither outcome sets 15, so finding 60 afterwards proves that the second controller applied
  // the known result itself. The unchanged frame count shows that nothing was measured again.
  engine::Application::SetTargetFrameRate(15);
  engine::Object::Create("Ctrl2")->AddComponent<game::JMGameCtrl>();
  Frames(1);
  EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
  EXPECT_EQ(detecter->_FrameCount, 11);
}

// One measuring frame of 24 batches: 23 that cost nothing, then one of `lastCost` ms, which ends the frame.
class ThresholdTest : public BenchmarkTest,
                      public testing::WithParamInterface<std::pair<std::int64_t, bool>> {};

// Both costs exceed the 16 ms budget, so each frame ends at batch 24 after 2400 draws. The score
// is 120 for 20 ms and about 114.29 for 21 ms, and only a score strictly below 120 is low.
TEST_P(ThresholdTest, ScoreBelow120IsLowQuality) {
  auto [lastCost, low] = GetParam();
  for (int f = 0; f < 11; ++f) {
    Script(1, 23, 0);
    costs.push_back(lastCost);
  }
  engine::Object::Create("Ctrl")->AddComponent<game::JMGameCtrl>();
  Frames(14);
  ASSERT_TRUE(DevicePerformanceDetecter::IsDetected);
  EXPECT_FLOAT_EQ(DevicePerformanceDetecter::Instance()->TestScore, 2400.0f / static_cast<float>(lastCost));
  EXPECT_EQ(DevicePerformanceDetecter::IsLowQuality, low);
  EXPECT_EQ(Stored(DevicePerformanceDetecter::kLowQualityKey), low);
}

// 2400 draws in 20 ms is exactly 120; in 21 ms it is just below.
INSTANTIATE_TEST_SUITE_P(Edges, ThresholdTest,
                         testing::Values(std::pair<std::int64_t, bool>{20, false},
                                         std::pair<std::int64_t, bool>{21, true}));

TEST_F(BenchmarkTest, ZeroTimeScoresInfinityAndNormalQuality) {
  Script(11, 1000, 0);  // never over budget: every frame runs its 1000 batches at 0 ms
  engine::Object::Create("Ctrl")->AddComponent<game::JMGameCtrl>();
  Frames(14);
  ASSERT_TRUE(DevicePerformanceDetecter::IsDetected);
  // Dividing the draws by 0 ms gives infinity, which is not below 120, so the device counts as
  // normal.
  EXPECT_TRUE(std::isinf(DevicePerformanceDetecter::Instance()->TestScore));
  EXPECT_EQ(batchesRun, 11 * 1000);
  EXPECT_FALSE(DevicePerformanceDetecter::IsLowQuality);
  EXPECT_TRUE(log().Contains("score:\u00A0Infinity"));
}

TEST_F(BenchmarkTest, TheProbeIsDrawnForRealAndScoredOnThisMachine) {
  DevicePerformanceDetecter::SetStopwatchFactory(nullptr);  // the steady clock and the real draws
  DevicePerformanceDetecter::SetBatchWork(nullptr);
  engine::Object::Create("Ctrl")->AddComponent<game::JMGameCtrl>();
  Frames(14);
  ASSERT_TRUE(DevicePerformanceDetecter::IsDetected);
  DevicePerformanceDetecter* detecter = DevicePerformanceDetecter::Instance();
  EXPECT_TRUE(std::isfinite(detecter->TestScore)) << "the draws took time";
  EXPECT_GT(detecter->TestScore, 0.0f);
  // The score depends on the machine, so the flag is tied to the limit and no fixed quality is
  // expected.
  EXPECT_EQ(DevicePerformanceDetecter::IsLowQuality, detecter->TestScore < 120.0f);
  // The sphere stands in the middle of the probe's picture, lit from the eye; the corners stay empty.
  const engine::FrameBuffer& picture = detecter->probeFrame();
  const engine::Rgba8 centre = picture.At(picture.width() / 2, picture.height() / 2);
  // A fifth of the width right of the centre is still on the sphere, but there the surface turns
  // away from the eye and is darker.
  const engine::Rgba8 rim = picture.At(picture.width() / 2 + picture.width() / 5, picture.height() / 2);
  EXPECT_GT(centre.r, rim.r);
  EXPECT_GT(rim.r, 0);
  EXPECT_EQ(picture.At(0, 0).r, 0);
  std::printf("probe score on this machine: %g (%d draws in %lld ms)\n", detecter->TestScore,
              detecter->_TotalDrawTimes, static_cast<long long>(detecter->_TotalDrawMilliseconds));
}

TEST_F(BenchmarkTest, StoredFlagsDoNotSkipTheMeasurement) {
  // A flag left by an earlier run must not count as this run's result: the test expects the begin
  // line and a full measurement.
  game::RUZURE::GameData::SetBool(DevicePerformanceDetecter::kDetectedKey, true);
  Script(11, 3, 5);
  engine::Object::Create("Ctrl")->AddComponent<game::JMGameCtrl>();
  Frames(2);
  EXPECT_FALSE(DevicePerformanceDetecter::IsDetected);
  EXPECT_TRUE(log().Contains("Performance\u00A0test\u00A0begin----------------"));
  Frames(12);
  EXPECT_TRUE(DevicePerformanceDetecter::IsDetected);
}

}  // namespace

namespace {

TEST_F(BenchmarkTest, CameraCopyOnlyReports) {
  Script(11, 3, 5);
  auto* check = engine::Object::Create("Camera")->AddComponent<game::CheckDevice>();
  Frames(13);
  EXPECT_EQ(check->_State, 2);
  EXPECT_FLOAT_EQ(check->TestScore, 10.0f);
  EXPECT_TRUE(
      log().Contains("score:\u00A0"
                     "10"));
  EXPECT_FALSE(DevicePerformanceDetecter::IsDetected);
  // HasKey is asked because reading the flag with a default of false could not tell an absent key
  // from a stored false.
  EXPECT_FALSE(engine::SettingsStore::Current().HasKey(DevicePerformanceDetecter::kDetectedKey));
}

TEST_F(BenchmarkTest, PerformanceModeLogsTheResolution) {
  engine::Screen::SetResolution(1500, 3000);
  auto* object = engine::Object::Create("Mode");
  // The object stays inactive while the fields are set, so that activation finds them filled in.
  object->SetActive(false);
  auto* mode = object->AddComponent<game::PerformanceMode>();
  mode->platforms = {"Phone", "Linux"};
  mode->useReferenceHeight = true;
  object->SetActive(true);
  EXPECT_EQ(log().Count("PERFORMANCE MODE: ENABLED!"), 1);
  // The ratio is 1334 / 3000 = 0.44466665, and the width follows as 1500 * 0.44466665 = 667. The
  // message gives the height first.
  EXPECT_TRUE(
      log().Contains("PERFORMANCE MODE: SET TO REFERENCE RESOLUTION (1334 x 667) with reference height: 1334 "
                     "with ratio: 0.44466665"));
}

}  // namespace
