/*
 * Turns the command line into an Options record, sets up folders, settings and the publisher SDK
 * from it, then builds a World and steps it until a signal, a quit request or a budget stops the
 * loop. ParseOptions either fills the record or yields an exit code that RunHost passes straight
 * back. Setup order matters: the data path comes before the settings store that lives in it, and
 * the input script starts before scene 0 loads. Exit codes are 0 for a finished run or help, 2 for
 * unusable options, folders or scripts, 3 for bad content and 1 for other standard exceptions.
 */
#include "app/Host.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "engine/device/Application.h"
#include "engine/device/PublisherSdk.h"
#include "engine/input/InputScript.h"
#include "engine/log/Log.h"
#include "engine/log/Quote.h"
#include "engine/object/Reflection.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/kernel/Paths.h"
#include "engine/store/SettingsStore.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"

namespace app {
namespace {

// The handler does nothing but set this flag, of the type a signal handler may write; the frame
// loop reads it between frames.
volatile std::sig_atomic_t gInterrupted = 0;
void OnSignal(int) { gInterrupted = 1; }

struct Options {
  std::string dataDir;
  std::string contentDir;
  // Negative means no limit here and in `seconds`; 0 is a real budget that runs no frame.
  long frames = -1;
  double seconds = -1;
  // ParseOptions replaces this whenever it returns -1: with the --seed number, or with a
  // random_device draw shifted into the upper 32 bits and XORed with the clock.
  uint64_t seed = 0x5EED;
  std::string input;
  std::string snapshotDir;
  int snapshotEvery = 1;
  std::string logLevel = "info";
  bool headless = false;
};

// Every refusal of the command line ends the same way, whatever the parsing library would have said: one
// plain line on stderr and exit code 2.
int OptionError(const std::string& message) {
  std::fprintf(stderr, "velmorand: %s (see --help)\n", message.c_str());
  return 2;
}

// A whole number from `low` to `high`, written plainly (digits with an optional leading minus sign).
template <class T>
bool ParseWhole(const std::string& text, T low, T high, T& out) {
  T value{};
  const char* end = text.data() + text.size();
  // from_chars skips no spaces and takes no plus sign, and an out-of-range number sets `ec`. "12x"
  // stops at the x, short of `end`, and is refused; `out` is written only on success.
  auto [stop, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || stop != end || value < low || value > high) return false;
  out = value;
  return true;
}

bool ParseSeconds(const std::string& text, double& out) {
  // strtod would skip leading spaces, so they are refused first. The cast is needed because
  // isspace is undefined for negative char values.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
  char* stop = nullptr;
  // strtod sets errno on a range error but never clears it, so an old value would look like a
  // failure.
  errno = 0;
  const double value = std::strtod(text.c_str(), &stop);
  // "5s" fails the end check and "1e999" sets errno, while "inf" and "nan" parse cleanly and need
  // the finite check.
  if (errno != 0 || stop != text.c_str() + text.size() || !std::isfinite(value) || value < 0) return false;
  out = value;
  return true;
}

// Reads the command line into `o`. Returns -1 to go on, else the exit code (0 after --help).
int ParseOptions(int argc, char** argv, Options& o) {
  // Numbers are first taken as text, so that the checks below word the refusals and an empty
  // string can mean "not given".
  std::string frames, seconds, seed, snapshotEvery;
  CLI::App cli{"velmorand: the squad action game, on the desktop"};
  // A repeated option takes its last value, as most programs do.
  cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  cli.add_option("--data-dir", o.dataDir, "folder for saved progress and settings (default: the user's data home)");
  cli.add_option("--content", o.contentDir, "folder of the game's content (default: the built-in content folder)");
  cli.add_option("--frames", frames, "stop after this many frames")->type_name("N");
  cli.add_option("--seconds", seconds, "stop after this many seconds of game time")->type_name("S");
  cli.add_option("--seed", seed, "seed of the shared random source")->type_name("N");
  cli.add_option("--input", o.input, "a script of timed touches and keys (JSON lines)")->type_name("FILE");
  cli.add_option("--snapshot", o.snapshotDir, "write PNG frames into this folder")->type_name("DIR");
  cli.add_option("--snapshot-every", snapshotEvery, "write every Nth frame")->type_name("N");
  cli.add_option("--log-level", o.logLevel, "debug, info, warning, error or off");
  cli.add_flag("--headless", o.headless, "run without a window");
  try {
    // Help requests also arrive as exceptions derived from ParseError, so the handlers must run
    // from specific to general or --help would end as an error.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return cli.exit(e);
  } catch (const CLI::ExtrasError&) {
    const std::vector<std::string> extras = cli.remaining();
    const std::string first = extras.empty() ? std::string() : extras.front();
    return OptionError(first.starts_with("-") ? "unknown option " + engine::Quote(first)
                                              : "unexpected argument " + engine::Quote(first));
  } catch (const CLI::ArgumentMismatch& e) {
    // The library names the option first ("--frames: 1 required TEXT missing").
    const std::string what = e.what();
    // Keeps what stands before the first colon, here "--frames"; without a colon find returns npos
    // and substr keeps the whole message.
    return OptionError(engine::Printable(what.substr(0, what.find(':'))) + " needs a value");
  } catch (const CLI::ParseError& e) {
    return OptionError(engine::Printable(e.what()));
  }

  if (!frames.empty() && !ParseWhole(frames, 0L, std::numeric_limits<long>::max(), o.frames))
    return OptionError("--frames needs a whole number of 0 or more, not " + engine::Quote(frames));
  if (!seconds.empty() && !ParseSeconds(seconds, o.seconds))
    return OptionError("--seconds needs a number of seconds of 0 or more, not " + engine::Quote(seconds));
  if (!seed.empty() && !ParseWhole(seed, uint64_t{0}, std::numeric_limits<uint64_t>::max(), o.seed))
    return OptionError("--seed needs a whole number of 0 or more, not " + engine::Quote(seed));
  // Without a seed every launch draws afresh: the same seed each time would give a player the same daily
  // goals, cards and lotteries at every start.
  if (seed.empty())
    o.seed = (static_cast<uint64_t>(std::random_device{}()) << 32) ^
             static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  if (!snapshotEvery.empty() &&
      !ParseWhole(snapshotEvery, 1, std::numeric_limits<int>::max(), o.snapshotEvery))
    return OptionError("--snapshot-every needs a whole number of 1 or more, not " +
                       engine::Quote(snapshotEvery));
  if (!o.input.empty() && !std::filesystem::is_regular_file(o.input))
    return OptionError("--input names no file: " + engine::Quote(o.input));
  // Tests the text, since the parsed number is 1 both by default and after "--snapshot-every 1".
  if (o.snapshotDir.empty() && !snapshotEvery.empty())
    return OptionError("--snapshot-every needs --snapshot DIR");
  engine::LogLevel level;
  if (!engine::Log::ParseLevel(o.logLevel, level))
    return OptionError("--log-level must be debug, info, warning, error or off, not " +
                       engine::Quote(o.logLevel));
  engine::Log::SetConsoleLevel(level);
  return -1;
}

std::string SceneLine(const engine::Scene& scene) {
  return "scene " + std::to_string(scene.buildIndex()) + " " + scene.name();
}

}  // namespace

int RunHost(int argc, char** argv) {
  Options o;
  if (int code = ParseOptions(argc, argv, o); code >= 0) return code;
  if (!o.snapshotDir.empty()) {
    std::error_code ec;
    // The return value is no use here, being false for a folder that already exists; the error
    // code and the folder check decide.
    std::filesystem::create_directories(o.snapshotDir, ec);
    if (ec || !std::filesystem::is_directory(o.snapshotDir)) {
      std::fprintf(stderr, "velmorand: cannot use %s as the snapshot folder\n",
                   engine::Quote(o.snapshotDir).c_str());
      return 2;
    }
  }
  if (!o.headless && !engine::Window::DisplayNamed()) {
    std::printf("velmorand: no display; running headless\n");
    o.headless = true;
  }

  try {
    if (!o.dataDir.empty()) engine::Paths::SetPersistentDataPath(o.dataDir);
    if (std::optional<std::string> problem = engine::Paths::DataFolderProblem()) {
      std::fprintf(stderr, "velmorand: cannot use %s as the data folder: %s\n",
                   engine::Quote(engine::Paths::DataFolder().string()).c_str(), problem->c_str());
      return 2;
    }
    if (!o.contentDir.empty()) {
      if (!std::filesystem::is_directory(o.contentDir)) {
        std::fprintf(stderr, "velmorand: no content folder at %s\n", engine::Quote(o.contentDir).c_str());
        return 2;
      }
      engine::Paths::SetContentPath(o.contentDir);
    }
    engine::SettingsStore::SetCurrent(
        engine::SettingsStore::OpenOrRecover(engine::Paths::PersistentDataPath() / "settings.db"));
    engine::PublisherSdk::SetDataFolder(engine::Paths::PersistentDataPath());
    auto publisherConfig = engine::Paths::ContentPath() / "settings" / "publisher.json";
    // The publisher file is optional: without it the SDK gets its data folder but no Configure
    // call.
    if (std::filesystem::exists(publisherConfig)) engine::PublisherSdk::Configure(publisherConfig);

    engine::WorldOptions options;
    options.seed = o.seed;
    engine::World world(options);
    // Added before the first load below, so that scene 0 is printed too.
    world.sceneLoaded().Add([](engine::Scene& scene) { std::printf("%s\n", SceneLine(scene).c_str()); });
    engine::RenderSystem& render = world.GetSystem<engine::RenderSystem>();
    if (!o.headless) {
      std::string error;
      if (!render.OpenWindow("velmorand", error)) {
        std::printf("velmorand: cannot open a window (%s); running headless\n", error.c_str());
        // A failed window is not fatal, but it also switches the loop below to fixed-length steps.
        o.headless = true;
      }
    }
    if (!o.snapshotDir.empty()) render.EnableSnapshots(o.snapshotDir, o.snapshotEvery);

    // From here an interrupt lets the current frame finish, and the summary and the settings save
    // still run.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (!o.input.empty()) {
      try {
        // Caught on the spot so that a bad script exits with 2, like other bad option values.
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
    // Started after the scene load, so loading time does not count towards the first frame.
    Clock::time_point last = Clock::now();
    while (!gInterrupted && !engine::Application::QuitRequested()) {
      // Checked before the step, so "--frames 3" steps exactly three times.
      if (o.frames >= 0 && frames >= o.frames) break;
      // Game time can overshoot: with a budget of 0.25 s and frames of 0.1 s, the loop ends after
      // the third, at 0.3 s.
      if (o.seconds >= 0 && engine::Time::timeAsDouble() >= o.seconds) break;
      if (o.headless) {
        world.Step();
      } else {
        const int fps = engine::Application::TargetFrameRate();
        // The wait runs from the previous frame's start: at 50 fps, 12 ms of work leaves about 8
        // ms of sleep. A deadline already past returns at once, and a rate of 0 or less skips the
        // wait.
        if (fps > 0) std::this_thread::sleep_until(last + std::chrono::duration<double>(1.0 / fps));
        const Clock::time_point now = Clock::now();
        const double dt = std::min(0.1, std::chrono::duration<double>(now - last).count());
        // Set to the actual time and not the deadline, so a late frame is not made up for by a
        // burst of short ones.
        last = now;
        world.Step(dt);
      }
      ++frames;
    }
    // Copied into a string before Quit, so the summary need not touch the scene afterwards.
    std::string scene = SceneLine(world.activeScene());
    world.Quit();
    std::printf("summary: frames %ld, game time %.2f s, %s\n", frames, engine::Time::timeAsDouble(), scene.c_str());
    // Comes after Quit, so settings changed while quitting are saved as well.
    engine::SettingsStore::Current().Save();
    return 0;
  } catch (const engine::ContentError& e) {
    std::fprintf(stderr, "velmorand: bad content: %s\n", e.what());
    return 3;
  } catch (const engine::StoreError& e) {
    // The folder passed its check, yet its settings file cannot be used (it filled up meanwhile, say).
    std::fprintf(stderr, "velmorand: cannot use the data folder: %s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velmorand: %s\n", e.what());
    return 1;
  }
}

}  // namespace app
