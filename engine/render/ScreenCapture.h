#pragma once
// Saves what the screen shows as a PNG file, for developer tools.
#include <filesystem>

namespace engine {

class ScreenCapture {
 public:
  // Draws the world as it stands, each pixel enlarged to superSize x superSize (at least 1), and writes it;
  // a relative path lands in the persistent data folder. False, logged, when it cannot be written.
  static bool CaptureScreenshot(const std::filesystem::path& file, int superSize = 1);
};

}  // namespace engine
