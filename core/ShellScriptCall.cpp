/*
 * Runs commands through the shell and collects their output. The separate-terminal variant first
 * stores its command in a script file, then uses RunShellCommand to start a terminal on that file,
 * so both paths end in the same process call.
 */
#include "core/ShellScriptCall.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/device/Process.h"
#include "engine/log/Log.h"

namespace game {

namespace {
// Debian's name for whichever terminal application the desktop uses.
constexpr const char* kTerminal = "x-terminal-emulator";
}  // namespace

std::string ShellScriptCall::RunShellCommand(std::string_view command) {
  // The command goes to the shell as it is, padded by one blank on each side.
  const engine::ProcessResult result = engine::Process::Run(kShell, {"-c", " " + std::string(command) + " "});
  if (!result.started) {
    engine::Log::Error("ShellScriptCall: " + result.error);
    return "";
  }
  return result.output;
}

void ShellScriptCall::RunShellCommandInSeparatedTerminal(std::string_view command) {
  const std::filesystem::path script = std::filesystem::absolute(shellScriptFile);
  {
    // The enclosing block closes the stream, so the script is flushed to disk before the terminal
    // opens it. Truncating drops the command of an earlier call.
    std::ofstream out(script, std::ios::binary | std::ios::trunc);
    out << command << '\n';
    if (!out) {
      engine::Log::Error("ShellScriptCall: cannot write " + script.string());
      return;
    }
  }
  std::error_code ec;
  // Adds the execute bits to the existing permissions instead of replacing them.
  std::filesystem::permissions(script,
                               std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec |
                                   std::filesystem::perms::others_exec,
                               std::filesystem::perm_options::add, ec);
  if (ec) {
    engine::Log::Error("ShellScriptCall: cannot make " + script.string() + " executable: " + ec.message());
    return;
  }
  // The path becomes part of a shell command line, so a blank in a folder name must be escaped to
  // stay one argument.
  RunShellCommand(std::string(kTerminal) + " -e " + GetEscapedString(script.string()));
}

std::string ShellScriptCall::GetEscapedString(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size() * 2);
  for (char c : text) {
    escaped += '\\';
    escaped += c;
  }
  return escaped;
}

}  // namespace game
