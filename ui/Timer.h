#pragma once
// A wall-clock countdown that survives the application being closed: its end moment is kept in the file
// "Timer_<timerName>.txt" of the persistent data folder, rewritten whole (atomically) at every start, stop,
// shortening and quit. While it runs its texts show the time left and its ready objects are hidden; while
// it does not, the other way round. Owners set secondsToCompleteEvent, call StartChrono, StopChrono and
// RemoveTimeDirectly, and read timerNext.timerActivate and timerNext.timeLeft.
//
// Times are the device's local wall clock counted as if it were UTC (whole seconds from 1970-01-01), so
// moving the device clock or its zone moves every countdown by the same amount.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "engine/time/DateTime.h"
#include "engine/ui/TextBase.h"

namespace game {

class Timer : public engine::Component {
  ENGINE_TYPE(Timer)
 public:
  static void Reflect(engine::FieldsBuilder<Timer>& b);

  struct TimerData {
    static void Reflect(engine::FieldsBuilder<TimerData>& b);

    std::string timerName;
    bool timerActivate = false;
    std::int64_t nextEpochTime = 0;
    engine::TimeSpan timeLeft;  // never written to the file
  };

  std::vector<engine::Ref<engine::TextBase>> timerText;
  std::vector<engine::Ref<engine::Object>> readyTimer;
  int secondsToCompleteEvent = 10;
  engine::DateTime startTimer;
  TimerData timerNext;

  void OnCreate() override;
  void OnFixedUpdate() override;
  void OnApplicationQuit() override;

  virtual void StartChrono();
  virtual void EndChrono();
  virtual void DisplayChrono(bool display);

  void StopChrono();
  // While running: the end moment comes `timeToRemove` seconds earlier; saved.
  void RemoveTimeDirectly(int timeToRemove);
  void RemoveTime(float timeToRemove);
  double GetMinutesTimer() const;

  // "dd天hh时" above three days, "hh:mm:ss" above an hour, else "mm:ss" (total minutes).
  static std::string TimeLeftText(engine::TimeSpan timeLeft);
  // The file's content for a record: {"timerName":...,"timerActivate":...,"nextEpochTime":...}.
  static std::string Serialize(const TimerData& data);
  // The record of a file's content, or nothing when it is not such a JSON object or its end moment is
  // outside the dates of years 1 to 9999.
  static std::optional<TimerData> Parse(const std::string& text);

  std::filesystem::path FilePath() const;
  void Save();
  // Reads the file into timerNext; false when there is no usable file (a damaged one is logged and moved
  // aside, so the next save does not replace it).
  bool Load();

 protected:
  // The local date and time, counted as if it were UTC.
  static engine::DateTime LocalNow();
  void Refresh();
};

}  // namespace game
