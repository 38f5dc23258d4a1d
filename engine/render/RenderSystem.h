#pragma once
// The drawing phase of the frame loop. It does nothing until asked: with snapshots on it draws every Nth
// frame and writes it as "frame_000123.png" (the frame number) into the snapshot folder; with a window
// open it draws every frame, shows it, and reads the window's events in the input phase. Headless runs
// with neither pay nothing for drawing.
//
// Window events are queued for the frame being stepped; when the input picture of that frame was already
// taken (another system read input first), they land one frame later.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/FrameBuffer.h"
#include "engine/render/FramePainter.h"
#include "engine/kernel/World.h"

namespace engine {

class Window;

class RenderSystem final : public WorldSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;

  // Writes every `every`th frame (1: all) into `folder`, which must exist.
  void EnableSnapshots(const std::filesystem::path& folder, int every = 1);
  void DisableSnapshots();
  bool snapshotsEnabled() const { return !snapshotFolder_.empty(); }
  int64_t snapshotsWritten() const { return snapshotsWritten_; }
  static std::string SnapshotFileName(int64_t frame);

  // Opens the window for the Screen's size; false with the reason in `error`.
  bool OpenWindow(const std::string& title, std::string& error);
  void CloseWindow();
  bool windowOpen() const { return window_ != nullptr; }

  // Draws the world as it stands into frame() at once.
  const FrameBuffer& DrawNow();
  const FrameBuffer& frame() const { return frame_; }
  FramePainter& painter() { return painter_; }

  void OnInput() override;
  void OnDraw() override;

 private:
  FrameBuffer frame_;
  FramePainter painter_;
  std::unique_ptr<Window> window_;
  std::filesystem::path snapshotFolder_;
  int snapshotEvery_ = 1;
  int64_t snapshotsWritten_ = 0;
  bool snapshotFailed_ = false;
};

}  // namespace engine
