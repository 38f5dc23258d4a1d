#pragma once
// Draws interface text into a frame with a TrueType font. The font is looked for once under the system's
// font folders, preferring one that covers Chinese as well as Latin text; without one every call answers
// false and the caller draws a placeholder. Rendered lines are kept (white, as coverage only) by text,
// size, wrap width and alignment, so an unchanged label costs a blend per frame, not a rasterisation.
#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/math/Rect.h"
#include "engine/render/FrameBuffer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class TextPainter {
 public:
  TextPainter();
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // The font file used when none is set: the first CJK-capable face found under /usr/share/fonts (and the
  // user's font folders), else any TrueType font there; empty when there is none.
  static std::filesystem::path FindFontFile();
  // Uses `file` from now on (an empty path: no font, placeholders only). Answers whether it opened.
  bool SetFontFile(const std::filesystem::path& file);
  bool available();

  // Draws `utf8` in `area` (screen pixels, bottom-left origin), `pixelSize` high, wrapped to the area's
  // width, placed by `alignment` and clipped to `clip`. False when there is no font or the text cannot be
  // shaped (invalid UTF-8).
  bool Draw(FrameBuffer& frame, const std::string& utf8, int pixelSize, const Rect& area,
            TextAnchor alignment, const glm::vec4& colour, const Rect& clip);

 private:
  static std::filesystem::path SearchFontFile();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
