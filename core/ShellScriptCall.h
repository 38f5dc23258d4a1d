#pragma once
// A developers' desktop utility: runs a command through the desktop shell and hands back what it printed,
// or opens a command in a terminal window of its own. Nothing in the game calls it; it is there for tools.
#include <string>
#include <string_view>

namespace game {

class ShellScriptCall {
 public:
  static constexpr const char* kShell = "/bin/zsh";
  // The script a separate terminal runs; in the working directory.
  static inline std::string shellScriptFile = "TempShellScript.sh";

  // Runs `command` with the shell's -c option and answers its standard output; "" (and a logged error) when
  // the shell cannot be run.
  static std::string RunShellCommand(std::string_view command);
  // Writes `command` as the one line of shellScriptFile, makes it executable and opens it in the desktop's
  // terminal application.
  static void RunShellCommandInSeparatedTerminal(std::string_view command);
  // Every character preceded by a backslash, so the shell takes the text literally.
  static std::string GetEscapedString(std::string_view text);
};

}  // namespace game
