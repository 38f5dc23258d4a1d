/*
 * Repaints the world through RenderSystem::DrawNow, enlarges the picture by repeating pixels if
 * asked, and saves it through PngWriter.
 */
#include "engine/render/ScreenCapture.h"

#include <algorithm>
#include <cstring>

#include "engine/kernel/Paths.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"

namespace engine {

bool ScreenCapture::CaptureScreenshot(const std::filesystem::path& file, int superSize) {
  // A reference to the render system's own buffer, which the next draw overwrites.
  const FrameBuffer& shown = World::Current().GetSystem<RenderSystem>().DrawNow();
  const int scale = std::max(1, superSize);
  const std::filesystem::path target = file.is_absolute() ? file : Paths::PersistentDataPath() / file;
  if (scale == 1) return PngWriter::Write(target, shown);
  FrameBuffer large(shown.width() * scale, shown.height() * scale);
  for (int row = 0; row < large.height(); ++row) {
    // Integer division repeats the source: at scale 3, rows 0 to 2 read row 0.
    const uint8_t* from = shown.Row(row / scale);
    uint8_t* to = large.Row(row);
    for (int x = 0; x < large.width(); ++x) std::memcpy(to + x * 4, from + (x / scale) * 4, 4);
  }
  return PngWriter::Write(target, large);
}

}  // namespace engine
