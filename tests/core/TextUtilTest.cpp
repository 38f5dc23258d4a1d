// Composite formatting: placeholders, escapes, alignment and number patterns in the invariant culture,
// and the warnings for missing formats and arguments.
#include "core/YZ/Scripts/Core/TextUtil.h"

#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "core/Extender.h"
#include "engine/log/Log.h"

using game::YZ::Scripts::Core::TextArg;
using game::YZ::Scripts::Core::TextUtil;

namespace {

// One row of the table below: a format, its single argument and the exact text expected.
struct FormatCase {
  const char* format;
  TextArg arg;
  const char* expected;
};

TEST(TextUtilTest, FormatsOneArgument) {
  // Some rows worked through: in "{{{0}}}" the doubled braces give literal ones around the 7. A
  // positive width pads on the left and a negative one on the right, and the pattern is applied
  // before the width, so 3 under "{0, 4:D2}" becomes "03" and then "  03". D3 counts digits
  // without the sign, hence "-007". Without a pattern a double shows up to 15 significant digits
  // and a float up to 7. A value that rounds to zero loses its minus sign, as -0.04 does under F1.
  const FormatCase cases[] = {
      {"{0}", 5, "5"},
      {"n={0}!", "x", "n=x!"},
      {"{0}{0}", 'a', "aa"},
      {"{{{0}}}", 7, "{7}"},
      {"[{0,5}|{0,-5}]", "ab", "[   ab|ab   ]"},
      {"[{0, 4:D2}]", 3, "[  03]"},
      {"{0:D3}", -7, "-007"},
      {"{0:X}", 255, "FF"},
      {"{0:x4}", 10, "000a"},
      {"{0:X}", -1, "FFFFFFFF"},  // two's complement at the argument's width
      {"{0:X}", static_cast<int8_t>(-1), "FF"},
      {"{0:N0}", 1234567, "1,234,567"},
      {"{0:N2}", -1234.5, "-1,234.50"},
      {"{0:F1}", 2.25, "2.3"},  // halves go away from zero
      {"{0:F}", 3, "3.00"},
      {"{0:F2}", 0.1f, "0.10"},
      {"{0:F1}", -0.04, "0.0"},
      {"{0}", 0.1f, "0.1"},
      {"{0}", 1.0 / 3.0, "0.333333333333333"},
      {"{0}", 1.0f / 3.0f, "0.3333333"},
      {"{0}", 1e20, "1E+20"},
      {"{0:G3}", 1234.5, "1.23E+03"},
      {"{0}", std::numeric_limits<double>::infinity(), "Infinity"},
      {"{0}", true, "True"},
      {"{0:F2}", "text", "text"},  // texts ignore the pattern
      {"{0}", static_cast<uint64_t>(18446744073709551615ull), "18446744073709551615"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextUtil::Format(c.format, c.arg), c.expected) << c.format;
}

TEST(TextUtilTest, FormatsSeveralArguments) {
  // The index picks the argument, so the order in the text need not follow the order of the call.
  EXPECT_EQ(TextUtil::Format("{1}-{0}", "a", 2), "2-a");
  EXPECT_EQ(TextUtil::Format("{0}_{1}_{2:D2}", "Run", "Loop", 3), "Run_Loop_03");
  EXPECT_EQ(TextUtil::Format("{0}{1}{2}", TextUtil::Args{1, std::nullopt, "c"}), "1c");  // null element: ""
  EXPECT_EQ(TextUtil::Format("none", TextUtil::Args{}), "none");
}

TEST(TextUtilTest, MalformedFormatsLogAnErrorAndGiveTheEmptyText) {
  engine::LogCapture log;
  // In order: an index past the single argument, an unclosed placeholder, a stray closing brace,
  // an index that is no number, a missing width, an unknown pattern letter, a precision of 1000
  // and a negative index.
  for (const char* format : {"{1}", "{0", "}", "{x}", "{0,}", "{0:Q}", "{0:F1000}", "{-1}"}) {
    // Cleared each time so that the error found below comes from this format and not from an
    // earlier one.
    log.Clear();
    EXPECT_EQ(TextUtil::Format(format, 1), "") << format;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bad composite format")) << format;
  }
  log.Clear();
  EXPECT_EQ(TextUtil::Format("{0:D}", 1.5), "");     // whole-number pattern on a fraction
  EXPECT_EQ(TextUtil::Format("ok {0}", 1), "ok 1");  // the shared buffer is clean after a failure
}

TEST(TextUtilTest, MissingFormatsAndArgumentsWarnAsListed) {
  struct MissingCase {
    const char* what;
    // Kept as a callable so that the formatting runs inside the loop, after the log has been
    // cleared.
    std::function<std::string()> call;
    const char* warning;  // nullptr: no warning at all
  };
  const std::optional<std::string> none;
  // The format is checked before the arguments: with both missing, only the format warning
  // appears. The overload for three arguments gives the empty text without a warning.
  const MissingCase cases[] = {
      {"one, format", [&] { return TextUtil::Format(none, 1); }, "Format is invalid."},
      {"one, argument", [] { return TextUtil::Format("{0}", TextUtil::Arg()); }, "Args exits invalid."},
      {"one, both", [&] { return TextUtil::Format(none, TextUtil::Arg()); }, "Format is invalid."},
      {"two, format", [&] { return TextUtil::Format(none, 1, 2); }, "Format is invalid."},
      {"two, first", [] { return TextUtil::Format("{0}", std::nullopt, 2); }, "Args exits invalid."},
      {"two, second", [] { return TextUtil::Format("{0}", 1, std::nullopt); }, "Args exits invalid."},
      {"three, format", [&] { return TextUtil::Format(none, 1, 2, 3); }, nullptr},
      {"three, last", [] { return TextUtil::Format("{0}", 1, 2, std::nullopt); }, nullptr},
      {"array, format", [&] { return TextUtil::Format(none, TextUtil::Args{1}); }, "Format is invalid."},
      {"array, array", [] { return TextUtil::Format("{0}", std::optional<TextUtil::Args>()); },
       "Args is invalid."},
      {"full name, type", [] { return TextUtil::GetFullName(nullptr, "x"); }, "Type is invalid."},
  };
  engine::LogCapture log;
  for (const auto& c : cases) {
    log.Clear();
    EXPECT_EQ(c.call(), "") << c.what;
    if (c.warning) {
      // Stops the test here on a wrong count, since the next lines read element 0. It also proves
      // that one call never warns twice.
      ASSERT_EQ(log.Lines().size(), 1u) << c.what;
      EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning) << c.what;
      EXPECT_EQ(log.Lines()[0].text, c.warning) << c.what;
    } else {
      EXPECT_TRUE(log.Lines().empty()) << c.what;
    }
  }
}

TEST(TextUtilTest, FullNamesFollowTheNamespacesInsideGame) {
  // The outer game namespace is left out of the name, while the namespaces nested in it are kept.
  EXPECT_EQ(TextUtil::FullName<game::Extender>(), "Extender");
  EXPECT_EQ(TextUtil::FullName<TextUtil>(), "YZ.Scripts.Core.TextUtil");
  // A missing or empty member name gives the bare type name, with no trailing dot.
  EXPECT_EQ(TextUtil::GetFullName(&typeid(TextUtil), std::nullopt), "YZ.Scripts.Core.TextUtil");
  EXPECT_EQ(TextUtil::GetFullName(&typeid(TextUtil), ""), "YZ.Scripts.Core.TextUtil");
  EXPECT_EQ(TextUtil::GetFullName(&typeid(game::Extender), "Shuffle"), "Extender.Shuffle");
}

}  // namespace
