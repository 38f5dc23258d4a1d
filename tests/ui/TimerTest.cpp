// The saved countdown: its end moment lives in "Timer_<name>.txt", so it survives a restart; a damaged
// file starts it stopped without taking its name.
#include "ui/Timer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/kernel/Files.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using game::Timer;

// Every case starts at 12:00:00.6 local time, so an end moment that is not cut to a whole second
// shows up in the numbers. Make() leaves text and ready pointing at the parts of the newest
// countdown. A case that builds a second one, after a relaunch or in a loop, must therefore read
// them after that call.
class TimerTest : public testing_support::WorldTest {
 protected:
  TimerTest() { clock().SetLocal(DateTime(2026, 3, 10, 12, 0, 0, 600)); }

  // A countdown named "Slot" with one text and one ready object; its object activates after the name is set,
  // as a scene's would.
  Timer* Make() {
    engine::Object* holder = engine::Object::Create("Holder");
    holder->SetActive(false);
    Timer* timer = holder->AddComponent<Timer>();
    text = engine::Object::Create("Text", holder)->AddComponent<engine::Text>();
    ready = engine::Object::Create("Ready", holder);
    timer->timerText = {text};
    timer->readyTimer = {ready};
    timer->timerNext.timerName = "Slot";
    // Activation loads the saved record: the restart case below finds timerActivate already set
    // when Make() returns, before a frame has run. With the name set later, the record would be
    // looked up under the wrong file name.
    holder->SetActive(true);
    return timer;
  }
  std::filesystem::path File() const { return dataDir() / "Timer_Slot.txt"; }

  engine::Text* text = nullptr;
  engine::Object* ready = nullptr;
};

TEST_F(TimerTest, StartCutsTheEndToAWholeSecondAndSaves) {
  Timer* timer = Make();
  EXPECT_FALSE(timer->timerNext.timerActivate);
  EXPECT_TRUE(ready->activeSelf());
  EXPECT_FALSE(text->object().activeSelf());

  timer->StartChrono();
  const std::int64_t expected = DateTime(2026, 3, 10, 12, 0, 10).ToUnixSeconds();
  EXPECT_EQ(timer->timerNext.nextEpochTime, expected);
  // From 12:00:00.6 to the cut end at 12:00:10 there are 9.4 s, not 10.
  EXPECT_NEAR(timer->timerNext.timeLeft.TotalSeconds(), 9.4, 1e-6);
  EXPECT_TRUE(text->object().activeSelf());
  EXPECT_FALSE(ready->activeSelf());
  // The record holds the name, the flag and the end moment. The time left is not saved, since it
  // follows from the end and the clock.
  EXPECT_EQ(*engine::Files::ReadText(File()),
            R"({"timerName":"Slot","timerActivate":true,"nextEpochTime":)" + std::to_string(expected) + "}");
}

TEST_F(TimerTest, ACountdownSurvivesARestartThroughItsFile) {
  Timer* first = Make();
  first->secondsToCompleteEvent = 3600;
  first->StartChrono();
  Relaunch();
  clock().Advance(TimeSpan(0, 0, 20, 0));

  Timer* again = Make();
  EXPECT_TRUE(again->timerNext.timerActivate);
  EXPECT_EQ(again->timerNext.timeLeft, TimeSpan::Zero());  // until the first physics step
  Frames(3);
  // The start at 12:00:00.6 plus 3600 s is cut to 13:00:00. The clock now reads 12:20:00.6, which
  // leaves 2399.4 s; the text drops the fraction and shows 39:59.
  EXPECT_NEAR(again->timerNext.timeLeft.TotalSeconds(), 40 * 60 - 0.6, 1e-6);
  EXPECT_EQ(text->text, "39:59");

  // This brings the clock to 13:00:00.6, just past the end.
  clock().Advance(TimeSpan(0, 0, 40, 0));
  Frames(2);
  EXPECT_FALSE(again->timerNext.timerActivate);
  EXPECT_TRUE(ready->activeSelf());
}

