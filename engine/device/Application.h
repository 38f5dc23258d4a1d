#pragma once
// What the game asks of the application and the platform it runs on: version, platform, quit, frame rate,
// quality level and opening addresses. Opening an address only logs and records it: this build never starts
// another program on the player's behalf.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Application {
 public:
  static constexpr int kDefaultTargetFrameRate = 60;
  static constexpr int kMinQualityLevel = 0;
  static constexpr int kMaxQualityLevel = 5;
  static constexpr int kDefaultQualityLevel = 3;

  // The version text the build was made with ("major.minor.patch").
  static std::string_view Version();
  static std::string_view Platform();  // "Linux"
  static bool IsEditor();              // always false: there is no editor

  // Asks the host to end the run after the current frame; the host reads the flag.
  static void Quit();
  static bool QuitRequested();

  // Frames per second the host aims for; zero or less means as fast as the host likes.
  static void SetTargetFrameRate(int framesPerSecond);
  static int TargetFrameRate();

  // Clamped to [kMinQualityLevel, kMaxQualityLevel].
  static void SetQualityLevel(int level);
  static int QualityLevel();

  // Logs "OpenURL: <url>" and records the address; nothing is opened.
  static void OpenURL(std::string_view url);
  static const std::vector<std::string>& OpenedUrls();

 private:
  friend class Device;
  static void Reset();
};

}  // namespace engine
