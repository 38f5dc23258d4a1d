#pragma once
// The desktop window: shows frames scaled to fit (letterboxed, resizable) and turns the window's events
// into the engine's input. The left mouse button is finger 0 (began, moved while held, ended) as well as
// mouse button 0; keys arrive as key events; closing the window asks the application to quit.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/FrameBuffer.h"

namespace engine {

class Window {
 public:
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Whether the environment names a display (DISPLAY or WAYLAND_DISPLAY); opening may still fail.
  static bool DisplayNamed();
  // A window for frames of `width` x `height` pixels, shrunk to fit the desktop; nullptr with `error` set
  // when video cannot start or the window cannot be made.
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& error);

  void Present(const FrameBuffer& frame);
  // Reads every pending event and queues it as input for `frame`. `screenHeight` turns window rows
  // (top down) into screen rows (bottom up).
  void PumpEvents(int64_t frame, int screenHeight);

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
