/*
 * Draws text into a frame with SDL_ttf. Draw has each text rendered to a mask of alpha values,
 * caches that mask, then blends the wanted colour through it, so a text can move or change colour
 * without being rendered again. The font is settled before the first drawing: available() searches
 * the system folders unless SetFontFile has already been called. Open fonts and cached masks live
 * in Impl and are dropped together when the font changes.
 */
#include "engine/render/TextPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

namespace {

// One byte per pixel, row by row from the top of the text, without colour.
struct Coverage {
  int width = 0, height = 0;
  std::vector<uint8_t> alpha;
};

constexpr size_t kMaxCachedTexts = 512;
constexpr int kMaxPixelSize = 400;
constexpr size_t kMaxOpenSizes = 24;

}  // namespace

struct TextPainter::Impl {
  // Set by any SetFontFile call, even a failed one, so the search is not repeated. After that an
  // empty file means that no font is usable.
  bool searched = false;
  bool ttfStarted = false;
  std::filesystem::path file;
  // By pixel size. A null entry records a size that failed to open, so it is neither retried nor
  // logged again while the entry stands.
  std::map<int, TTF_Font*> fonts;
  std::unordered_map<std::string, Coverage> cache;

  ~Impl() { CloseFonts(); }

  void CloseFonts() {
    // Fonts are closed before TTF_Quit, as they must not be touched once the library has shut
    // down.
    for (auto& [size, font] : fonts)
      if (font) TTF_CloseFont(font);
    fonts.clear();
    cache.clear();
    if (ttfStarted) TTF_Quit();  // TTF_Init and TTF_Quit count, so each painter balances its own
    ttfStarted = false;
  }

  TTF_Font* Font(int size) {
    auto it = fonts.find(size);
    if (it != fonts.end()) return it->second;
    if (fonts.size() >= kMaxOpenSizes) {  // a text whose size is tweened would otherwise open every size
      for (auto& [openSize, font] : fonts)
        if (font) TTF_CloseFont(font);
      fonts.clear();
      cache.clear();
    }
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), size);
    if (!font) Log::Warning(std::string("Text: cannot open font ") + file.string() + ": " + TTF_GetError());
    fonts[size] = font;
    return font;
  }
};

// Constructor and destructor stand here, where Impl is complete, as unique_ptr needs it to be for
// destruction.
TextPainter::TextPainter() : impl_(std::make_unique<Impl>()) {}
TextPainter::~TextPainter() = default;

std::filesystem::path TextPainter::FindFontFile() {
  // The font folders do not change during a run: look once.
  static const std::filesystem::path found = SearchFontFile();
  return found;
}

std::filesystem::path TextPainter::SearchFontFile() {
  std::vector<std::filesystem::path> roots{"/usr/share/fonts", "/usr/local/share/fonts"};
  if (const char* home = std::getenv("HOME"); home && *home)
    roots.emplace_back(std::filesystem::path(home) / ".fonts");
  // Ranked: Chinese-capable sans faces first, since interface texts include Chinese.
  const char* preferred[] = {"NotoSansCJK-Regular.ttc", "NotoSansCJKsc-Regular.otf",
                             "NotoSansSC-Regular.otf",  "wqy-microhei.ttc",
                             "wqy-zenhei.ttc",          "DroidSansFallbackFull.ttf"};
  std::filesystem::path anyCjk, anyFont;
  std::map<std::string, std::filesystem::path> byName;
  for (const auto& root : roots) {
    // The error-code overloads keep a missing or unreadable folder from throwing; an error ends
    // the walk of this root and the next one is tried.
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) continue;
    for (auto it = std::filesystem::recursive_directory_iterator(
             root, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      const std::string name = it->path().filename().string();
      std::string ext = it->path().extension().string();
      // Only the extension is compared in lower case, so ".TTF" passes; the file names sought
      // below must match exactly.
      std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
      if (ext != ".ttf" && ext != ".ttc" && ext != ".otf") continue;
      // emplace keeps the first path for a repeated name, so earlier roots win.
      byName.emplace(name, it->path());
      if (anyCjk.empty() && name.find("CJK") != std::string::npos &&
          name.find("Regular") != std::string::npos)
        anyCjk = it->path();
      if (anyFont.empty() && ext == ".ttf") anyFont = it->path();
    }
  }
  // The whole tree is walked before choosing, so rank decides and not the order of discovery. The
  // fallbacks are a regular CJK face, DejaVu Sans, the first .ttf met, and finally an empty path.
  for (const char* name : preferred)
    if (auto it = byName.find(name); it != byName.end()) return it->second;
  if (!anyCjk.empty()) return anyCjk;
  if (auto it = byName.find("DejaVuSans.ttf"); it != byName.end()) return it->second;
  return anyFont;
}

bool TextPainter::SetFontFile(const std::filesystem::path& file) {
  // Comes first because the cached fonts and masks belong to the old file and their keys do not
  // name it.
  impl_->CloseFonts();
  impl_->searched = true;
  impl_->file = file;
  if (file.empty()) return false;
  if (TTF_Init() != 0) {
    Log::Warning(std::string("Text: the font library did not start: ") + TTF_GetError());
    impl_->file.clear();
    return false;
  }
  impl_->ttfStarted = true;
  // Opening one size now tests the file. On failure the path is cleared, which makes available()
  // false; the started library is left for CloseFonts to balance.
  if (!impl_->Font(16)) {
    impl_->file.clear();
    return false;
  }
  return true;
}

