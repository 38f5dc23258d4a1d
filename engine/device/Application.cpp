/*
 * Keeps the application's settings and requests in one process-wide record that every setter
 * writes and every getter reads. Quitting, frame rate and quality are only stored here, for other
 * code to act on, and Reset puts the whole record back to its defaults.
 */
#include "engine/device/Application.h"

#include "engine/log/Log.h"
#include "engine/log/Quote.h"

#ifndef VELMORAND_VERSION
#define VELMORAND_VERSION "0.0.0"
#endif

namespace engine {

namespace {

struct ApplicationState {
  bool quitRequested = false;
  int targetFrameRate = Application::kDefaultTargetFrameRate;
  int qualityLevel = Application::kDefaultQualityLevel;
  std::vector<std::string> openedUrls;
};

ApplicationState& State() {
  // Created on first use and never deleted, so it can still be used while other static objects are
  // being destroyed at exit.
  static ApplicationState* state = new ApplicationState();
  return *state;
}

}  // namespace

std::string_view Application::Version() {
  return VELMORAND_VERSION;
}

std::string_view Application::Platform() {
  return "Linux";
}

bool Application::IsEditor() {
  return false;
}

void Application::Quit() {
  // Repeated calls log only once, until Reset clears the flag.
  if (!State().quitRequested) Log::Info("Application quit requested");
  State().quitRequested = true;
}

bool Application::QuitRequested() {
  return State().quitRequested;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
  State().targetFrameRate = framesPerSecond;
}

int Application::TargetFrameRate() {
  return State().targetFrameRate;
}

void Application::SetQualityLevel(int level) {
  int clamped = std::clamp(level, kMinQualityLevel, kMaxQualityLevel);
  // A level of 9 is stored as 5 with a warning; 4 is stored silently.
  if (clamped != level) {
    Log::Warning("Quality level " + std::to_string(level) + " is out of range; using " +
                 std::to_string(clamped));
  }
  State().qualityLevel = clamped;
}

int Application::QualityLevel() {
  return State().qualityLevel;
}

void Application::OpenURL(std::string_view url) {
  // An address comes from data or a remote answer; control characters in it must not forge log lines.
  Log::Info("OpenURL: " + Printable(url, 2048));
  // The record keeps the address exactly as given, unlike the log line.
  State().openedUrls.emplace_back(url);
}

const std::vector<std::string>& Application::OpenedUrls() {
  return State().openedUrls;
}

void Application::Reset() {
  State() = ApplicationState();
}

}  // namespace engine
