#pragma once
// Starts a program on the desktop and waits for it, reading what it writes to its standard output. Only the
// developers' desktop tools use it; the game itself never starts a program.
#include <string>
#include <vector>

namespace engine {

struct ProcessResult {
  bool started = false;  // false: the program could not be run at all (see `error`)
  int exitCode = -1;     // the program's exit status; -1 when it did not exit normally
  std::string output;    // everything it wrote to its standard output
  std::string error;     // why it could not be run
};

class Process {
 public:
  // Runs `program` (an absolute path) with `arguments` (argv[1] on; no shell is involved), its standard input
  // empty and its standard error shared with this process, and waits until it ends.
  static ProcessResult Run(const std::string& program, const std::vector<std::string>& arguments);
};

}  // namespace engine