TEST_F(TimerTest, ADamagedFileStartsStoppedKeepsTheNameAndIsKeptAside) {
  struct Case {
    const char* content;
    bool running;
    bool damaged;
  };
  const Case cases[] = {
      {"{not json", false, true},
      {R"({"timerActivate":"yes","nextEpochTime":1})", false, true},
      // End moments past the dates a clock can show: years 1 to 9999 only.
      {R"({"timerActivate":true,"nextEpochTime":253402300800})", false, true},
      {R"({"timerActivate":true,"nextEpochTime":-62135596801})", false, true},
      {R"({"timerActivate":true,"nextEpochTime":18446744073709551615})", false, true},
      {R"({"timerActivate":true,"nextEpochTime":253402300799})", true, false},  // the last second of 9999
      {R"({"timerActivate":false,"nextEpochTime":99999999999})", false,
       false},  // stopped even with a future end
      {R"({"timerActivate":true,"nextEpochTime":99999999999})", true, false},  // no name in the file
  };
  // Counts up over the cases, because files kept aside by earlier ones stay in the folder. A case
  // that loads must leave the number unchanged.
  std::size_t damagedFiles = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    ASSERT_TRUE(engine::Files::WriteAll(File(), c.content));
    Timer* timer = Make();
    Frames(2);  // a record that loads must also run
    EXPECT_EQ(timer->timerNext.timerActivate, c.running);
    EXPECT_EQ(timer->timerNext.timerName, "Slot");
    damagedFiles += c.damaged;
    const auto kept = testing_support::KeptAside(File());
    ASSERT_EQ(kept.size(), damagedFiles);
    if (c.damaged) {
      // The content may be in any of the kept files, so their order does not matter.
      EXPECT_TRUE(std::any_of(kept.begin(), kept.end(),
                              [&](const auto& f) { return engine::Files::ReadText(f) == c.content; }));
    }
    // Stopping writes the record again, which shows the name in use: an empty one would create
    // "Timer_.txt".
    timer->StopChrono();
    EXPECT_TRUE(engine::Files::Exists(File()));
    EXPECT_FALSE(engine::Files::Exists(dataDir() / "Timer_.txt"));
    // Removed at once, so the next case does not share the file with a live countdown of the same
    // name.
    engine::DestroyImmediate(&timer->object());
  }
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "is not a countdown record"));
}

TEST_F(TimerTest, ShorteningStopsAtTheFirstDate) {
  ASSERT_TRUE(engine::Files::WriteAll(File(), R"({"timerActivate":true,"nextEpochTime":-62135596790})"));
  Timer* timer = Make();
  // The end lies 10 s after the earliest accepted moment, so taking off 100 s would pass it by 90.
  // It stops at the limit, which keeps the record loadable.
  timer->RemoveTimeDirectly(100);
  EXPECT_EQ(timer->timerNext.nextEpochTime, -62135596800);
  // No frame has run since the call, so this stop did not wait for a physics step.
  EXPECT_FALSE(timer->timerNext.timerActivate);
}

TEST_F(TimerTest, RemovingTheWholeSecondsEndsAtTheNextPhysicsStep) {
  Timer* timer = Make();
  timer->StartChrono();
  // The end moves from 12:00:10 to 12:00:01, while the clock stands at 12:00:00.6.
  timer->RemoveTimeDirectly(9);
  EXPECT_TRUE(timer->timerNext.timerActivate);  // 0.4 s are left
  Frames(3);
  EXPECT_TRUE(timer->timerNext.timerActivate);
  // The clock reaches 12:00:01.1, 0.1 s past the end, and the next physics step notices it.
  clock().Advance(TimeSpan::FromSeconds(0.5));
  Frames(3);
  EXPECT_FALSE(timer->timerNext.timerActivate);
}

TEST_F(TimerTest, ShorteningAStoppedCountdownSavesNothing) {
  Timer* timer = Make();
  timer->RemoveTimeDirectly(5);
  EXPECT_FALSE(engine::Files::Exists(File()));
}

TEST_F(TimerTest, QuittingSavesTheRecord) {
  Timer* timer = Make();
  timer->StartChrono();
  timer->timerNext.nextEpochTime += 100;  // changed in memory only
  // Taken before quitting, because the timer no longer exists afterwards.
  const std::string expected = std::to_string(timer->timerNext.nextEpochTime);
  world().Quit();  // tears the timer down after its quit step
  EXPECT_NE(engine::Files::ReadText(File())->find(expected), std::string::npos);
}

TEST_F(TimerTest, TimeLeftTexts) {
  struct Case {
    double seconds;
    const char* text;
  };
  // Exactly one hour still reads as minutes; one second more brings in the hours. At 72 hours the
  // hours are still counted through, and the last case, past four days, shows days and hours and
  // drops its 5 seconds.
  const Case cases[] = {
      {59, "00:59"},
      {3600, "60:00"},
      {3601, "01:00:01"},
      {7384, "02:03:04"},
      {190000 + 9, "52:46:49"},
      {259200, "72:00:00"},
      {4 * 86400 + 7 * 3600 + 5, "04天07时"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Timer::TimeLeftText(TimeSpan::FromSeconds(c.seconds)), c.text) << c.seconds;
}

}  // namespace