bool TextPainter::available() {
  if (!impl_->searched) {
    std::filesystem::path found = FindFontFile();
    if (found.empty()) Log::Info("Text: no font found; texts are drawn as bars");
    // Called even with an empty path, which marks the search as done.
    SetFontFile(found);
  }
  return !impl_->file.empty();
}

bool TextPainter::Draw(FrameBuffer& frame, const std::string& utf8, int pixelSize, const Rect& area,
                       TextAnchor alignment, const glm::vec4& colour, const Rect& clip) {
  if (!available()) return false;
  if (utf8.empty()) return true;
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  // A width of 0 makes SDL_ttf break lines only at newlines.
  const int wrap = std::max(0, static_cast<int>(std::floor(area.width + 0.5f)));
  const int column = static_cast<int>(alignment) % 3;       // 0 left, 1 centre, 2 right
  const int rowOfAnchor = static_cast<int>(alignment) / 3;  // 0 upper, 1 middle, 2 lower

  // Holds what shapes the mask; colour, position and vertical anchor are applied later. The text
  // comes last, so colons inside it cannot blur the fields before it.
  std::string key =
      std::to_string(pixelSize) + ':' + std::to_string(wrap) + ':' + std::to_string(column) + ':' + utf8;
  auto found = impl_->cache.find(key);
  if (found == impl_->cache.end()) {
    TTF_Font* font = impl_->Font(pixelSize);
    if (!font) return false;
    // The alignment is a setting of the shared font object, so it is set anew before each
    // rendering.
    TTF_SetFontWrappedAlign(font, column == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                  : column == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(wrap));
    if (!s) return false;
    Coverage c;
    // In this format alpha is the top byte of each 32-bit pixel, which the loop below relies on.
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? s
                            : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb) {
      c.width = argb->w;
      c.height = argb->h;
      c.alpha.resize(static_cast<size_t>(c.width) * c.height);
      SDL_LockSurface(argb);
      for (int y = 0; y < c.height; ++y) {
        // Rows are stepped by pitch, since a surface may pad them beyond width * 4 bytes.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < c.width; ++x)
          c.alpha[static_cast<size_t>(y) * c.width + x] = static_cast<uint8_t>(row[x] >> 24);
      }
      SDL_UnlockSurface(argb);
      if (argb != s) SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(s);
    // Emptied before the insertion, so the entry that found points to survives.
    if (impl_->cache.size() >= kMaxCachedTexts) impl_->cache.clear();
    found = impl_->cache.emplace(std::move(key), std::move(c)).first;
  }
  const Coverage& c = found->second;
  if (c.width == 0 || c.height == 0) return true;

  float left = area.x;
  if (column == 1) left = area.x + (area.width - c.width) * 0.5f;
  if (column == 2) left = area.xMax() - c.width;
  // Here y grows upward, so yMax is the upper edge. With y = 10, height 40 and a mask 20 high, the
  // middle anchor gives top = 50 - 10 = 40, and the text fills rows 39 down to 20.
  float top = area.yMax();
  if (rowOfAnchor == 1) top = area.yMax() - (area.height - c.height) * 0.5f;
  if (rowOfAnchor == 2) top = area.y + c.height;
  const int x0 = static_cast<int>(std::lround(left));
  const int yTop = static_cast<int>(std::lround(top)) - 1;  // the screen row of the text's first row

  // A pixel belongs to the clip when its centre does, with the far edge excluded: from 2.5 to 5.5
  // covers pixels 2, 3 and 4. Clips that share an edge thus never both draw a pixel. The frame
  // bounds are applied here too.
  const int cx0 = std::max(0, static_cast<int>(std::ceil(clip.x - 0.5f)));
  const int cx1 = std::min(frame.width(), static_cast<int>(std::ceil(clip.xMax() - 0.5f)));
  const int cy0 = std::max(0, static_cast<int>(std::ceil(clip.y - 0.5f)));
  const int cy1 = std::min(frame.height(), static_cast<int>(std::ceil(clip.yMax() - 0.5f)));
  const Rgba8 tint = FrameBuffer::ToRgba8(colour);
  for (int sy = 0; sy < c.height; ++sy) {
    const int y = yTop - sy;
    if (y < cy0 || y >= cy1) continue;
    // The buffer stores the top row first while y counts from the bottom: in a frame 100 high, y =
    // 99 is row 0.
    uint8_t* row = frame.Row(frame.height() - 1 - y);
    for (int sx = 0; sx < c.width; ++sx) {
      const int x = x0 + sx;
      if (x < cx0 || x >= cx1) continue;
      // Mask and tint alpha multiply: 128 and 128 give 64.
      const int a = c.alpha[static_cast<size_t>(sy) * c.width + sx] * tint.a / 255;
      if (a == 0) continue;
      uint8_t* p = row + x * 4;
      const int inv = 255 - a;
      // Adding 127 rounds the division by 255 to the nearest value. With a = 255 the tint replaces
      // the pixel exactly. The frame's own alpha byte, p[3], is left as it was.
      p[0] = static_cast<uint8_t>((tint.r * a + p[0] * inv + 127) / 255);
      p[1] = static_cast<uint8_t>((tint.g * a + p[1] * inv + 127) / 255);
      p[2] = static_cast<uint8_t>((tint.b * a + p[2] * inv + 127) / 255);
    }
  }
  return true;
}

}  // namespace engine
