// The desktop shell utility: a command through the named shell, its output handed back.
#include "core/ShellScriptCall.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TestWorld.h"

namespace {

using game::ShellScriptCall;

class ShellScriptCallTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    // Runs before each test of this fixture, so a machine without the shell reports skips instead
    // of failures that say nothing about the utility.
    if (!std::filesystem::exists(ShellScriptCall::kShell))
      GTEST_SKIP() << ShellScriptCall::kShell
                   << " is not installed here, so no command can be run through it";
  }
};

TEST_F(ShellScriptCallTest, RunsACommandAndHandsBackItsOutput) {
  // The double space survives because the quotes reach the shell intact, and $ZSH_NAME shows which
  // shell ran. The final newline is kept in the result.
  EXPECT_EQ(ShellScriptCall::RunShellCommand("print -r -- \"two  words\"; print $ZSH_NAME"),
            "two  words\nzsh\n");
  EXPECT_EQ(ShellScriptCall::RunShellCommand("true"), "");
}

TEST_F(ShellScriptCallTest, AnEscapedTextReachesTheShellLiterally) {
  EXPECT_EQ(ShellScriptCall::GetEscapedString("a b"), "\\a\\ \\b");
  // Mixes expansion, quoting, a separator, a glob and multi-byte text.
  const std::string tricky = "$HOME 'quoted' \"double\" ; * 世界";
  EXPECT_EQ(ShellScriptCall::RunShellCommand("print -r -- " + ShellScriptCall::GetEscapedString(tricky)),
            tricky + "\n");
}

}  // namespace
