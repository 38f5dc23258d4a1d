/*
 * Shows rendered frames in an SDL window and passes that window's mouse and key events to
 * InputInjector. Open builds the window and renderer inside an Impl, which later releases them;
 * Present uploads each frame into one reused texture, and PumpEvents drains the event queue. Open
 * and Present both set the renderer's logical size to the frame's size, which is why mouse
 * positions arrive in frame pixels. PumpEvents then needs the height of that same frame to flip
 * rows correctly.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/device/Application.h"
#include "engine/input/InputInjector.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// Letters, digits and function keys map by offset, so KeyCode must keep each of those runs
// consecutive and in SDL's order: SDLK_c is two past SDLK_a and becomes A + 2. Other keys give
// nullopt, which PumpEvents skips.
std::optional<KeyCode> KeyOf(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    default:
      return std::nullopt;
  }
}

// SDL numbers the middle button before the right one, while the engine counts left 0, right 1,
// middle 2; -1 marks a button that PumpEvents ignores.
int MouseButtonOf(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int textureWidth = 0, textureHeight = 0;
  // Outlives a PumpEvents call, so a drag begun in one batch goes on in the next.
  bool fingerDown = false;

  // The texture goes before its renderer, which would otherwise free it first and leave a dangling
  // pointer. An Impl is made only after SDL_InitSubSystem succeeds, which keeps the quit call
  // balanced.
  ~Impl() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

bool Window::DisplayNamed() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string& error) {
  // The host handles interrupts itself; SDL would otherwise turn them into a quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  // A phone-sized frame rarely fits a desktop: shrink the window, keep the frame's pixels.
  float scale = 1.0f;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0)
    scale = std::min({1.0f, 0.9f * mode.w / width, 0.85f * mode.h / height});
  // For a 1080x1920 frame on a 1920x1080 desktop the height decides: 0.85 * 1080 / 1920 is about
  // 0.478, so the window is roughly 516x918.
  const int w = std::max(64, static_cast<int>(width * scale)),
            h = std::max(64, static_cast<int>(height * scale));
  impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl->window) {
    error = SDL_GetError();
    return nullptr;
  }
  impl->renderer = SDL_CreateRenderer(impl->window, -1, 0);
  if (!impl->renderer) {
    error = SDL_GetError();
    return nullptr;
  }
  // SDL reads this hint when a texture is created, so it has to be set before the first Present.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Mouse positions then arrive in frame pixels, whatever the window's size, from the first event on.
  SDL_RenderSetLogicalSize(impl->renderer, width, height);
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

void Window::Present(const FrameBuffer& frame) {
  Impl& d = *impl_;
  if (!d.texture || d.textureWidth != frame.width() || d.textureHeight != frame.height()) {
    if (d.texture) SDL_DestroyTexture(d.texture);
    d.texture = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                  frame.width(), frame.height());
    // The texture stays null after a failure, so the next Present tries again.
    if (!d.texture) {
      Log::Error(std::string("Window: cannot make the frame texture: ") + SDL_GetError());
      return;
    }
    d.textureWidth = frame.width();
    d.textureHeight = frame.height();
    SDL_RenderSetLogicalSize(d.renderer, frame.width(), frame.height());
  }
  // Rows are packed at four bytes a pixel: a 720-wide frame has a pitch of 2880.
  SDL_UpdateTexture(d.texture, nullptr, frame.bytes().data(), frame.width() * 4);
  SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
  SDL_RenderClear(d.renderer);
  SDL_RenderCopy(d.renderer, d.texture, nullptr, nullptr);
  SDL_RenderPresent(d.renderer);
}

void Window::PumpEvents(int64_t frame, int screenHeight) {
  Impl& d = *impl_;
  // Flips rows and aims at pixel centres: with screenHeight 1920, y 0 becomes 1919.5 and y 1919
  // becomes 0.5.
  auto toScreen = [&](int x, int y) {
    return glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(screenHeight - 1 - y) + 0.5f);
  };
  // A finger changes once a frame, so drags are folded into the last position of this batch; a press and
  // release within one batch still come out as two frames' events.
  std::optional<glm::vec2> move, fingerMove;
  auto flushMoves = [&] {
    if (fingerMove) InputInjector::Touch(frame, 0, TouchPhase::Moved, *fingerMove);
    if (move) InputInjector::MouseMove(frame, *move);
    fingerMove.reset();
    move.reset();
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        Application::Quit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) Application::Quit();
        break;
      case SDL_MOUSEMOTION: {
        const glm::vec2 p = toScreen(e.motion.x, e.motion.y);
        move = p;
        if (d.fingerDown) fingerMove = p;
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const int button = MouseButtonOf(e.button.button);
        if (button < 0) break;
        // Earlier motion must be queued before the button, or a drag's last move would follow its
        // release.
        flushMoves();
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        const glm::vec2 p = toScreen(e.button.x, e.button.y);
        InputInjector::MouseButton(frame, button, down, p);
        // Touches alternate between Began and Ended: a repeated press or a release without a press
        // sends none.
        if (button == 0 && down != d.fingerDown) {
          InputInjector::Touch(frame, 0, down ? TouchPhase::Began : TouchPhase::Ended, p);
          d.fingerDown = down;
        }
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Auto-repeat is dropped, so a held key counts as one press.
        if (e.key.repeat) break;
        if (auto key = KeyOf(e.key.keysym.sym)) InputInjector::Key(frame, *key, e.type == SDL_KEYDOWN);
        break;
      }
      default:
        break;
    }
  }
  flushMoves();
}

}  // namespace engine
