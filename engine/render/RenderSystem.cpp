/*
 * Ties the frame loop to painting, the window and the snapshot files. OnInput passes window events
 * on, and OnDraw paints frame_ once and gives that same picture to both outputs. DrawNow paints
 * into the same buffer, so its result lasts only until the next draw.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cstdio>

#include "engine/kernel/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Window.h"
#include "engine/kernel/Time.h"

namespace engine {

// Defined here because the header only declares Window, and unique_ptr needs the full type to
// destroy it.
RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

void RenderSystem::EnableSnapshots(const std::filesystem::path& folder, int every) {
  snapshotFolder_ = folder;
  // At least 1, since OnDraw takes the frame number modulo this value.
  snapshotEvery_ = std::max(1, every);
  // Enabling again lifts the stop left by an earlier failed write.
  snapshotFailed_ = false;
}

void RenderSystem::DisableSnapshots() {
  snapshotFolder_.clear();
}

std::string RenderSystem::SnapshotFileName(int64_t frame) {
  char name[48];
  std::snprintf(name, sizeof name, "frame_%06lld.png", static_cast<long long>(frame));
  return name;
}

bool RenderSystem::OpenWindow(const std::string& title, std::string& error) {
  window_ = Window::Open(title, Screen::width(), Screen::height(), error);
  return window_ != nullptr;
}

void RenderSystem::CloseWindow() {
  window_.reset();
}

const FrameBuffer& RenderSystem::DrawNow() {
  painter_.Paint(frame_);
  return frame_;
}

void RenderSystem::OnInput() {
  if (window_) window_->PumpEvents(Time::frameCount(), Screen::height());
}

void RenderSystem::OnDraw() {
  const int64_t frame = Time::frameCount();
  // Frame 0 passes the modulo test for every interval.
  const bool snapshot = snapshotsEnabled() && !snapshotFailed_ && frame % snapshotEvery_ == 0;
  if (!window_ && !snapshot) return;
  DrawNow();
  if (window_) window_->Present(frame_);
  if (snapshot) {
    if (PngWriter::Write(snapshotFolder_ / SnapshotFileName(frame), frame_)) {
      ++snapshotsWritten_;
    } else {
      // One failure (a full disk, a removed folder) stops the snapshots rather than logging every frame.
      Log::Error("Render: snapshots stopped: cannot write into " + snapshotFolder_.string());
      snapshotFailed_ = true;
    }
  }
}

}  // namespace engine
