#include "app/Host.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <CLI/CLI.hpp>

#include "engine/device/Application.h"
#include "engine/device/PublisherSdk.h"
#include "engine/input/InputScript.h"
#include "engine/log/Log.h"
#include "engine/object/Reflection.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/kernel/Paths.h"
#include "engine/store/SettingsStore.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"

namespace app {
namespace {

volatile std::sig_atomic_t gInterrupted = 0;
void OnSignal(int) { gInterrupted = 1; }

struct Options {
  std::string dataDir;
  std::string contentDir;
  long frames = -1;
  double seconds = -1;
  uint64_t seed = 0x5EED;
  std::string input;
  std::string snapshotDir;
  int snapshotEvery = 1;
  std::string logLevel = "info";
  bool headless = false;
};

std::string SceneLine(const engine::Scene& scene) {
  return "scene " + std::to_string(scene.buildIndex()) + " " + scene.name();
}

}  // namespace

int RunHost(int argc, char** argv) {
  Options o;
  CLI::App cli{"velmorand: the squad action game, on the desktop"};
  cli.add_option("--data-dir", o.dataDir, "folder for saved progress and settings (default: the user's data home)");
  cli.add_option("--content", o.contentDir, "folder of the game's content (default: the built-in content folder)");
  cli.add_option("--frames", o.frames, "stop after this many frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--seconds", o.seconds, "stop after this many seconds of game time")->check(CLI::NonNegativeNumber);
  cli.add_option("--seed", o.seed, "seed of the shared random source");
  cli.add_option("--input", o.input, "a script of timed touches and keys (JSON lines)")->check(CLI::ExistingFile);
  cli.add_option("--snapshot", o.snapshotDir, "write PNG frames into this folder");
  cli.add_option("--snapshot-every", o.snapshotEvery, "write every Nth frame")->check(CLI::PositiveNumber);
  cli.add_option("--log-level", o.logLevel, "debug, info, warning, error or off");
  cli.add_flag("--headless", o.headless, "run without a window");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }

  engine::LogLevel level;
  if (!engine::Log::ParseLevel(o.logLevel, level)) {
    std::fprintf(stderr, "velmorand: --log-level must be debug, info, warning, error or off\n");
    return 2;
  }
  engine::Log::SetConsoleLevel(level);
  if (o.snapshotDir.empty() && cli.count("--snapshot-every") > 0) {
    std::fprintf(stderr, "velmorand: --snapshot-every needs --snapshot DIR\n");
    return 2;
  }
  if (!o.snapshotDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(o.snapshotDir, ec);
    if (ec || !std::filesystem::is_directory(o.snapshotDir)) {
      std::fprintf(stderr, "velmorand: cannot use %s as the snapshot folder\n", o.snapshotDir.c_str());
      return 2;
    }
  }
  if (!o.headless && !engine::Window::DisplayNamed()) {
    std::printf("velmorand: no display; running headless\n");
    o.headless = true;
  }

  try {
    if (!o.dataDir.empty()) {
      std::error_code ec;
      std::filesystem::create_directories(o.dataDir, ec);
      if (ec || !std::filesystem::is_directory(o.dataDir)) {
        std::fprintf(stderr, "velmorand: cannot use %s as the data folder\n", o.dataDir.c_str());
        return 2;
      }
      engine::Paths::SetPersistentDataPath(o.dataDir);
    }
    if (!o.contentDir.empty()) {
      if (!std::filesystem::is_directory(o.contentDir)) {
        std::fprintf(stderr, "velmorand: no content folder at %s\n", o.contentDir.c_str());
        return 2;
      }
      engine::Paths::SetContentPath(o.contentDir);
    }
    engine::SettingsStore::SetCurrent(
        engine::SettingsStore::OpenOrRecover(engine::Paths::PersistentDataPath() / "settings.db"));
    engine::PublisherSdk::SetDataFolder(engine::Paths::PersistentDataPath());
    auto publisherConfig = engine::Paths::ContentPath() / "settings" / "publisher.json";
    if (std::filesystem::exists(publisherConfig)) engine::PublisherSdk::Configure(publisherConfig);

    engine::WorldOptions options;
    options.seed = o.seed;
    engine::World world(options);
    world.sceneLoaded().Add([](engine::Scene& scene) { std::printf("%s\n", SceneLine(scene).c_str()); });
    engine::RenderSystem& render = world.GetSystem<engine::RenderSystem>();
    if (!o.headless) {
      std::string error;
      if (!render.OpenWindow("velmorand", error)) {
        std::printf("velmorand: cannot open a window (%s); running headless\n", error.c_str());
        o.headless = true;
      }
    }
    if (!o.snapshotDir.empty()) render.EnableSnapshots(o.snapshotDir, o.snapshotEvery);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (!o.input.empty()) {
      try {
        engine::InputScript::Load(o.input).Play();
      } catch (const engine::InputScriptError& e) {
        std::fprintf(stderr, "velmorand: bad input script: %s\n", e.what());
        return 2;
      }
    }
    world.LoadSceneNow(0);

    long frames = 0;
    // Headless frames have the fixed length; a window's frames take the real time between them, paced
    // to the target frame rate (a long stall counts as a tenth of a second, so the game does not leap).
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    while (!gInterrupted && !engine::Application::QuitRequested()) {
      if (o.frames >= 0 && frames >= o.frames) break;
      if (o.seconds >= 0 && engine::Time::timeAsDouble() >= o.seconds) break;
      if (o.headless) {
        world.Step();
      } else {
        const int fps = engine::Application::TargetFrameRate();
        if (fps > 0) std::this_thread::sleep_until(last + std::chrono::duration<double>(1.0 / fps));
        const Clock::time_point now = Clock::now();
        const double dt = std::min(0.1, std::chrono::duration<double>(now - last).count());
        last = now;
        world.Step(dt);
      }
      ++frames;
    }
    std::string scene = SceneLine(world.activeScene());
    world.Quit();
    std::printf("summary: frames %ld, game time %.2f s, %s\n", frames, engine::Time::timeAsDouble(), scene.c_str());
    engine::SettingsStore::Current().Save();
    return 0;
  } catch (const engine::ContentError& e) {
    std::fprintf(stderr, "velmorand: bad content: %s\n", e.what());
    return 3;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velmorand: %s\n", e.what());
    return 1;
  }
}

}  // namespace app
