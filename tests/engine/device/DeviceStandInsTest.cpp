// Haptics, notifications and application: the small stand-ins that only keep state and record calls.
#include <gtest/gtest.h>

#include <string>

#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/device/Haptics.h"
#include "engine/device/Notifications.h"
#include "engine/log/Log.h"

namespace {

using namespace engine;

// The classes tested here are called through static functions, so what one test leaves behind
// would reach the next. Device::Reset is the single call that clears them, and it runs on both
// sides of a test so that neither an earlier nor a later test sees this one's state.
class DeviceStandInsTest : public ::testing::Test {
 protected:
  void SetUp() override { Device::Reset(); }
  void TearDown() override { Device::Reset(); }
};

TEST_F(DeviceStandInsTest, HapticsRecordEveryCallAndWhetherItPlayed) {
  EXPECT_FALSE(Haptics::IsSupported()) << "a desktop has no actuator";
  // Requested while support is still off. The call is recorded all the same, with played false,
  // which is what calls[0] checks below.
  Haptics::Play(HapticPreset::Medium);
  Haptics::SetSupported(true);
  Haptics::Play(HapticPreset::Failure);
  Haptics::PlayClip("hit", 3);
  Haptics::PlayClip("", 0);

  const auto& calls = Haptics::Calls();
  // An ASSERT rather than an EXPECT, because the lines below index up to calls[3] and must not run
  // on a shorter list.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].preset, HapticPreset::Medium);
  EXPECT_FALSE(calls[0].played);
  EXPECT_EQ(calls[1].preset, HapticPreset::Failure);
  EXPECT_TRUE(calls[1].played);
  EXPECT_EQ(calls[2].kind, HapticCall::Kind::Clip);
  EXPECT_EQ(calls[2].clip, "hit");
  EXPECT_EQ(calls[2].priority, 3);
  EXPECT_TRUE(calls[2].played);
  EXPECT_FALSE(calls[3].played) << "a clip without a name has nothing to play";

  Device::Reset();
  EXPECT_TRUE(Haptics::Calls().empty());
  EXPECT_FALSE(Haptics::IsSupported());
}

TEST_F(DeviceStandInsTest, HapticPresetNames) {
  const std::pair<HapticPreset, const char*> names[] = {
      {HapticPreset::Selection, "selection"}, {HapticPreset::Light, "light"},
      {HapticPreset::Medium, "medium"},       {HapticPreset::Heavy, "heavy"},
      {HapticPreset::Success, "success"},     {HapticPreset::Warning, "warning"},
      {HapticPreset::Failure, "failure"}};
  // EXPECT_STREQ compares the characters. A plain EXPECT_EQ on two const char* would compare
  // addresses.
  for (const auto& [preset, name] : names) EXPECT_STREQ(HapticPresetName(preset), name);
}

TEST_F(DeviceStandInsTest, NotificationsReplaceByIdCancelAndList) {
  Notifications::Schedule(7, "Chest", "Your chest is ready", 2000);
  Notifications::Schedule(3, "Energy", "Full", 1000);
  Notifications::Schedule(7, "Chest", "Open it now", 1500);  // same id: replaces

  // Entry 3 comes first although 7 was scheduled before it. Order by id (3 < 7) and order by due
  // time (1000 < 1500) agree for these values.
  auto scheduled = Notifications::Scheduled();
  ASSERT_EQ(scheduled.size(), 2u);
  EXPECT_EQ(scheduled[0].id, 3);
  EXPECT_EQ(scheduled[1].id, 7);
  EXPECT_EQ(scheduled[1].text, "Open it now");
  EXPECT_EQ(scheduled[1].dueUnixSeconds, 1500);

  EXPECT_TRUE(Notifications::Cancel(3));
  EXPECT_FALSE(Notifications::Cancel(3));
  EXPECT_FALSE(Notifications::IsScheduled(3));
  Notifications::CancelAll();
  EXPECT_TRUE(Notifications::Scheduled().empty());

  const auto& calls = Notifications::Calls();
  // Three Schedule, two Cancel and one CancelAll. The replacing Schedule has its own record, and
  // so does the Cancel at index 4 that found nothing; the queries in between add none.
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[4].kind, NotificationCall::Kind::Cancel);
  EXPECT_EQ(calls[5].kind, NotificationCall::Kind::CancelAll);
}

TEST_F(DeviceStandInsTest, ApplicationFacts) {
  EXPECT_EQ(Application::Platform(), "Linux");
  EXPECT_FALSE(Application::IsEditor());
  EXPECT_EQ(Application::Version(), VELMORAND_VERSION);
  // Equality alone would also hold if the version macro were an empty text.
  EXPECT_FALSE(Application::Version().empty());

  EXPECT_FALSE(Application::QuitRequested());
  LogCapture log;
  // Quit leaves the process running and just raises the flag, so the test can go on after it.
  Application::Quit();
  EXPECT_TRUE(Application::QuitRequested());

  EXPECT_EQ(Application::TargetFrameRate(), Application::kDefaultTargetFrameRate);
  Application::SetTargetFrameRate(30);
  EXPECT_EQ(Application::TargetFrameRate(), 30);

  Device::Reset();
  EXPECT_FALSE(Application::QuitRequested());
  EXPECT_EQ(Application::TargetFrameRate(), Application::kDefaultTargetFrameRate);
}

TEST_F(DeviceStandInsTest, QualityLevelIsClamped) {
  // Pairs of asked and kept level. The kept range is 0 to 5, so -1 becomes 0 and 6 becomes 5,
  // while the borders 0 and 5 pass unchanged.
  const std::pair<int, int> cases[] = {{0, 0}, {3, 3}, {5, 5}, {-1, 0}, {6, 5}, {1000, 5}};
  for (const auto& [asked, kept] : cases) {
    LogCapture log;
    Application::SetQualityLevel(asked);
    EXPECT_EQ(Application::QualityLevel(), kept) << "asked " << asked;
    // The warning must appear exactly when clamping changed the value: asked 5 stays silent, asked
    // 6 warns.
    EXPECT_EQ(log.Contains(LogLevel::Warning, "out of range"), asked != kept) << "asked " << asked;
  }
}

TEST_F(DeviceStandInsTest, OpenUrlOnlyLogsAndRecords) {
  LogCapture log;
  Application::OpenURL("https://example.org/privacy");
  Application::OpenURL("https://example.org/\nforged line");

  EXPECT_TRUE(log.Contains(LogLevel::Info, "OpenURL: https://example.org/privacy"));
  // A line break in the address cannot start a log line of its own.
  EXPECT_TRUE(log.Contains("OpenURL: https://example.org/\\x0aforged line"));
  ASSERT_EQ(Application::OpenedUrls().size(), 2u);
  EXPECT_EQ(Application::OpenedUrls()[0], "https://example.org/privacy");
  // The record keeps the raw line break; the escaping applies to the log text.
  EXPECT_EQ(Application::OpenedUrls()[1], "https://example.org/\nforged line");
}

}  // namespace
